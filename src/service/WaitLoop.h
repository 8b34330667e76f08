#pragma once

#include "platform/HttpClient.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <unordered_set>

class Clock;
class QEvent;
class QWindow;

// How the user-interface thread waits. A handler that asks the service still takes its steps in order,
// but while it waits for a reply the transfer runs on a worker thread and this thread turns a local
// event loop: windows repaint, hover effects and timers go on, the window manager's pings are answered.
// Clicks, key presses and wheel turns made meanwhile are held back and delivered, in their order, once
// the outermost wait is over, so no handler starts in the middle of another one's steps. Box reports
// are held back the same way by the box link (see `waiting` and `released`).
//
// A quit of the program (menu exit, SIGTERM, session end) ends every wait at once; from then on
// requests fail at once and pauses return at once.
class WaitLoop : public QObject {
    Q_OBJECT
public:
    explicit WaitLoop(Clock& clock, QObject* parent = nullptr);
    ~WaitLoop() override;

    // Runs the exchange and waits for its end. A quit during the wait cancels the transfer and gives
    // a failed result.
    HttpResult run(HttpClient& http, const HttpRequest& request);

    // Waits `msecs` milliseconds by the clock while dispatching events; returns at once for a negative
    // value and once the program is quitting.
    void delay(int msecs);

    // A request is being waited for (at any depth).
    bool waiting() const { return depth_ > 0; }
    bool quitting() const { return quitting_; }

    static constexpr int kMaxHeldInput = 500;

signals:
    // The outermost wait has ended; emitted from the event loop, after the waiting handler has gone on.
    void released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();
    void leave();
    void replayHeldInput();

    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    Clock& clock_;
    int depth_ = 0;
    bool quitting_ = false;
    bool releaseQueued_ = false;
    bool dropLogged_ = false;
    QPointer<QWindow> modalAtStart_;                 // the modal window when the outermost wait began
    std::deque<Held> held_;
    std::unordered_set<const QEvent*> replaying_;   // held input posted back, not yet delivered
};
