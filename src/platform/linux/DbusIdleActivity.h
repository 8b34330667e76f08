#pragma once

#include "platform/linux/IdleReadings.h"
#include "platform/PointerActivity.h"
#include "platform/UserActivity.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <optional>

class Clock;
class QDBusPendingCallWatcher;

// Activity from the desktop's idle monitor over D-Bus, for a program that runs through XWayland: there
// the X server sees only the input that reaches X windows. GNOME's idle monitor is asked first, then
// the screensaver service's session idle time; where neither answers, the pointer stands in.
//
// No check waits for the bus: each one sends an asynchronous call and uses the answers that came in
// since the previous check. Connecting to the bus does wait, so the program hands in how to reach it
// and connects when told (connectToSession); the pointer stands in until the first answer.
class DbusIdleActivity : public QObject, public UserActivity {
    Q_OBJECT
public:
    // Over a bus already connected: the first call goes out at once.
    DbusIdleActivity(const QDBusConnection& bus, const Clock& clock, const Pointer& pointer, QObject* parent = nullptr);
    // Over the bus `connect` returns, called by connectToSession() and not before.
    DbusIdleActivity(std::function<QDBusConnection()> connect, const Clock& clock, const Pointer& pointer,
                     QObject* parent = nullptr);

    bool activeSinceLastCheck() override;
    void connectToSession() override;

    // The service the idle time comes from, "pointer" where none exists, empty while none has
    // answered yet (the pointer stands in meanwhile).
    QString source() const;
    int answers() const { return answers_; }

    static constexpr int kAnswerWithinMs = 4000;   // shorter than the time between two checks

private:
    void useBus(const QDBusConnection& bus);
    void ask();
    void answered(QDBusPendingCallWatcher* call);
    qint64 idleMs(qulonglong value, qint64 now);

    std::function<QDBusConnection()> connect_;   // how to reach the bus, until it is reached
    std::optional<QDBusConnection> bus_;
    const Clock& clock_;
    PointerActivity pointer_;
    IdleReadings readings_;
    size_t monitor_ = 0;        // the one being asked; past the last: none exists
    bool answered_ = false;     // the current one has answered at least once
    bool asking_ = false;       // a call is on its way
    int answers_ = 0;
    bool inMilliseconds_ = false;
    std::optional<QPair<qint64, qint64>> lastSeconds_;   // the previous answer in seconds and when it came
};
