#include "app/ProgramParts.h"

#include "app/HidBackendFactory.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "platform/linux/SessionActivity.h"
#include "platform/linux/SystemTrayNotifier.h"
#include "platform/linux/XInputHotKey.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowStyle.h"

#include <QApplication>

ProgramParts::ProgramParts(std::unique_ptr<AppWindows> windows)
    : activity(createUserActivity(clock, pointer)),
      program(ProgramSettings::load(settings)),
      hid(createHidBackend(program.box, settings, true)),
      waits(clock),
      service(http, program.serviceUrl, waits, clock),
      installerSignature(program.installerPublicKey),
      ctx{state, settings, clock, pointer, *activity, screen, shell, protector, *windows, *hid, waits,
          program, QApplication::applicationFilePath(), &service},
      windows_(std::move(windows))
{
    ctx.http = &http;
    ctx.codeSignature = &installerSignature;
    windows_->setContext(&ctx);
}

int ProgramParts::run(const std::function<void(TMain&)>& started)
{
    auto ball = std::make_unique<TMain>(ctx);
    keepOutOfTaskbar(ball.get());
    // The ball goes out first; the hidden window shows nothing and is made before the event loop runs.
    showNow(ball.get());
    // Ready for the first request, which comes soon after the first frame.
    http.loadLibraryInBackground();
    SystemTrayNotifier tray;
    const std::unique_ptr<HotKey> hotKey = createHotKey();
    auto top = std::make_unique<TTop1>(ctx, *ball, &tray, hotKey.get());
    ball->attachHiddenWindow(top.get());
    // Ended by the session or the system: the same quit as the menus' exit. Heard until the windows go.
    QObject signalWatch;
    watchTerminationSignals(&signalWatch, [this] { waits.quit(); });
    if (started)
        started(*ball);

    QApplication::exec();
    endProgram(waits, ball, top);
    return 0;
}

void endProgram(WaitLoop& waits, std::unique_ptr<TMain>& ball, std::unique_ptr<TTop1>& top)
{
    // Whatever ended the main loop, from here on it is a quit: no report of the box is taken, no
    // pause waits, only the closing report goes out.
    waits.quit();
    if (ball)
        ball->FormClose();
    top.reset();
    ball.reset();
}
