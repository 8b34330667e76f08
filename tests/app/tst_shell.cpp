#include "tst_app.h"

#include "app/TBanner.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "device/BoxLink.h"
#include "FakePorts.h"
#include "TestContext.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The ball and the hidden window with a tray and a keyboard of the test's, after the deferred start,
// with a box identified (an exercise needs one).
struct HiddenWindow {
    TestContext t;
    FakeMainWindow main;
    FakeBallMenu menu;
    FakeTrayMenu trayMenu;
    FakeNotifier tray;
    FakeHotKey keys;
    std::unique_ptr<TMain> ball;
    std::unique_ptr<TTop1> top;

    explicit HiddenWindow(bool trayPresent = true)
    {
        t.windows.main = &main;
        t.windows.menu = &menu;
        t.windows.tray = &trayMenu;
        tray.present = trayPresent;
        ball = std::make_unique<TMain>(t.ctx);
        top = std::make_unique<TTop1>(t.ctx, *ball, &tray, &keys);
        ball->attachHiddenWindow(top.get());
        ball->Timer9Timer();
        t.state.DeviceSerial = QStringLiteral("RV20201210000001");
    }
    ~HiddenWindow()
    {
        top.reset();
        ball.reset();
    }
    int rectangle1Clicks() const { return int(menu.calls.count(QStringLiteral("Rectangle1Click(1)"))); }
};

void leftPress(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

void ShellTest::doubleCtrlStartsTheExercise_data()
{
    QTest::addColumn<QList<int>>("gapsMs");   // between one press and the next
    QTest::addColumn<int>("option");          // the switch picture of the double-Ctrl option
    QTest::addColumn<QList<bool>>("starts");  // whether each press after the first starts the exercise
    QTest::newRow("300 ms apart") << QList<int>{300} << 18 << QList<bool>{true};
    QTest::newRow("600 ms apart") << QList<int>{600} << 18 << QList<bool>{false};
    QTest::newRow("just under 500 ms") << QList<int>{499} << 18 << QList<bool>{true};
    QTest::newRow("500 ms") << QList<int>{500} << 18 << QList<bool>{false};
    // The third press finds the hour label hidden by the running exercise.
    QTest::newRow("three quick presses") << QList<int>{200, 200} << 18 << QList<bool>{true, false};
    // A slow press counts as the first of a new pair.
    QTest::newRow("slow, then quick") << QList<int>{800, 300} << 18 << QList<bool>{false, true};
    QTest::newRow("option off") << QList<int>{300} << 17 << QList<bool>{false};
}

void ShellTest::doubleCtrlStartsTheExercise()
{
    QFETCH(QList<int>, gapsMs);
    QFETCH(int, option);
    QFETCH(QList<bool>, starts);
    HiddenWindow s;
    s.menu.options = {"17", "18", QString::number(option), "0"};
    s.keys.press();
    QVERIFY(!s.t.state.ShortcutExercise);
    for (int i = 0; i < gapsMs.size(); ++i) {
        s.t.clock.advanceMs(gapsMs[i]);
        s.keys.press();
        QCOMPARE(s.t.state.HotKeyLastPress, s.t.clock.tickMs());   // every press is the last one
        QCOMPARE(s.t.state.ShortcutExercise, starts[i]);
        if (starts[i]) {
            QVERIFY(s.ball->exerciseRunning());
            QVERIFY(s.t.state.MenuByRightClick);
            QVERIFY(!s.ball->Popup_buttonb);
        }
        s.t.state.ShortcutExercise = false;   // so that the next press shows what it does itself
    }
    QCOMPARE(s.ball->exerciseRunning(), starts.contains(true));
}

void ShellTest::onlyCtrlPressedAloneCounts_data()
{
    // Keys 50 ms apart: "+x" down, "-x" up, "*x" an auto-repeat of a held key; c and r are the two Ctrl
    // keys, a and s letters.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("starts");
    QTest::newRow("Ctrl twice") << QStringList{"+c", "-c", "+c", "-c"} << true;
    QTest::newRow("left, then right Ctrl") << QStringList{"+c", "-c", "+r", "-r"} << true;
    QTest::newRow("Ctrl held long enough to repeat") << QStringList{"+c", "*c", "*c", "-c", "+c", "-c"} << true;
    QTest::newRow("select all twice") << QStringList{"+c", "+a", "-a", "-c", "+c", "+a", "-a", "-c"} << false;
    QTest::newRow("Ctrl+A held, twice") << QStringList{"+c", "+a", "*a", "-c", "-a", "+c", "+a", "-c", "-a"} << false;
    QTest::newRow("select all, then Ctrl") << QStringList{"+c", "+a", "-a", "-c", "+c", "-c"} << false;
    QTest::newRow("Ctrl, then select all") << QStringList{"+c", "-c", "+c", "+a", "-c", "-a"} << false;
    QTest::newRow("the other Ctrl while one is held") << QStringList{"+c", "+r", "-r", "-c", "+c", "-c"} << false;
    // Typing that ends before Ctrl goes down leaves its press clean.
    QTest::newRow("a letter let go while Ctrl is held") << QStringList{"+s", "+c", "-s", "-c", "+c", "-c"} << true;
    // A release that never came: the next press of that Ctrl starts afresh.
    QTest::newRow("lost release") << QStringList{"+c", "+a", "-a", "+c", "-c", "+c", "-c"} << true;
}

// Ctrl+A twice in the window being typed in neither starts the exercise nor closes that window.
void ShellTest::onlyCtrlPressedAloneCounts()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, starts);
    HiddenWindow s;
    s.main.loginVisible = true;   // the exercise's start would close the main window
    const QHash<QChar, quint32> codes{{'c', 37}, {'r', 105}, {'a', 38}, {'s', 39}};
    const qsizetype closesBefore = s.main.calls.count("closeWindow");
    for (const QString& k : keys) {
        const quint32 code = codes.value(k.at(1));
        const bool ctrl = k.at(1) == 'c' || k.at(1) == 'r';
        if (k.at(0) == '-')
            s.keys.keyReleased(code, ctrl);
        else
            s.keys.keyPressed(code, ctrl, k.at(0) == '*');
        s.t.clock.advanceMs(50);
    }
    QCOMPARE(s.ball->exerciseRunning(), starts);
    QCOMPARE(s.t.state.ShortcutExercise, starts);
    QCOMPARE(s.main.calls.count("closeWindow") - closesBefore, starts ? 1 : 0);
}

void ShellTest::trayClicks()
{
    HiddenWindow s;
    const QPoint at(1800, 1050);

    // A single click while logged out opens the main window 500 ms later, not before.
    int seenBefore = -1;
    QTimer::singleShot(0, [&] {
        s.t.clock.advanceMs(499);
        QTimer::singleShot(5, [&] {
            seenBefore = s.rectangle1Clicks();
            s.t.clock.advanceMs(1);
        });
    });
    emit s.tray.buttonReleased(Qt::LeftButton, at);
    QCOMPARE(seenBefore, 0);
    QCOMPARE(s.rectangle1Clicks(), 1);
    QVERIFY(!s.ball->exerciseRunning());

    // A double click during the wait starts the exercise instead and shows the ball.
    s.ball->hide();
    QTimer::singleShot(0, [&] {
        emit s.tray.doubleClicked();
        s.t.clock.advanceMs(500);
    });
    emit s.tray.buttonReleased(Qt::LeftButton, at);
    QVERIFY(s.ball->exerciseRunning());
    QVERIFY(s.t.state.ShortcutExercise);
    QVERIFY(s.ball->isVisible());
    QCOMPARE(s.rectangle1Clicks(), 1);
    // During the exercise a double click starts nothing.
    s.t.state.ShortcutExercise = false;
    emit s.tray.doubleClicked();
    QVERIFY(!s.t.state.ShortcutExercise);

    // Logged in, a left click opens nothing and does not wait; it closes an open tray menu.
    s.t.state.UserId = QStringLiteral("7");
    s.trayMenu.window->show();
    s.menu.window->show();
    QWidget* layout = s.menu.window->findChild<QWidget*>("Menu_Layout");
    emit s.tray.buttonReleased(Qt::LeftButton, at);
    QVERIFY(!s.trayMenu.window->isVisible());
    QVERIFY(layout->isHidden());
    QCOMPARE(s.rectangle1Clicks(), 1);

    // A right click opens the tray menu at the pointer, 10 ms later.
    emit s.tray.buttonReleased(Qt::RightButton, at);
    QVERIFY(s.top->Timer2->isActive());
    QCOMPARE(s.top->Timer2->interval(), 10);
    QTRY_VERIFY_WITH_TIMEOUT(s.trayMenu.calls.contains("popupAt(1800,1050)"), 10000);
}

void ShellTest::noticesOneATickFirstDueWins()
{
    HiddenWindow s;
    QTimer* timer = s.top->Timer3;
    QCOMPARE(timer->interval(), 4000);
    s.t.state.ConnectNotice = true;
    s.t.state.DisconnectNotice = true;
    s.t.state.FiveHourNotice = 1;
    s.t.state.EightHourNotice = 1;
    s.t.state.UnreadNoticePending = true;
    s.ball->raiseNotice();
    QVERIFY(timer->isActive());

    const QString title = QStringLiteral("Mirel提醒您：");
    const QStringList expected{
        title + "|设备连接成功|information|4000",
        title + "|设备未连接，请重新连接|information|4000",
        title + "|您已连续工作 5 个小时了，赶快点击润眼球快速放松眼睛一下吧！|warning|4000",
        title + "|您已连续工作 8 个小时了，赶快点击润眼球快速放松眼睛一下吧！|warning|4000",
        title + "|您收到一条信息，请到消息栏查看。|information|2000",
    };
    for (int i = 0; i < expected.size(); ++i) {
        s.top->Timer3Timer();
        QCOMPARE(s.tray.balloons.size(), i + 1);
        QCOMPARE(s.tray.balloons.last(), expected[i]);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 12000);   // from the first connection notice on
    }
    QVERIFY(!s.t.state.ConnectNotice && !s.t.state.DisconnectNotice && !s.t.state.UnreadNoticePending);
    QCOMPARE(s.t.state.FiveHourNotice, 2);
    QCOMPARE(s.t.state.EightHourNotice, 2);
    s.top->Timer3Timer();
    QVERIFY(!timer->isActive());   // nothing due
    QCOMPARE(s.tray.balloons.size(), expected.size());
    QVERIFY(!s.top->banner());
}

// The box's own way of raising its notices: the first tick 4 s after the connection finds the serial
// number and says so, the next one 12 s later finds nothing and ends the ticking.
void ShellTest::connectionNoticeComesAtTheFirstTick()
{
    HiddenWindow s;
    s.t.state.DeviceSerial.clear();
    s.t.hid.plug();
    QTRY_VERIFY_WITH_TIMEOUT(s.ball->link->boxHeld(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!s.t.state.DeviceSerial.isEmpty(), 10000);
    QTimer* timer = s.top->Timer3;
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 4000);
    s.top->Timer3Timer();
    QCOMPARE(s.tray.balloons, QStringList{"Mirel提醒您：|设备连接成功|information|4000"});
    QCOMPARE(timer->interval(), 12000);
    QVERIFY(timer->isActive());
    s.top->Timer3Timer();
    QVERIFY(!timer->isActive());

    s.t.hid.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(timer->isActive(), 10000);
    s.top->Timer3Timer();
    QCOMPARE(s.tray.balloons.last(), QStringLiteral("Mirel提醒您：|设备未连接，请重新连接|information|4000"));
}

// Without a notification area, and where it went away since the start, every notice goes to the
// banner, which closes 4 s later or at a click.
void ShellTest::noticesGoToTheBannerWithoutBalloons()
{
    for (const bool trayAtStart : {false, true}) {
        HiddenWindow s(trayAtStart);
        s.tray.present = false;
        s.t.state.DisconnectNotice = true;
        s.t.state.FiveHourNotice = 1;
        s.top->Timer3Timer();
        TBanner* banner = s.top->banner();
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(banner->banner_memo->text(), QStringLiteral("设备未连接，请重新连接"));
        QVERIFY(s.top->Timer4->isActive());
        s.top->Timer4Timer();
        QVERIFY(!banner->isVisible());

        s.top->Timer3Timer();
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->banner_memo->text(), QStringLiteral("您已连续工作 5 个小时了，赶快点击润眼球快速放松眼睛一下吧！"));
        QTest::mouseClick(banner, Qt::LeftButton);
        QVERIFY(!banner->isVisible());
        QVERIFY(s.tray.balloons.isEmpty());
    }
}

void ShellTest::clicksElsewhereCloseTheDropDownMenu()
{
    HiddenWindow s;
    auto* elsewhere = new QWidget(s.main.window);
    auto* menuButton = new QPushButton(s.main.window);
    menuButton->setObjectName(QStringLiteral("Menu_Btn"));

    leftPress(elsewhere);
    const qsizetype dismissed = s.main.calls.count("dismissDropDownMenu");
    QVERIFY(dismissed >= 1);
    // The menu button opens and closes the menu by its own press.
    leftPress(menuButton);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(elsewhere, &right);
    QCOMPARE(s.main.calls.count("dismissDropDownMenu"), dismissed);
}
