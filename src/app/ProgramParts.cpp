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
#include <QTimer>
#include <QWindow>

namespace {

// Watches a window for its first expose and then queues the look-ups once, behind the paint. Goes with
// the window, or once the look-ups ran.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> lookups, int ceilingMs)
        : QObject(window), lookups_(std::move(lookups))
    {
        if (QWindow* handle = window->windowHandle(); handle && !handle->isExposed())
            handle->installEventFilter(this);
        else
            queue();   // already drawn, or no window of its own to watch
        QTimer::singleShot(ceilingMs, this, [this] { queue(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            queue();
        }
        return false;
    }

private:
    void queue()
    {
        if (queued_)
            return;
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            const auto lookups = std::move(lookups_);
            deleteLater();
            if (lookups)
                lookups();
        });
    }

    std::function<void()> lookups_;
    bool queued_ = false;
};

}  // namespace

void connectToSessionAfterFirstFrame(QWidget* ball, UserActivity& activity, Notifier& tray, int ceilingMs)
{
    // The watch goes with the ball, which the activity and the tray outlive.
    new FirstFrameWatch(ball, [&activity, &tray] {
        activity.connectToSession();
        tray.connectToDesktop();
    }, ceilingMs);
}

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
    // What waits on the session bus comes after the first frame; the hidden window takes up the tray
    // when it is there.
    connectToSessionAfterFirstFrame(ball.get(), *activity, tray);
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
