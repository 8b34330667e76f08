/*
 * Starts the ball with the program's own windows and checks that what happens on one side reaches
 * the other. A test builds a Program, whose constructor waits for the ball's deferred start, then
 * changes the shared state or the device, triggers the ball and looks at the windows. Results that
 * arrive through the event loop are awaited with QTRY macros; those of direct calls are checked at
 * once.
 */
#include "tst_mainwindow.h"

#include "app/AppWindows.h"
#include "ball/TMain.h"
#include "core/ShowMessages.h"
#include "mainwindow/TLightSource.h"
#include "ModalHelper.h"
#include "RecordingService.h"
#include "TestContext.h"
#include "widgets/SvgPicture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {
// The program's own windows, made on demand as the program makes them, with a ball.
struct Program {
    TestContext t;
    RecordingService service;
    AppWindows windows;
    // Refers to members declared above it, so it has to stay below them. The ball comes last and,
    // as members are destroyed in reverse order, goes before the context it was built on.
    AppContext ctx{t.state, t.settings, t.clock, t.pointer, t.activity, t.screen, t.shell, t.protector, windows, t.hid, t.waits,
                   t.ctx.program, t.ctx.programPath, &service};
    std::unique_ptr<TMain> ball;

    Program()
    {
        windows.setContext(&ctx);
        ball = std::make_unique<TMain>(ctx);
        QTRY_VERIFY(ball->deferredStartDone());
    }
    // Gives null when there is no main window. control() uses the result unchecked, so it may be
    // called only while the window exists.
    TLightSource* main() { return dynamic_cast<TLightSource*>(windows.mainWindow(false)); }
    template <class T = QWidget>
    T* control(PageIndex page, const char* name) { return main()->page(page)->findChild<T*>(QString::fromLatin1(name)); }
};
}

void MainWindowWiringTest::deferredStartMakesTheMainWindowHiddenAndShowsTheBox()
{
    Program p;
    QVERIFY(p.main());
    QVERIFY(p.main()->isHidden());
    QVERIFY(p.control<QCheckBox>(PageIndex::Settings, "set_setsetup")->isChecked());   // first run: start with the session

    p.t.state.UserId = "8";
    p.t.hid.setSerial("RV0001");
    p.t.hid.plug();
    QTRY_COMPARE(p.control<QLabel>(PageIndex::Account, "my_drive_id")->text(), QStringLiteral("设备编号：RV0001"));
    QVERIFY(!p.control<QLabel>(PageIndex::Account, "my_drive_label")->isHidden());
    QVERIFY(p.control(PageIndex::Account, "my_nologin")->isHidden());
    QTRY_VERIFY(p.service.requests.contains("user/userConn/user_id/8/device_code/RV0001"));

    p.t.hid.unplug();
    QTRY_VERIFY(!p.control(PageIndex::Account, "my_nologin")->isHidden());
    QVERIFY(p.control<QLabel>(PageIndex::Account, "my_drive_label")->isHidden());

    // The usage upload's figures reach the account page through the ball.
    p.t.state.UseEyeTime = 9;
    p.ball->eyeini();
    QCOMPARE(p.control<QLabel>(PageIndex::Account, "my_use_eye")->text(), QStringLiteral("9"));
}

void MainWindowWiringTest::networkErrorShowsMessageInTheBox()
{
    Program p;
    p.t.state.MessageBoxMode = BoxMode::Plain;
    QString seen;
    // Set up before messerror, because the box opens and is answered during that call: the text is
    // checked right after it.
    answerModal("Message_Box_btn", &seen);
    p.ball->messerror("Socket Error # 10061 Connection refused.");
    QVERIFY2(seen.contains("请检查网络！"), qPrintable(seen));
    QVERIFY(p.windows.messageBox(false));
}

void MainWindowWiringTest::exerciseStartClosesOpenMainWindow()
{
    Program p;
    p.t.state.DeviceSerial = "RV0001";
    p.main()->showWindow();
    p.ball->Popup_buttonb = false;
    p.ball->Image1DblClick();
    QVERIFY(p.ball->exerciseRunning());
    QVERIFY(p.main()->isHidden());
    QVERIFY(p.ball->Popup_buttonb);
}

void MainWindowWiringTest::closingTheBallFreesMainWindowAndBox()
{
    Program p;
    answerModal("Message_Box_btn");
    p.t.state.MessageBoxMode = BoxMode::Undim;
    showmessages(p.t.state, p.windows, "设置成功！");
    // A QPointer turns null when its widget is destroyed, so the check after FormClose tells a
    // freed window from a hidden one.
    QPointer<QWidget> main = p.main();
    QVERIFY(main);
    QVERIFY(p.windows.messageBox(false));

    p.ball->FormClose();
    QVERIFY(!main);
    QVERIFY(!p.windows.mainWindow(false));
    QVERIFY(!p.windows.messageBox(false));
}
