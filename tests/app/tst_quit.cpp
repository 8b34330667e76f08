#include "tst_app.h"

#include "account/TMessage_Userlogin.h"
#include "app/AppWindows.h"
#include "app/ProgramParts.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "core/ShowMessages.h"
#include "core/WritingDialogPort.h"
#include "device/BoxLink.h"
#include "HeldBox.h"
#include "mainwindow/TLightSource.h"
#include "mainwindow/TMessage_Boxs.h"
#include "platform/linux/CurlHttpClient.h"
#include "ProgramRig.h"
#include "service/ServiceClient.h"
#include "widgets/RectButton.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray kEnvelope = R"({"error_code":0,"msg":"ok","data":{}})";

// The program as it runs: its own windows made on demand, the ball and the hidden window, a real web
// service on 127.0.0.1, the simulated box plugged in. Its main loop runs until a quit, and its end is
// the program's own (endProgram), so a window freed while a handler still uses it shows up under
// AddressSanitizer.
struct Program : ProgramRig {
    std::unique_ptr<TTop1> top;
    int loopResult = -1;

    Program()
    {
        windows.realBox = true;
        web.setFallback({kEnvelope});
        replyToLogin(fullLoginReply());
        ball = std::make_unique<TMain>(ctx);
        top = std::make_unique<TTop1>(ctx, *ball);
        ball->attachHiddenWindow(top.get());
        ball->Timer9Timer();
        ball->show();
        holdBox(t, *ball);
    }
    ~Program() { endProgram(t.waits, ball, top); }

    void logIn() { ProgramRig::logIn(QStringLiteral("13800138000"), QStringLiteral("secret")); }

    // The program's main loop, with `scene` played in it; SIGTERM's handler calls `quit` (the same
    // WaitLoop::quit), so `quit` plays the signal. Then the program's end.
    void run(const std::function<void()>& scene)
    {
        QTimer::singleShot(0, qApp, scene);
        loopResult = QCoreApplication::exec();
        web.clearRequests();
        endProgram(t.waits, ball, top);
    }
    void quit() { t.waits.quit(); }

    // What the box and the service heard at the end.
    void verifyEndReachedBoxAndService(const QString& userId)
    {
        QCOMPARE(loopResult, 0);
        QVERIFY(!ball && !top);
        QCOMPARE(t.hid.commandsReceived().count(QStringLiteral("SKC=0")), 1);
        const QStringList sent = web.sent();
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().startsWith(QStringLiteral("user/moist_close/user_id/") + userId + QStringLiteral("/level/")),
                 qPrintable(sent.first()));
    }
};

// Whenever the program is asked to quit, inside a handler that waits.
void quitWhen(const std::function<bool()>& ready, Program& p)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, &p] {
        if (!ready())
            return;
        poll->deleteLater();
        p.quit();
    });
    poll->start(5);
}

}  // namespace

// A confirmation box is up, and its handler goes on with its page once the box is answered.
void QuitTest::quitDuringAMessageBox()
{
    Program p;
    p.t.state.UserId = QStringLiteral("77");
    QPointer<QWidget> box;
    bool handlerWentOn = false;
    bool boxReturned = false;
    p.run([&] {
        quitWhen([&] { return box && box->isVisible(); }, p);
        p.t.state.MessageBoxMode = BoxMode::GiftExchange;   // a gift exchange to confirm
        box = dynamic_cast<QWidget*>(p.windows.messageBox(true));
        showmessages(p.t.state, p.windows, QStringLiteral("确定兑换？"));
        boxReturned = true;
        // A handler that went on after a quit would start the exchange; its window is still there.
        handlerWentOn = !p.t.waits.quitting();
        QVERIFY(p.main());
    });
    QVERIFY(boxReturned);
    QVERIFY(!handlerWentOn);
    QVERIFY(!box);
    p.verifyEndReachedBoxAndService(QStringLiteral("77"));
}

// The login waits for its programme list when the quit comes: the handler and the page it called
// return first, the windows go after.
void QuitTest::quitDuringAHeldLoginRequest()
{
    Program p;
    LocalService::Reply held{kEnvelope};
    held.held = true;
    p.web.reply(QStringLiteral("light/getLight/*"), held);
    QPointer<QWidget> main = p.main();
    QVERIFY(main);
    p.run([&] {
        quitWhen([&] { return !p.web.sent(QStringLiteral("light/getLight")).isEmpty(); }, p);
        p.logIn();
    });
    QVERIFY(!main);
    // The login had filled the user in before its list request; nothing after it went out.
    p.verifyEndReachedBoxAndService(QStringLiteral("7"));
}

// Logged in, the main window on show with each of its pages in turn, every dialog made.
void QuitTest::quitWithEveryWindowOpen()
{
    Program p;
    QList<QPointer<QWidget>> windows;
    p.run([&] {
        p.logIn();
        QTRY_VERIFY(!p.t.state.UserId.isEmpty());
        TLightSource* main = p.main();
        main->showWindow();
        for (int page = 0; page < main->TabControl1->count(); ++page)
            main->showPage(PageIndex(page));
        windows = {main, p.windows.loginDialog(true)->widget(), p.windows.registerDialog(true), p.windows.profileWindow(true),
                   p.windows.writingDialog(true)->widget(), dynamic_cast<QWidget*>(p.windows.messageBox(true))};
        for (QWidget* w : std::as_const(windows))
            QVERIFY(w);
        p.quit();
        // Every window is out of sight at once; none is freed while this handler runs.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        for (const QPointer<QWidget>& w : std::as_const(windows))
            QVERIFY(w);
    });
    for (const QPointer<QWidget>& w : std::as_const(windows))
        QVERIFY(!w);
    p.verifyEndReachedBoxAndService(p.t.state.UserId);
}
