#include "service/WaitLoop.h"

#include "platform/Clock.h"

#include <QDebug>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <optional>

namespace {

// A widget that is a modal window of its own: the widget a modal window shows (its window modality is
// set on it alone), found without the widget classes by the property every widget has.
bool isModalWidget(const QObject* o)
{
    return o->isWidgetType() && o->property("modal").toBool();
}

// Whether `receiver` belongs to the modal window `modal`: the window itself, or a widget within the
// widget that window shows (the one its focus leads up to).
bool belongsTo(QObject* receiver, QWindow* modal)
{
    if (receiver->isWindowType())
        return receiver == modal;
    if (!receiver->isWidgetType())
        return false;
    QObject* shown = modal->focusObject();
    while (shown && !isModalWidget(shown))
        shown = shown->parent();
    if (!shown)
        return false;
    for (QObject* o = receiver; o && o->isWidgetType(); o = o->parent())
        if (o == shown)
            return true;
    return false;
}

// What the user does on purpose. Pointer motion, entering and leaving stay live, so the ball still
// widens under the pointer while a request waits.
bool isUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

HttpResult endedByQuit()
{
    HttpResult r;
    r.error = QStringLiteral("the program is quitting");
    r.failure = HttpResult::Failure::Other;
    return r;
}

// The modal window of a GUI application; a plain QCoreApplication has none.
QWindow* currentModalWindow()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::modalWindow() : nullptr;
}

}  // namespace

WaitLoop::WaitLoop(Clock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    // After the main loop has ended, nothing is waited for any more (but the closing report), and the
    // main loop is not told to end again: that would end the closing report's wait at once.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            quitting_ = true;
            exitAsked_ = true;
        });
}

void WaitLoop::quit()
{
    quitting_ = true;
    if (!quitSignalled_) {
        quitSignalled_ = true;
        emit quitRequested();
    }
    if (!exitAsked_) {
        exitAsked_ = true;
        // Ends every event loop of this thread, the main loop included; a loop begun while the stack
        // unwinds returns at once.
        QCoreApplication::exit(0);
    }
}

WaitLoop::~WaitLoop()
{
    if (depth_ > 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

HttpResult WaitLoop::run(HttpClient& http, const HttpRequest& request)
{
    if (quitting_)
        return endedByQuit();
    return exchange(http, request);
}

HttpResult WaitLoop::runWhileClosing(HttpClient& http, const HttpRequest& request)
{
    const bool outer = closingWait_;
    closingWait_ = quitting_;
    const HttpResult r = exchange(http, request);
    closingWait_ = outer;
    return r;
}

HttpResult WaitLoop::exchange(HttpClient& http, const HttpRequest& request)
{
    std::optional<HttpResult> result;
    QEventLoop loop;
    std::unique_ptr<HttpTransfer> transfer = http.start(request, [&](const HttpResult& r) {
        result = r;
        loop.quit();
    });
    enter();
    loop.exec();
    leave();
    if (!result) {
        // Only a quit of the whole program ends the loop without the reply.
        quitting_ = true;
        transfer.reset();   // ends the transfer at once
        return endedByQuit();
    }
    return *result;
}

void WaitLoop::delay(int msecs)
{
    if (msecs < 0)
        return;
    const qint64 start = clock_.tickMs();
    while (!quitting_) {
        const qint64 now = clock_.tickMs();
        if (now < start || now - start >= msecs)
            return;
        // Sleep in the event loop until the time is up, in slices, so that a clock moved by hand (as in
        // tests) is noticed, handling whatever events arrive meanwhile.
        QEventLoop loop;
        bool sliceOver = false;
        QTimer::singleShot(int(qMin<qint64>(msecs - (now - start), 50)), &loop, [&] {
            sliceOver = true;
            loop.quit();
        });
        loop.exec();
        if (!sliceOver)
            quitting_ = true;   // the loop was ended by a quit of the program
    }
}

void WaitLoop::enter()
{
    if (depth_++ == 0) {
        modalAtStart_ = currentModalWindow();
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
}

void WaitLoop::leave()
{
    if (--depth_ > 0)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    replayHeldInput();
    // The box link takes what it held back once the waiting handler has finished its steps.
    if (!releaseQueued_) {
        releaseQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                releaseQueued_ = false;
                if (depth_ == 0)
                    emit released();
            },
            Qt::QueuedConnection);
    }
}

bool WaitLoop::eventFilter(QObject* watched, QEvent* event)
{
    // The program is ending: no handler of a timer may start anything (or show a window again) while
    // the closing report goes out.
    if (closingWait_ && event->type() == QEvent::Timer)
        return true;
    if (!isUserAction(event->type()))
        return false;
    const bool replayed = replaying_.erase(event) > 0;
    // Input from the window system is spontaneous; what code sends itself goes through.
    if (!replayed && !event->spontaneous())
        return false;
    if (depth_ == 0)
        return false;
    // A modal window that opened during the wait (a timer's message, say) holds the wait's loop until it
    // is answered, so it must be answerable. One that was open before is the window that is waiting.
    if (QWindow* modal = currentModalWindow(); modal && modal != modalAtStart_ && belongsTo(watched, modal))
        return false;
    if (held_.size() >= size_t(kMaxHeldInput)) {
        if (!dropLogged_) {
            dropLogged_ = true;
            qDebug() << "input held back during a request: the oldest is dropped past" << kMaxHeldInput;
        }
        held_.pop_front();
    }
    held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

// Posted in their order; posted events are delivered first in, first out.
void WaitLoop::replayHeldInput()
{
    // Everything posted back earlier has been delivered (or held again) by the time a wait ends.
    replaying_.clear();
    while (!held_.empty()) {
        Held h = std::move(held_.front());
        held_.pop_front();
        if (!h.receiver)
            continue;
        replaying_.insert(h.event.get());
        QCoreApplication::postEvent(h.receiver, h.event.release());
    }
}
