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
#include "platform/linux/SessionActivity.h"
#include "platform/linux/SodiumCodeSignature.h"
#include "platform/linux/SodiumDataProtector.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/SystemTrayNotifier.h"
#include "platform/linux/XInputHotKey.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    blockTerminationSignals();
    const bool x11Chosen = preferX11OverWayland();
    QApplication app(argc, argv);
    if (x11Chosen)
        qunsetenv("QT_QPA_PLATFORM");   // programs started from here choose for themselves

    // One instance per user: a second start shows nothing, writes nothing and ends.
    SingleInstanceLock lock(QStringLiteral("zarku_qorvex_"));
    if (!lock.tryAcquire())
        return 0;

    QApplication::setApplicationDisplayName(TMain::kTitle);
    QApplication::setQuitOnLastWindowClosed(false);

    IniSettingsStore settings;
    SystemClock clock;
    CursorPointer pointer;
    const std::unique_ptr<UserActivity> activity = createUserActivity(clock, pointer);
    DesktopScreen screen;
    LinuxShell shell;
    SodiumDataProtector protector;
    AppState state;
    AppWindows windows;

    const ProgramSettings program = ProgramSettings::load(settings);
    std::unique_ptr<HidBackend> hid = createHidBackend(program.box, settings, true);

    WaitLoop waits(clock);
    CurlHttpClient http;
    ServiceClient service(http, program.serviceUrl, waits, clock);

    AppContext ctx{state, settings, clock, pointer, *activity, screen, shell, protector, windows, *hid, waits,
                   program, QApplication::applicationFilePath(), &service};
    ctx.http = &http;
    SodiumCodeSignature installerSignature(program.installerPublicKey);
    ctx.codeSignature = &installerSignature;
    windows.setContext(&ctx);

    auto ball = std::make_unique<TMain>(ctx);
    SystemTrayNotifier tray;
    const std::unique_ptr<HotKey> hotKey = createHotKey();
    auto top = std::make_unique<TTop1>(ctx, *ball, &tray, hotKey.get());
    ball->attachHiddenWindow(top.get());
    QObject::connect(ball.get(), &TMain::formClosed, &app, &QCoreApplication::quit);
    // Ended by the session rather than by the menus: the loop ends without the windows being closed.
    watchTerminationSignals(&app);
    keepOutOfTaskbar(ball.get());
    ball->show();

    const int rc = app.exec();
    top.reset();
    ball.reset();
    return rc;
}
