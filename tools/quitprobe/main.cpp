// The program's end in chosen moments, for tools/measure-quit.sh (not a test):
//   build/tools/ravossa-quitprobe box|login|pages|exit|exit-hang
// Runs the program as the composition root does (ProgramParts::run: the ball, the hidden window, the
// termination signals, the closing steps) against a local web service of its own, with the simulated
// box (RAVOSSA_BOX=simulator; RAVOSSA_SIM_LOG shows what it received). Once the moment has come it
// prints "ready" and waits for the SIGTERM that the script sends:
//   box    a confirmation box is up (a gift exchange to confirm), logged in
//   login  the login waits for its programme list, which the service holds
//   pages  logged in, the main window on show after each of its pages, every dialog made
// With "exit" it logs in, then clicks "直接退出" in the ball's menu and prints "clicked" and the time
// (milliseconds since the epoch) just before the click; "exit-hang" does the same against a service
// that never answers the closing report.

#include "app/ProgramParts.h"
#include "ball/MenuRect.h"
#include "ball/TMain.h"
#include "core/BallMenuPort.h"
#include "core/LoginDialogPort.h"
#include "core/MainWindowPort.h"
#include "core/ShowMessages.h"
#include "core/Windows.h"
#include "core/WritingDialogPort.h"
#include "device/BoxLink.h"
#include "LocalService.h"
#include "mainwindow/TLightSource.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QByteArray sourceFile(const char* path)
{
    QFile f(QStringLiteral(RAVOSSA_SOURCE_DIR "/") + QLatin1String(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs `then` once `ready` holds, looking every 10 ms.
void once(std::function<bool()> ready, std::function<void()> then)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready = std::move(ready), then = std::move(then)] {
        if (!ready())
            return;
        poll->deleteLater();
        then();
    });
    poll->start(10);
}

}  // namespace

int main(int argc, char** argv)
{
    blockTerminationSignals();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false"));
    const QByteArray scene = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (scene != "box" && scene != "login" && scene != "pages" && scene != "exit" && scene != "exit-hang") {
        std::fprintf(stderr, "usage: ravossa-quitprobe box|login|pages|exit|exit-hang\n");
        return 2;
    }

    LocalService web;
    web.setFallback({R"({"error_code":0,"msg":"ok","data":{}})"});
    web.reply(QStringLiteral("user/login/*"),
              {sourceFile("tools/devservice/replies/user.login.json")
                   .replace("{{host}}", QStringLiteral("127.0.0.1:%1").arg(web.port()).toUtf8())});
    if (scene == "login") {
        LocalService::Reply held{R"({"error_code":0,"msg":"ok","data":{}})"};
        held.held = true;
        web.reply(QStringLiteral("light/getLight/*"), held);
    }
    if (scene == "exit-hang") {
        LocalService::Reply hang;
        hang.neverAnswer = true;
        web.reply(QStringLiteral("user/moist_close/*"), hang);
    }
    qputenv("RAVOSSA_SERVICE_URL", web.serviceUrl().toUtf8());

    ProgramParts parts;
    AppContext& ctx = parts.context();
    Windows& windows = ctx.windows;
    return parts.run([&](TMain& ball) {
        // The deferred start has run and the simulated box (in two seconds) is identified.
        once([&] { return ball.deferredStartDone() && ball.link->boxHeld() && !ctx.state.DeviceSerial.isEmpty(); }, [&] {
            LoginDialogPort* login = windows.loginDialog(true);
            login->setCredentials(QStringLiteral("13800138000"), QStringLiteral("secret"));
            if (scene == "login") {
                once([&] { return !web.sent(QStringLiteral("light/getLight")).isEmpty(); }, [] { say("ready"); });
                login->Message_Userlogin_btnClick();
                return;
            }
            login->Message_Userlogin_btnClick();
            if (scene == "box") {
                QTimer::singleShot(0, qApp, [&] {
                    ctx.state.MessageBoxMode = BoxMode::GiftExchange;
                    QTimer::singleShot(200, qApp, [] { say("ready"); });
                    showmessages(ctx.state, windows, QStringLiteral("确定兑换？"));
                });
            } else if (scene == "pages") {
                auto* main = dynamic_cast<TLightSource*>(windows.mainWindow(true));
                main->showWindow();
                for (int page = 0; page < main->TabControl1->count(); ++page)
                    main->showPage(PageIndex(page));
                windows.loginDialog(true)->widget()->show();
                windows.registerDialog(true)->show();
                windows.profileWindow(true)->show();
                windows.writingDialog(true)->widget()->show();
                say("ready");
            } else {
                BallMenuPort* menu = windows.ballMenu(true);
                auto* exit = menu->widget()->findChild<MenuRect*>(QStringLiteral("Exit_b"));
                say("clicked " + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
                exit->click();
            }
        });
    });
}
