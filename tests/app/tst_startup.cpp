#include "tst_app.h"

#include "app/ProgramParts.h"
#include "app/TBanner.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "device/BoxLink.h"
#include "FakePorts.h"
#include "ModalHelper.h"
#include "platform/linux/SystemTrayNotifier.h"
#include "RecordingService.h"
#include "service/Service.h"
#include "storage/RecordLine.h"
#include "storage/Records.h"
#include "storage/UsageAccounting.h"
#include "TestContext.h"

#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimeZone>
#include <QTest>
#include <QTimer>

void StartupTest::ballIsPlacedAtTheLowerRight_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("96 dpi") << 96.0 << 1.0 << QPoint(1920 - 784, 1080 - 217);
    QTest::newRow("144 dpi") << 144.0 << 1.5 << QPoint(1920 - 1076, 1080 - 276);
}

void StartupTest::ballIsPlacedAtTheLowerRight()
{
    QFETCH(double, dpi);
    QFETCH(double, scale);
    QFETCH(QPoint, expected);
    TestContext t;
    t.screen.dpi = dpi;
    TMain ball(t.ctx);
    TTop1 top(t.ctx, ball);
    QCOMPARE(t.state.UiScaleY, scale);
    QCOMPARE(ball.size(), QSize(584, 117));
    QTRY_VERIFY(ball.deferredStartDone());
    QCOMPARE(ball.pos(), expected);
    QVERIFY(ball.Image1->isVisibleTo(&ball));
}

void StartupTest::firstStartSetsDefaultsAndAutostart()
{
    TestContext t;
    FakeMainWindow main;
    FakeBallMenu menu;
    t.windows.main = &main;
    t.windows.menu = &menu;
    TMain ball(t.ctx);
    QCOMPARE(menu.calls, QStringList{"ini_Button(0)"});
    QCOMPARE(t.state.StartTimeText, QStringLiteral("090000"));
    QCOMPARE(t.state.DataFolder, QDir(t.shell.documents).filePath("Screen_Qorvex"));
    QVERIFY(QDir(t.state.DataFolder).exists());

    ball.Timer9Timer();
    QCOMPARE(t.state.AutoStart, 1);
    QCOMPARE(t.state.LastModeName, QStringLiteral("综合工作者"));
    QCOMPARE(t.state.LastModeId, QStringLiteral("10"));
    QCOMPARE(main.calls, (QStringList{"renderBuiltInLightList", "closeWindow", "setAutoStartChecked(1)"}));
    QCOMPARE(t.shell.autostart.value("Qorvex"), t.ctx.programPath);
    QVERIFY(ball.Timer3->isActive() && ball.usage->Timer4->isActive() && ball.usage->Timer6->isActive() && ball.usage->Timer13->isActive());
    QCOMPARE(ball.Timer3->interval(), 1200000);
}

namespace {
// A settings record as an earlier run left it two hours ago (start with the session as given), and
// the login line given.
void storeSettingsRecord(TestContext& t, const QString& autoStart, const QString& login)
{
    const QStringList lines{"2020.12.10.1", t.ctx.programPath, "46083.2916666667", "1800_600_900_2", "综合工作者",
                            "10", autoStart, "综合工作者", "10", login};
    for (int i = 0; i < lines.size(); ++i)
        t.settings.values[Records::kSettingsPrefix + QString::number(i)] = encodeRecordLine(lines[i]);
}
}  // namespace

void StartupTest::laterStartFollowsTheSavedRecords()
{
    // No main window: its account page would report the box as well.
    TestContext t;
    RecordingService service;
    t.ctx.service = &service;
    t.shell.autostart["Qorvex"] = t.ctx.programPath;   // chosen once, switched off since
    storeSettingsRecord(t, "0", "_");
    const QStringList options{"18", "17", "17", "55"};   // ball hidden, no docking, no hot key, 55 % clear
    for (int i = 0; i < options.size(); ++i)
        t.settings.values[Records::kOptionsPrefix + QString::number(i)] = encodeRecordLine(options[i]);
    TMain ball(t.ctx);
    t.state.DeviceSerial = "RV0001";   // the box answered before the deferred start

    ball.Timer9Timer();
    QCOMPARE(t.state.AutoStart, 0);
    QVERIFY(t.shell.autostart.contains("Qorvex"));
    QCOMPARE(t.shell.autostart.value("Qorvex"), QString());   // the entry is removed
    QVERIFY(ball.Image1->isHidden());
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(ball.Image1->graphicsEffect());
    QVERIFY(opacity);
    QCOMPARE(opacity->opacity(), 0.45);
    QVERIFY(!ball.autoEdge());
    // The known box is reported to the service, as a box connected later would be.
    QCOMPARE(service.requests, QStringList{"user/userConn/user_id//device_code/RV0001"});
}

void StartupTest::automaticLoginNeedsBothRememberedCredentials_data()
{
    QTest::addColumn<QString>("login");      // line 9; "%1" stands for "密码pass" protected
    QTest::addColumn<bool>("ownKey");        // protected with this user's key, or with one that is gone
    QTest::addColumn<bool>("logsIn");
    QTest::newRow("mobile and protected password") << "13800000000_%1" << true << true;
    QTest::newRow("mobile and plain password of an earlier version") << "13800000000_密码pass" << true << true;
    QTest::newRow("mobile only") << "13800000000_" << true << false;
    QTest::newRow("password only") << "_%1" << true << false;
    QTest::newRow("password protected with a key that is gone") << "13800000000_%1" << false << false;
}

void StartupTest::automaticLoginNeedsBothRememberedCredentials()
{
    QFETCH(QString, login);
    QFETCH(bool, ownKey);
    QFETCH(bool, logsIn);
    TestContext t;
    FakeLoginDialog dialog;
    t.windows.login = &dialog;
    SodiumDataProtector other(t.dir.filePath("other.key"));
    DataProtector& sealer = ownKey ? static_cast<DataProtector&>(t.protector) : other;
    if (login.contains("%1"))
        login = login.arg(QString::fromLatin1(sealer.protect(QStringLiteral("密码pass").toUtf8()).toBase64()));
    storeSettingsRecord(t, "1", login);
    if (!ownKey)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("remembered password does not open"));
    TMain ball(t.ctx);
    ball.Timer9Timer();
    QCOMPARE(dialog.logins, logsIn ? 1 : 0);
    if (logsIn) {
        QCOMPARE(dialog.mobile, QStringLiteral("13800000000"));
        QCOMPARE(dialog.password, QStringLiteral("密码pass"));
    }
}

void StartupTest::failedSaveIsShownOnceInTheBanner()
{
    TestContext t;
    FakeNotifier tray;
    tray.present = false;
    t.settings.failWrites = true;
    TMain ball(t.ctx);
    TTop1 top(t.ctx, ball, &tray);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be written"));
    ball.Timer9Timer();   // the first run's record does not go in
    QVERIFY(top.banner()->isVisible());
    QCOMPARE(top.banner()->banner_title->text(), QStringLiteral("Mirel提醒您："));
    QCOMPARE(top.banner()->banner_memo->text(), QStringLiteral("设置无法保存，请检查磁盘空间和文件夹权限。"));
    QVERIFY(top.Timer4->isActive());
    QCOMPARE(top.Timer4->interval(), 4000);

    top.Timer4Timer();
    QVERIFY(!top.banner()->isVisible());
    t.state.ExerciseCount = 5;
    ball.Save_ini();
    QVERIFY(!top.banner()->isVisible());   // once a run
    QVERIFY(tray.balloons.isEmpty());
}

void StartupTest::desktopLauncherIsWrittenUnlessRunFromTheDesktop_data()
{
    QTest::addColumn<bool>("fromDesktop");
    QTest::newRow("elsewhere") << false;
    QTest::newRow("desktop folder") << true;
}

void StartupTest::desktopLauncherIsWrittenUnlessRunFromTheDesktop()
{
    QFETCH(bool, fromDesktop);
    TestContext t;
    if (fromDesktop)
        t.ctx.programPath = t.shell.desktop + "/ravossa";
    TMain ball(t.ctx);
    QCOMPARE(t.shell.launchers, fromDesktop ? QStringList() : QStringList{t.ctx.programPath});
}

void StartupTest::bannerOnlyWithoutTray()
{
    TestContext t;
    TMain ball(t.ctx);
    FakeNotifier tray;
    {
        TTop1 top(t.ctx, ball, &tray);
        QCOMPARE(t.state.WindowsVersionSum, 10);
        QVERIFY(!top.banner());
        QVERIFY(tray.iconShown);
        QCOMPARE(tray.hint, QStringLiteral("双击可快速健眼喔！"));
    }
    QVERIFY(!tray.iconShown);   // the icon ends with the hidden window
    tray.present = false;
    t.screen.dpi = 144;
    t.screen.taskbar = 30;
    TTop1 top(t.ctx, ball, &tray);
    QCOMPARE(t.state.WindowsVersionSum, 7);
    QCOMPARE(t.state.TaskbarHeight, 30);
    QVERIFY(top.banner());
    // left 1920 - 340 x 1.5; top Round(1080 - 95 x 1.5 - 30) = Round(907.5)
    QCOMPARE(top.banner()->pos(), QPoint(1410, 908));
    QCOMPARE(top.banner()->banner_title->text(), QStringLiteral("Mirel提醒您："));
    QCOMPARE(top.banner()->banner_memo->textFormat(), Qt::PlainText);
}

void StartupTest::delayReturnsAtOnceForNegativeAndWaitsOtherwise()
{
    TestContext t;
    TMain ball(t.ctx);
    const qint64 before = t.clock.tickMs();
    ball.delay(-5);   // the clock never moves: only an immediate return ends this
    QCOMPARE(t.clock.tickMs(), before);

    // The wait ends when the clock has moved far enough, and events run meanwhile.
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; t.clock.advanceMs(200); });
    QTimer::singleShot(20, [&] { ++ran; t.clock.advanceMs(300); });
    ball.delay(500);
    QCOMPARE(ran, 2);

    // A tick count that wraps below its start also ends the wait.
    QTimer::singleShot(0, [&] { t.clock.setTickMs(5); });
    ball.delay(100000);
}

void StartupTest::messerrorShowsWarningOrNetworkMessage()
{
    TestContext t;
    FakeMessageBox box;
    t.windows.box = &box;
    TMain ball(t.ctx);
    QString seen;
    answerModal("OK", &seen);
    ball.messerror("无法读取图片");
    QVERIFY2(seen.contains("无法读取图片"), qPrintable(seen));
    QVERIFY(box.shown.isEmpty());

    ball.messerror("Socket Error # 10061 Connection refused.");
    QCOMPARE(box.shown, QStringList{"0:请检查网络！"});
}

void StartupTest::closingReportsOnlyWhenLoggedIn()
{
    TestContext t;
    RecordingService service;
    t.ctx.service = &service;
    {
        TMain ball(t.ctx);
        ball.FormClose();
        QVERIFY(service.requests.isEmpty());
        QCOMPARE(t.windows.releases, 1);
    }
    t.state.UserId = "77";
    t.state.BallFrame = 3;
    t.clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0), Qt::OffsetFromUTC, 8 * 3600));
    TMain ball(t.ctx);
    QSignalSpy closed(&ball, &TMain::formClosed);
    ball.FormClose();
    ball.FormClose();   // the steps run once
    // Local wall time read as UTC, with no eight-hour shift: 2026-03-02 09:00:00 -> 1772442000.
    QCOMPARE(service.requests, QStringList{"user/moist_close/user_id/77/level/3/time/1772442000"});
    QCOMPARE(t.state.LastReply, service.defaultReply);
    QCOMPARE(closed.count(), 1);
}

void StartupTest::activationClosesMenus()
{
    TestContext t;
    FakeMainWindow main;
    FakeBallMenu menu;
    FakeTrayMenu tray;
    t.windows.main = &main;
    t.windows.menu = &menu;
    t.windows.tray = &tray;
    TMain ball(t.ctx);
    menu.window->show();
    tray.window->show();
    ball.Timer1->stop();
    ball.Popup_buttonb = ball.Menu_button = true;

    ball.WndProc();
    QVERIFY(!menu.window->isVisible());
    QVERIFY(!tray.window->isVisible());
    QVERIFY(menu.window->findChild<QWidget*>("Model_Show")->isHidden());
    QVERIFY(ball.Timer1->isActive());
    QVERIFY(!ball.Popup_buttonb && !ball.Menu_button);
    QCOMPARE(main.calls.count("dismissDropDownMenu"), 1);
}

void StartupTest::boxHearsOfAnEndWithoutClose()
{
    TestContext t;
    TMain ball(t.ctx);
    t.hid.plug();
    QTRY_VERIFY(ball.link->boxHeld());
    {
        // The exit of the menus closes the hidden window first: the box is not told.
        TTop1 top(t.ctx, ball);
        top.close();
    }
    QVERIFY(!t.hid.commandsReceived().contains("SKC=0"));
    QVERIFY(!t.state.SkcOnDestroy);
    t.state.SkcOnDestroy = true;   // a run of its own
    {
        // Destroyed without a close (the session ending under the program): the box is told.
        TTop1 top(t.ctx, ball);
    }
    QCOMPARE(t.hid.commandsReceived().count("SKC=0"), 1);
}

namespace {

// An activity source that notes what the ball had been through when it was told to connect.
class WatchedActivity : public FakeUserActivity {
public:
    std::function<void()> connected;
    void connectToSession() override { connected(); }
};

// A tray whose look-ups come later, as the program's own do.
class LaterTray : public FakeNotifier {
public:
    bool isReady() const override { return readyNow; }
    void connectToDesktop() override
    {
        readyNow = true;
        emit ready();
    }
    bool readyNow = false;
};

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace

// The idle monitor and the tray (with the notices it shows) wait on the session bus: they are reached
// once the ball has been drawn, never before, and then they are.
void StartupTest::sessionLookupsComeAfterTheBallsFirstFrame()
{
    TestContext t;
    TMain ball(t.ctx);
    SystemTrayNotifier tray;
    TTop1 top(t.ctx, ball, &tray);
    QVERIFY(!tray.isReady());
    QVERIFY(!tray.findChild<QSystemTrayIcon*>());   // nothing asked of the desktop yet

    PaintCount painted;
    ball.installEventFilter(&painted);
    QStringList seen;
    auto note = [&](const char* what) {
        seen << QStringLiteral("%1 %2").arg(QLatin1String(what), painted.paints > 0 ? "after" : "before");
    };
    WatchedActivity activity;
    activity.connected = [&] { note("activity"); };
    connect(&tray, &Notifier::ready, &ball, [&] { note("tray"); });

    ball.show();
    connectToSessionAfterFirstFrame(&ball, activity, tray);
    QVERIFY(seen.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(seen, (QStringList{"activity after", "tray after"}), 10000);
    QVERIFY(tray.findChild<QSystemTrayIcon*>());
    // The hidden window took the tray up: balloons where it is there, the banner where not.
    QCOMPARE(t.state.WindowsVersionSum, tray.available() ? 10 : 7);
}

void StartupTest::trayIsTakenUpOnceReady()
{
    TestContext t;
    TMain ball(t.ctx);
    LaterTray tray;
    TTop1 top(t.ctx, ball, &tray);
    QVERIFY(!tray.iconShown);
    QVERIFY(!top.banner());   // neither the tray nor the banner is chosen yet

    // A notice meanwhile is not lost: the banner takes it.
    top.showNotice(TTop1::kTitle, QStringLiteral("设备连接成功"));
    QVERIFY(top.banner() && top.banner()->isVisible());
    QVERIFY(tray.balloons.isEmpty());

    tray.connectToDesktop();
    QVERIFY(tray.iconShown);
    QCOMPARE(tray.hint, TTop1::kTrayHint);
    QCOMPARE(t.state.WindowsVersionSum, 10);
    top.showNotice(TTop1::kTitle, QStringLiteral("设备未连接，请重新连接"));
    QCOMPARE(tray.balloons, QStringList{"Mirel提醒您：|设备未连接，请重新连接|information|4000"});
    emit tray.buttonReleased(Qt::RightButton, QPoint(1800, 1000));
    QVERIFY(top.Timer2->isActive());   // its clicks are heard
}
