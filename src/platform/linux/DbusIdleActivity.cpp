/*
 * Tells user activity from a desktop idle monitor without blocking. Each check reports from the
 * answers gathered so far, or from the pointer until a first one arrives, and then sends the next
 * call. The reply reaches answered() through the event loop, which feeds readings_ or moves on to
 * the next entry of kMonitors. At most one call is in flight. monitor_ only moves forward, so once
 * it reaches kMonitorCount the pointer stays in charge.
 */
#include "platform/linux/DbusIdleActivity.h"

#include "platform/Clock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDebug>
#include <iterator>
#include <utility>

namespace {

struct Monitor {
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
    bool seconds;   // the answer counts seconds rather than milliseconds
};

constexpr Monitor kMonitors[] = {
    {"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor", "GetIdletime", false},
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "GetSessionIdleTime", true},
};
constexpr size_t kMonitorCount = std::size(kMonitors);

// Answers that say this desktop has no such monitor, as opposed to one that is slow or busy.
bool missing(const QString& error)
{
    // An error not listed here, such as a time-out, leaves monitor_ where it is, so the next check
    // asks the same service again.
    static const QStringList names{
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"), QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),  QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
        QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
    };
    return names.contains(error);
}

}  // namespace

DbusIdleActivity::DbusIdleActivity(const QDBusConnection& bus, const Clock& clock, const Pointer& pointer, QObject* parent)
    : QObject(parent), clock_(clock), pointer_(pointer), readings_(clock.tickMs())
{
    useBus(bus);
}

DbusIdleActivity::DbusIdleActivity(std::function<QDBusConnection()> connect, const Clock& clock, const Pointer& pointer,
                                   QObject* parent)
    : QObject(parent), connect_(std::move(connect)), clock_(clock), pointer_(pointer), readings_(clock.tickMs())
{
}

void DbusIdleActivity::connectToSession()
{
    if (bus_ || !connect_)
        return;
    // Emptied before it is called, so the bus is connected to at most once.
    const auto connect = std::exchange(connect_, nullptr);
    useBus(connect());
}

void DbusIdleActivity::useBus(const QDBusConnection& bus)
{
    bus_ = bus;
    if (!bus_->isConnected()) {
        qInfo() << "activity: no session bus; the pointer position stands in for the idle time";
        // Past the last entry ask() sends nothing and answered_ stays false, which leaves every
        // check to the pointer.
        monitor_ = kMonitorCount;
    }
    ask();
}

QString DbusIdleActivity::source() const
{
    if (bus_ && monitor_ >= kMonitorCount)
        return QStringLiteral("pointer");
    return answered_ ? QString::fromLatin1(kMonitors[monitor_].service) : QString();
}

bool DbusIdleActivity::activeSinceLastCheck()
{
    const bool active = answered_ ? readings_.takeActivity() : pointer_.activeSinceLastCheck();
    ask();
    return active;
}

void DbusIdleActivity::ask()
{
    if (!bus_ || asking_ || monitor_ >= kMonitorCount)
        return;
    const Monitor& m = kMonitors[monitor_];
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(m.service), QString::fromLatin1(m.path),
                                                       QString::fromLatin1(m.interface), QString::fromLatin1(m.method));
    // Asking must not start a screensaver that is not running.
    call.setAutoStartService(false);
    asking_ = true;
    // The time limit makes an unanswered call finish with an error, so asking_ is cleared and
    // later checks can ask again.
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call, kAnswerWithinMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DbusIdleActivity::answered);
}

void DbusIdleActivity::answered(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    asking_ = false;
    const QDBusMessage reply = call->reply();
    const qint64 now = clock_.tickMs();
    bool ok = false;
    // A reply without arguments gives an invalid QVariant here, so ok stays false.
    const qulonglong value =
        reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toULongLong(&ok) : 0;
    if (ok) {
        if (!answered_)
            qInfo() << "activity: the session's idle time comes from" << kMonitors[monitor_].service;
        answered_ = true;
        ++answers_;
        readings_.add(now, idleMs(value, now));
        return;
    }
    // One that has answered before keeps its place through a bad moment (the shell restarting).
    if (answered_ || (reply.type() == QDBusMessage::ErrorMessage && !missing(reply.errorName())))
        return;
    // Reached only before the first answer, by a listed error or a reply without a usable number.
    // The next monitor is asked at once.
    ++monitor_;
    if (monitor_ >= kMonitorCount)
        qInfo() << "activity: the desktop tells no idle time; the pointer position stands in";
    ask();
}

// The screensaver interface counts seconds, but some desktops answer it in milliseconds: an idle time
// that grows faster than time itself gives them away.
qint64 DbusIdleActivity::idleMs(qulonglong value, qint64 now)
{
    // The cap also keeps v * 1000 within qint64: 2^40 * 1000 is about 1.1e15.
    const qint64 v = qint64(qMin<qulonglong>(value, qulonglong(1) << 40));   // far beyond any real idle time
    if (!kMonitors[monitor_].seconds)
        return v;
    // Answers of 5 and then 65 a minute apart grow by 60, within 60 + 2, and stay seconds. 5000
    // and then 65000 grow by 60000, so this and all later answers count as milliseconds; the first
    // was still taken as seconds. A drop after activity never trips the test.
    if (lastSeconds_ && v - lastSeconds_->first > (now - lastSeconds_->second) / 1000 + 2)
        inMilliseconds_ = true;
    lastSeconds_ = qMakePair(v, now);
    return inMilliseconds_ ? v : v * 1000;
}
