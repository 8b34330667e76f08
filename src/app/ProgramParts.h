#pragma once

#include "app/AppWindows.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/ProgramSettings.h"
#include "platform/HidBackend.h"
#include "platform/linux/CurlHttpClient.h"
#include "platform/linux/CursorPointer.h"
#include "platform/linux/DesktopScreen.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/SodiumCodeSignature.h"
#include "platform/linux/SodiumDataProtector.h"
#include "platform/linux/SystemClock.h"
#include "platform/UserActivity.h"
#include "service/ServiceClient.h"
#include "service/WaitLoop.h"

#include <functional>
#include <memory>

class Notifier;
class QWidget;
class TMain;
class TTop1;

// The look-ups on the session bus (the idle monitor, the tray host, the notification service) wait for
// their answers, which would hold the ball's first frame back. They are made once that frame is on the
// screen: from a zero-time timer queued behind the ball's first expose, which draws it. A ball not
// exposed within `ceilingMs` of this call (a display that never draws it) gets them then. Call it
// after the ball was shown.
void connectToSessionAfterFirstFrame(QWidget* ball, UserActivity& activity, Notifier& tray, int ceilingMs = 2000);

// What follows the main loop once a quit has ended it (every wait unwound, every handler returned):
// the ball's closing steps, then the hidden window, whose end tells the box that the session is over,
// then the ball. The composition root and the tests end the program through it.
void endProgram(WaitLoop& waits, std::unique_ptr<TMain>& ball, std::unique_ptr<TTop1>& top);

// The program's real platform, state and service client, built the way the program builds them, with
// the context over them and the on-demand windows. The composition root and the development tools that
// run the real windows share it, so a part added here reaches both. Make it once the application object
// exists; the windows go first when it ends, while everything they use is still there.
class ProgramParts {
public:
    explicit ProgramParts(std::unique_ptr<AppWindows> windows = std::make_unique<AppWindows>());

    // Runs the program over these parts: the ball and the hidden window, the main loop until a quit
    // (the menus' exit, SIGTERM, SIGHUP, SIGINT), then the closing steps. `started` runs once the two
    // windows exist, before the loop (tools set up what they measure there). Returns the exit code.
    int run(const std::function<void(TMain&)>& started = {});

    AppContext& context() { return ctx; }
    AppWindows& windows() { return *windows_; }
    CurlHttpClient& httpClient() { return http; }

private:
    IniSettingsStore settings;
    SystemClock clock;
    CursorPointer pointer;
    std::unique_ptr<UserActivity> activity;
    DesktopScreen screen;
    LinuxShell shell;
    SodiumDataProtector protector;
    AppState state;
    ProgramSettings program;
    std::unique_ptr<HidBackend> hid;
    WaitLoop waits;
    CurlHttpClient http;
    ServiceClient service;
    SodiumCodeSignature installerSignature;
    AppContext ctx;
    std::unique_ptr<AppWindows> windows_;
};
