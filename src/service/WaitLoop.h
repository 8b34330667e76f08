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
// requests fail at once and pauses return at once. A wait means that code further up the stack is
// still running, so nothing frees a window while one is open: the quit unwinds the waits first, and
// a handler checks after each wait that it may go on (WaitGuard).
//
// It works without a GUI application too (tools that make a QCoreApplication).
class WaitLoop : public QObject {
    Q_OBJECT
public:
    explicit WaitLoop(Clock& clock, QObject* parent = nullptr);
    ~WaitLoop() override;

    // Runs the exchange and waits for its end. A quit during the wait cancels the transfer and gives
    // a failed result.
    HttpResult run(HttpClient& http, const HttpRequest& request);
    // The same for the report sent while the program closes: it still goes out once the main loop has
    // ended after a quit, within its own limit. Meanwhile no timer runs: nothing else starts.
    HttpResult runWhileClosing(HttpClient& http, const HttpRequest& request);

    // Waits `msecs` milliseconds by the clock while dispatching events; returns at once for a negative
    // value and once the program is quitting.
    void delay(int msecs);

    // A request is being waited for (at any depth).
    bool waiting() const { return depth_ > 0; }
    bool quitting() const { return quitting_; }

    // Ends the program, from wherever it is asked for: quitRequested goes out first, then every wait
    // and pause here and every other event loop (a modal box's, a menu's) returns at once, and the
    // main loop ends as soon as the handlers on the stack have returned. What follows the main loop
    // (the closing steps) may free the windows. Later calls do nothing.
    void quit();

    static constexpr int kMaxHeldInput = 500;

signals:
    // The outermost wait has ended; emitted from the event loop, after the waiting handler has gone on.
    void released();
    // A quit has begun; emitted before any wait ends.
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HttpResult exchange(HttpClient& http, const HttpRequest& request);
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
    bool quitSignalled_ = false;
    bool exitAsked_ = false;     // the main loop has been told to end (or has ended)
    bool closingWait_ = false;   // the closing report is being waited for: timers are held off
    bool releaseQueued_ = false;
    bool dropLogged_ = false;
    QPointer<QWindow> modalAtStart_;                 // the modal window when the outermost wait began
    std::deque<Held> held_;
    std::unordered_set<const QEvent*> replaying_;   // held input posted back, not yet delivered
};

// Taken by a handler before it waits (a request, a pause, a message box): afterwards, lost() tells
// whether the handler must stop there, because its window was freed meanwhile or the program is
// quitting.
class WaitGuard {
public:
    WaitGuard(const WaitLoop& waits, QObject* window) : waits_(waits), window_(window) {}
    bool lost() const { return !window_ || waits_.quitting(); }

private:
    const WaitLoop& waits_;
    QPointer<QObject> window_;
};
