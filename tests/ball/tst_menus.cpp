#include "tst_ball.h"

#include "app/TTop1.h"
#include "ball/MenuRect.h"
#include "ball/ModeEntry.h"
#include "ball/TControl.h"
#include "ball/TMain.h"
#include "ball/TMain_menu.h"
#include "device/BoxLink.h"
#include "FakePorts.h"
#include "HeldBox.h"
#include "MainLoop.h"
#include "RecordingService.h"
#include "service/ServiceTime.h"
#include "storage/RecordLine.h"
#include "storage/UsageAccounting.h"
#include "TestContext.h"
#include "widgets/AvatarPicture.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The ball, the hidden window and the program's own two menus, after the deferred start.
struct Menus {
    TestContext t;
    FakeMainWindow main;
    RecordingService service;
    std::unique_ptr<TMain> ball;
    std::unique_ptr<TTop1> top;

    Menus()
    {
        t.windows.main = &main;
        t.windows.useRealMenus(t.ctx);
        t.ctx.service = &service;
        start();
    }
    ~Menus() { stop(); }
    void start()
    {
        ball = std::make_unique<TMain>(t.ctx);
        top = std::make_unique<TTop1>(t.ctx, *ball);
        ball->attachHiddenWindow(top.get());
        ball->Timer9Timer();
    }
    void stop()
    {
        top.reset();
        ball.reset();
        t.windows.dropMenus();
    }
    void holdBox() { ::holdBox(t, *ball); }
    // The right click's way of opening the ball menu.
    void openMenu()
    {
        ball->Image1MouseDown(Qt::RightButton);
        ball->Image1MouseUp();
        ball->Timer11Timer();
    }
    TMain_menu& menu() { return *t.windows.realMenu; }
    TControl& tray() { return *t.windows.realTray; }
    QString stored(const QString& name) const { return decodeRecordLine(t.settings.values.value(name)); }
    double ballOpacity() const { return static_cast<QGraphicsOpacityEffect*>(ball->Image1->graphicsEffect())->opacity(); }
};

void enter(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// The main window's calls but the activation changes' closing of its drop-down (showing a window on the
// offscreen platform activates the program).
QStringList pageCalls(const FakeMainWindow& main)
{
    QStringList calls = main.calls;
    calls.removeAll(QStringLiteral("dismissDropDownMenu"));
    return calls;
}

// 40 x 20: blue sides, a red middle 20 pixels wide. Filling a circle centred shows only the red.
QImage wideAvatar()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// Red inside the circle, all the way to its left, right, top and bottom; nothing in the corners.
void verifyRoundAndFilled(const QImage& drawn)
{
    const int w = drawn.width();
    const int h = drawn.height();
    for (const QPoint p : {QPoint(w / 2, h / 2), QPoint(w / 8, h / 2), QPoint(w - 1 - w / 8, h / 2),
                           QPoint(w / 2, h / 8), QPoint(w / 2, h - 1 - h / 8)}) {
        const QColor c = drawn.pixelColor(p);
        QVERIFY2(c.red() > 200 && c.blue() < 60 && c.alpha() > 240,
                 qPrintable(QStringLiteral("at %1,%2: %3").arg(p.x()).arg(p.y()).arg(c.name(QColor::HexArgb))));
    }
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(drawn.pixelColor(p).alpha(), 0);
}

// Advances the fake clock from the event loop, so that a handler's short pause ends.
void passPause(FakeClock& clock, int ms)
{
    QTimer::singleShot(0, [&clock, ms] { clock.advanceMs(ms); });
}
}  // namespace

void MenuTest::modeChoiceSendsSavesAndReports_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("modeBefore");
    QTest::addColumn<QString>("sourceBefore");
    QTest::addColumn<bool>("reportsPrevious");
    QTest::newRow("logged out") << "" << "2" << "2" << false;
    QTest::newRow("the same mode again") << "8" << "5" << "2" << false;
    QTest::newRow("no mode known yet") << "8" << "0" << "2" << false;
    QTest::newRow("another mode") << "8" << "2" << "1" << true;
}

void MenuTest::modeChoiceSendsSavesAndReports()
{
    QFETCH(QString, user);
    QFETCH(QString, modeBefore);
    QFETCH(QString, sourceBefore);
    QFETCH(bool, reportsPrevious);
    Menus m;
    m.holdBox();
    m.t.state.UserId = user;
    m.t.state.ModeIndex = modeBefore;
    m.t.state.ModeStartTime = "1772400000";
    m.t.state.ModeSource = sourceBefore;
    m.t.state.PreviousModeId = "7";   // left over from an earlier period
    m.menu().show();
    m.menu().Model_Show->show();
    m.ball->Popup_buttonb = true;
    // The light library puts the modes of the programme in use here.
    m.menu().setModeEntries({{1, "色彩工作者", "SLD=1,3,0F0F003C0F0F000C3232000C,00F4,01,02,01"},
                             {2, "文字工作者", "SLD=1,3,1315003C131500082B2F0008,00F6,01,02,02"},
                             {5, "程序工作者", "SLD=1,3,1A18003C1A18000734300007,0112,01,02,05"}});
    m.service.requests.clear();
    const QStringList before = m.t.hid.commandsReceived();

    QTest::mouseClick(m.menu().SpeedButton3, Qt::LeftButton);   // "程序工作者", id 5

    QCOMPARE(m.t.hid.commandsReceived().mid(before.size()),
             QStringList{"SLD=1,3,1A18003C1A18000734300007,0112,01,02,05"});
    QCOMPARE(m.t.state.ModeIndex, QStringLiteral("5"));
    QCOMPARE(m.ball->Model_Select->text(), QStringLiteral("程序工作者"));
    QCOMPARE(m.t.state.LastModeName, QStringLiteral("程序工作者"));
    QCOMPARE(m.t.state.LastModeId, QStringLiteral("5"));
    QCOMPARE(m.stored("iniQorvex_5"), QStringLiteral("5"));
    QCOMPARE(m.stored("iniQorvex_7"), QStringLiteral("程序工作者"));
    QVERIFY(m.menu().Model_Show->isHidden());
    QVERIFY(!m.ball->Popup_buttonb);
    QVERIFY(m.ball->uploads->Timer10->isActive());
    const QStringList reports = m.service.requests.filter("light/getModeRecord/");
    if (reportsPrevious) {
        QCOMPARE(reports, QStringList{QStringLiteral("light/getModeRecord/user_id/8/mode_id/2/start_time/1772400000/end_time/%1/name/1")
                                          .arg(serviceStamp(m.t.clock))});
    } else {
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
        QVERIFY(m.t.state.PreviousModeId.isEmpty());
    }
    QCOMPARE(m.t.state.ModeStartTime, serviceStamp(m.t.clock));
    QCOMPARE(m.t.state.ModeSource, QStringLiteral("2"));
}

void MenuTest::entriesFollowTheBoxAndRemovalShowsLogout()
{
    Menus m;
    for (ModeEntry* e : m.menu().entries())
        QVERIFY(!e->isEnabled());
    QVERIFY(!m.ball->Logout->isHidden());

    m.holdBox();
    for (ModeEntry* e : m.menu().entries())
        QVERIFY(e->isEnabled());
    QVERIFY(m.ball->Logout->isHidden());

    // The ball hidden by its switch: nothing of it shows while the box is there ...
    m.menu().Glyph8_Click();
    QCOMPARE(m.menu().glyphIndex(m.menu().Glyph8), 18);
    QCOMPARE(m.tray().glyphIndex(m.tray().Glyph8), 18);
    QVERIFY(m.ball->Image1->isHidden());
    QVERIFY(m.ball->Logout->isHidden());

    // ... but its removal shows "not connected", and keeps doing so as the ball refreshes.
    m.t.hid.unplug();
    QTRY_VERIFY(!m.ball->link->boxHeld());
    for (ModeEntry* e : m.menu().entries())
        QVERIFY(!e->isEnabled());
    QVERIFY(!m.ball->Logout->isHidden());
    QVERIFY(m.ball->Image1->isHidden());
    m.ball->ShowCollapsedBall();
    QVERIFY(!m.ball->Logout->isHidden());

    // Showing the ball again keeps "not connected" while no box is there.
    m.menu().Glyph8_Click();
    QVERIFY(!m.ball->Image1->isHidden());
    QVERIFY(!m.ball->Logout->isHidden());
}

void MenuTest::transparencyStepsWithinItsRange()
{
    Menus m;
    const int writes = m.t.settings.writes;
    m.menu().menu_btn3Click();   // at 0: nothing
    QCOMPARE(m.menu().opacity_tag->text(), QStringLiteral("0"));
    QCOMPARE(m.t.settings.writes, writes);
    QCOMPARE(m.ballOpacity(), 1.0);

    QTest::mouseClick(m.menu().menu_btn4, Qt::LeftButton);
    QCOMPARE(m.menu().opacity_tag->text(), QStringLiteral("5"));
    QCOMPARE(m.tray().opacity_tag->text(), QStringLiteral("5"));
    QCOMPARE(m.stored("inirecord_3"), QStringLiteral("5"));
    QVERIFY(qFuzzyCompare(m.ballOpacity(), 0.95));

    // The tray menu's plus is the ball menu's: up to 60 and no further.
    for (int i = 0; i < 11; ++i)
        QTest::mouseClick(m.tray().menu_btn4, Qt::LeftButton);
    QCOMPARE(m.menu().opacity_tag->text(), QStringLiteral("60"));
    const int at60 = m.t.settings.writes;
    QTest::mouseClick(m.tray().menu_btn4, Qt::LeftButton);
    QCOMPARE(m.menu().opacity_tag->text(), QStringLiteral("60"));
    QCOMPARE(m.t.settings.writes, at60);
    QVERIFY(qFuzzyCompare(m.ballOpacity(), 0.4));

    QTest::mouseClick(m.menu().menu_btn3, Qt::LeftButton);
    QCOMPARE(m.tray().opacity_tag->text(), QStringLiteral("55"));
    QCOMPARE(m.stored("inirecord_3"), QStringLiteral("55"));
    QVERIFY(qFuzzyCompare(m.ballOpacity(), 0.45));
}

void MenuTest::dockingChoiceSurvivesARestart()
{
    Menus m;
    QCOMPARE(m.menu().glyphIndex(m.menu().Glyph9), 18);
    QTest::mouseClick(m.tray().Glyph9_, Qt::LeftButton);
    QCOMPARE(m.menu().glyphIndex(m.menu().Glyph9), 17);
    QCOMPARE(m.tray().glyphIndex(m.tray().Glyph9), 17);
    QCOMPARE(m.menu().optionLines(), (QStringList{"17", "17", "18", "0"}));

    m.stop();
    m.start();   // the same settings store, a new ball and new menus
    QCOMPARE(m.menu().glyphIndex(m.menu().Glyph9), 17);
    QCOMPARE(m.tray().glyphIndex(m.tray().Glyph9), 17);
    m.ball->move(1400, 500);
    m.ball->Timer7Timer();
    QCOMPARE(m.ball->pos(), QPoint(1400, 500));   // partly past the edge, not docked
    QVERIFY(m.ball->Image2->isHidden());
}

void MenuTest::trayStateLeavesOnlyTheTray()
{
    Menus m;
    QSignalSpy closed(m.ball.get(), &TMain::formClosed);
    m.ball->show();
    m.openMenu();
    QVERIFY(m.menu().isVisible());
    QTest::mouseClick(m.menu().login_7b, Qt::LeftButton);
    QVERIFY(!m.menu().Exit_BG->isHidden());
    QCOMPARE(m.menu().Tray_B->text(), QStringLiteral("托盘状态"));
    m.ball->Timer1->start();
    m.main.calls.clear();   // the deferred start closed the main window already
    QTest::mouseClick(m.menu().Tray_B, Qt::LeftButton);
    QVERIFY(!m.ball->isVisible());
    QVERIFY(!m.menu().isVisible());
    QVERIFY(!m.ball->Menu_button);
    QVERIFY(!m.ball->Timer1->isActive() && !m.ball->Timer2->isActive());
    QCOMPARE(m.main.calls.count("closeWindow"), 1);
    QCOMPARE(closed.count(), 0);
    QVERIFY(m.t.state.SkcOnDestroy);   // the hidden window, and with it the tray, goes on

    m.tray().popupAt(QPoint(1800, 1000));
    QCOMPARE(m.tray().Tray_B->text(), QStringLiteral("桌面状态"));
    QTest::mouseClick(m.tray().login_7b, Qt::LeftButton);
    QTest::mouseClick(m.tray().Tray_B, Qt::LeftButton);
    QVERIFY(m.ball->isVisible());
    QVERIFY(!m.tray().isVisible());

    m.tray().popupAt(QPoint(1800, 1000));
    QTest::mouseClick(m.tray().login_7b, Qt::LeftButton);
    QCOMPARE(m.tray().Exit_b->text(), QStringLiteral("直接退出"));
    QTest::mouseClick(m.tray().Exit_b, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    letQuitGo();
    QVERIFY(m.t.state.SkcOnDestroy);   // the hidden window is left to its end, which tells the box
}

void MenuTest::tilesHeaderAndSettingsPage()
{
    Menus m;
    m.ball->show();
    m.openMenu();
    m.main.calls.clear();
    passPause(m.t.clock, 5);
    QTest::mouseClick(m.menu().Rectangle3, Qt::LeftButton);
    QCOMPARE(pageCalls(m.main), (QStringList{"source_left1Click(3)", "close_bg", "showWindow"}));
    QVERIFY(!m.menu().isVisible());
    QVERIFY(m.menu().Menu_Layout->isHidden());

    // The tray menu opens at the pointer on its first page, the login badge only for a user.
    m.main.calls.clear();
    m.tray().Layout1->hide();
    m.tray().Layout2->show();
    m.tray().popupAt(QPoint(1800, 1000));
    QCOMPARE(m.tray().pos(), QPoint(1800 - 205, 1000 - 362));
    m.tray().popupAt(QPoint(1912, 1075));   // a tray in the very corner: the menu stays on the screen
    QCOMPARE(m.tray().pos(), QPoint(1920 - 225, 1080 - 382));
    m.tray().popupAt(QPoint(1800, 1000));
    QVERIFY(!m.tray().Layout1->isHidden() && m.tray().Layout2->isHidden());
    QVERIFY(m.tray().login_tag_->isHidden() && m.tray().login_img_->isHidden());
    QTest::mouseClick(m.tray().Rectangle5, Qt::LeftButton);
    QCOMPARE(pageCalls(m.main), (QStringList{"source_left1Click(5)", "close_bg", "showWindow"}));
    QVERIFY(!m.tray().isVisible());

    // The nickname opens the account page and the login.
    m.main.calls.clear();
    m.t.state.UserId = "3";
    m.tray().popupAt(QPoint(1800, 1000));
    QVERIFY(!m.tray().login_tag_->isHidden());
    QTest::mousePress(m.tray().Glyphtitle_label, Qt::LeftButton);
    QCOMPARE(m.t.state.LoginPosition, 14);
    QCOMPARE(pageCalls(m.main), (QStringList{"source_left1Click(6)", "close_bg", "showWindow", "userlgoinClick"}));

    // The settings page and back; feedback goes to the main window.
    m.main.calls.clear();
    m.openMenu();
    QTest::mouseClick(m.menu().Rectangle8, Qt::LeftButton);
    QVERIFY(m.menu().Layout1->isHidden() && !m.menu().Layout2->isHidden());
    QTest::mouseClick(m.menu().menu_btn2, Qt::LeftButton);
    QVERIFY(!m.menu().Layout1->isHidden() && m.menu().Layout2->isHidden());
    QTest::mouseClick(m.menu().Rectangle8, Qt::LeftButton);
    QTest::mouseClick(m.tray().menu_btn1, Qt::LeftButton);
    QCOMPARE(pageCalls(m.main), QStringList{"menu1Click"});
    QVERIFY(m.menu().Menu_Layout->isHidden());
}

void MenuTest::pointerKeepsTheBallMenuOpen()
{
    Menus m;
    m.ball->show();
    m.openMenu();
    TMain_menu& menu = m.menu();
    // Nothing else lies over the tiles.
    QCOMPARE(menu.childAt(menu.Rectangle1->mapTo(&menu, menu.Rectangle1->rect().center())), menu.Rectangle1);

    leave(menu.Menu_BG);
    QVERIFY(!m.ball->Menu_button);
    QVERIFY(m.ball->Timer2->isActive());
    enter(menu.Rectangle2);   // a tile: the menu stays, and lights the tile
    QVERIFY(m.ball->Menu_button);
    QVERIFY(!m.ball->Timer2->isActive());
    QCOMPARE(menu.Rectangle2->opacity(), 0.5);
    leave(menu.Rectangle2);
    QCOMPARE(menu.Rectangle2->opacity(), MenuRect::kRestOpacity);
    enter(menu.Glyph9_);      // the switch areas do not light up in the ball menu ...
    QCOMPARE(menu.Glyph9_->opacity(), MenuRect::kRestOpacity);
    enter(m.tray().Glyph9_);  // ... but do in the tray menu, as its tiles, more faintly
    QCOMPARE(m.tray().Glyph9_->opacity(), 0.3);
    enter(m.tray().Rectangle1);
    QCOMPARE(m.tray().Rectangle1->opacity(), 0.3);

    enter(menu.Glyphtitle_label);
    QCOMPARE(menu.login_title_->palette().color(QPalette::WindowText), QColor(78, 206, 251));
    leave(menu.Glyphtitle_label);
    QCOMPARE(menu.login_title_->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Away for 500 ms: the menu part goes, and with nothing left the window, so the ball widens again.
    leave(menu.Menu_BG);
    m.ball->Timer2Timer();
    QVERIFY(menu.Menu_Layout->isHidden());
    QTRY_VERIFY(!menu.isVisible());
    m.ball->Image1MouseEnter();
    QVERIFY(m.t.state.BallExpanded);

    m.openMenu();
    QTest::mousePress(menu.Menu_BG, Qt::RightButton);
    QVERIFY(menu.Menu_Layout->isHidden());

    // The mode list holds the ball open while the pointer is on it.
    m.ball->Popup_ButtonClick();
    QVERIFY(!menu.Model_Show->isHidden());
    m.ball->Popup_buttonb = false;
    enter(menu.SpeedButton4);
    QVERIFY(m.ball->Popup_buttonb);
    m.ball->Popup_buttonb = false;
    enter(menu.Model_Show);
    QVERIFY(m.ball->Popup_buttonb);
}

void MenuTest::libraryReplacesTheModeEntries()
{
    Menus m;
    const QList<ModeEntry*> entries = m.menu().entries();
    // Before the library has given them commands, the entries name the default modes and play nothing.
    const int startIds[] = {1, 2, 5, 6, 7, 8, 10};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(entries[i]->tag, startIds[i]);
        QVERIFY(entries[i]->tagString.isEmpty());
    }
    QCOMPARE(entries[6]->text(), QStringLiteral("综合工作者"));

    m.menu().setModeEntries({{3, "甲", "SLD=A"}, {4, "乙", "SLD=B"}, {9, "丙", "SLD=C"}});
    QCOMPARE(entries[2]->tag, 9);
    QCOMPARE(entries[2]->text(), QStringLiteral("丙"));
    QCOMPARE(entries[2]->tagString, QStringLiteral("SLD=C"));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(entries[i]->isHidden(), i >= 3);
    QCOMPARE(m.menu().Model_Show->height(), 102);
    QCOMPARE(m.menu().Rectangle7->height(), 102);

    QList<MenuMode> nine;
    for (int i = 1; i <= 9; ++i)
        nine.append({i, QString::number(i), QString()});
    m.menu().setModeEntries(nine);
    for (ModeEntry* e : entries)
        QVERIFY(!e->isHidden());
    QCOMPARE(entries[6]->tag, 7);
    QCOMPARE(m.menu().Model_Show->height(), 238);
}

// Turning the hiding switch off again while a box is connected brings the ball back, not "not connected".
void MenuTest::hidingSwitchOffWithABoxShowsTheBallAlone()
{
    Menus m;
    m.holdBox();
    QTest::mouseClick(m.tray().Glyph8_, Qt::LeftButton);
    QVERIFY(m.ball->Image1->isHidden() && m.ball->Logout->isHidden());

    QTest::mouseClick(m.menu().Glyph8_, Qt::LeftButton);
    QCOMPARE(m.menu().glyphIndex(m.menu().Glyph8), 17);
    QCOMPARE(m.tray().glyphIndex(m.tray().Glyph8), 17);
    QVERIFY(!m.ball->Image1->isHidden());
    QVERIFY(m.ball->Logout->isHidden());
    m.ball->ShowCollapsedBall();
    QVERIFY(!m.ball->Image1->isHidden());
    QVERIFY(m.ball->Logout->isHidden());
}

// A click into the main window activates it and leaves the program active: the menus close all the same.
void MenuTest::anotherWindowOfTheProgramClosesTheMenus()
{
    Menus m;
    m.ball->show();
    m.openMenu();
    m.tray().show();
    m.menu().activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == m.menu().windowHandle(), 5000);
    QVERIFY(m.menu().isVisible());   // being active itself keeps it
    QVERIFY(m.tray().isVisible());

    QWidget mainWindow;
    mainWindow.resize(300, 200);
    mainWindow.show();
    mainWindow.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!m.menu().isVisible(), 5000);
    QVERIFY(!m.tray().isVisible());
    QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    QVERIFY(!m.ball->Menu_button && !m.ball->Popup_buttonb);
}

void MenuTest::avatarFillsItsCircleCentred_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("menu header") << QSize(42, 42) << 1.0;
    QTest::newRow("account page, high dpi") << QSize(80, 80) << 2.0;
}

void MenuTest::avatarFillsItsCircleCentred()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    const QPixmap drawn = roundAvatar(wideAvatar(), size, ratio);
    QCOMPARE(drawn.deviceIndependentSize().toSize(), size);
    QCOMPARE(drawn.size(), size * ratio);
    verifyRoundAndFilled(drawn.toImage());
}

// The login's avatar reaches both menu headers through the ball's refresh, drawn the same way.
void MenuTest::headersShowTheAvatarRound()
{
    Menus m;
    m.menu().show();
    m.tray().show();
    m.t.state.UserId = "42";
    m.t.state.AvatarPicture = wideAvatar();
    m.ball->ref_img();
    for (MenuWindow* menu : {static_cast<MenuWindow*>(&m.menu()), static_cast<MenuWindow*>(&m.tray())}) {
        const QPixmap shown = menu->login_title->pixmap();
        QCOMPARE(shown.deviceIndependentSize().toSize(), menu->login_title->size());
        verifyRoundAndFilled(shown.toImage());
    }
}
