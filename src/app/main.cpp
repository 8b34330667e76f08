// The composition root: builds the real platform, one AppState and the two permanent windows.

#include "app/AppContext.h"
#include "app/AppState.h"
#include "app/AppWindows.h"
#include "app/ProgramSettings.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "app/HidBackendFactory.h"
#include "platform/HidBackend.h"
#include "platform/SingleInstanceLock.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowStyle.h"
#include "service/ServiceClient.h"
#include "service/WaitLoop.h"
#include "platform/linux/CurlHttpClient.h"
#include "platform/linux/CursorPointer.h"
#include "platform/linux/DesktopScreen.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/SodiumDataProtector.h"
#include "platform/linux/SystemClock.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include <QElapsedTimer>
#include <cstdio>
QElapsedTimer gT;
#include <time.h>
void mark(const char* w) { timespec ts; clock_gettime(CLOCK_MONOTONIC, &ts); double t0 = qEnvironmentVariable("RAVOSSA_T0").toDouble(); std::fprintf(stderr, "T %6.1f %6.1f %s\n", gT.nsecsElapsed()/1e6, (ts.tv_sec*1e9+ts.tv_nsec - t0)/1e6, w); }
int main(int argc, char** argv)
{
    gT.start(); mark("main"); if (qEnvironmentVariableIsSet("RAVOSSA_EXIT_AT_MAIN")) return 0;
    blockTerminationSignals();
    QApplication app(argc, argv);
    mark("qapp");

    // One instance per user: a second start shows nothing, writes nothing and ends.
    SingleInstanceLock lock(QStringLiteral("zarku_qorvex_"));
    if (!lock.tryAcquire())
        return 0;

    QApplication::setApplicationDisplayName(TMain::kTitle);
    QApplication::setQuitOnLastWindowClosed(false);

    mark("lock");
    IniSettingsStore settings;
    SystemClock clock;
    CursorPointer pointer;
    DesktopScreen screen;
    LinuxShell shell;
    SodiumDataProtector protector;
    AppState state;
    AppWindows windows;

    const ProgramSettings program = ProgramSettings::load(settings);
    mark("platform");
    std::unique_ptr<HidBackend> hid = createHidBackend(program.box, settings, true);

    mark("hid");
    WaitLoop waits(clock);
    CurlHttpClient http;
    ServiceClient service(http, program.serviceUrl, waits, clock);

    AppContext ctx{state, settings, clock, pointer, screen, shell, protector, windows, *hid,
                   program, QApplication::applicationFilePath(), &service};
    ctx.waits = &waits;
    windows.setContext(&ctx);

    mark("curl");
    auto ball = std::make_unique<TMain>(ctx);
    mark("ball");
    auto top = std::make_unique<TTop1>(ctx, *ball);
    ball->attachHiddenWindow(top.get());
    QObject::connect(ball.get(), &TMain::formClosed, &app, &QCoreApplication::quit);
    // Ended by the session rather than by the menus: the loop ends without the windows being closed.
    mark("top");
    watchTerminationSignals(&app);
    keepOutOfTaskbar(ball.get());
    ball->show();
    mark("shown");
    QTimer::singleShot(0, [] { mark("loop"); });

    const int rc = app.exec();
    top.reset();
    ball.reset();
    return rc;
}
