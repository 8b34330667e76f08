#pragma once

// Stand-ins for the platform, for tests: time that moves only when told, a settings store in memory,
// a screen of any size and dpi, a pointer put anywhere, a user active or not, a shell that records
// what it was asked.

#include "platform/Clock.h"
#include "platform/HotKey.h"
#include "platform/Notifier.h"
#include "platform/Pointer.h"
#include "platform/ScreenInfo.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/UserActivity.h"

#include <QMap>
#include <QStringList>

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)))
        : now_(start) {}

    QDateTime now() const override { return now_; }
    qint64 tickMs() const override { return tick_; }
    qint64 uptimeMs() const override { return uptime_; }

    // Moves the local time, the tick count and the up-time together.
    void advanceMs(qint64 ms)
    {
        now_ = now_.addMSecs(ms);
        tick_ += ms;
        uptime_ += ms;
    }
    void setNow(const QDateTime& t) { now_ = t; }
    void setUptimeMs(qint64 ms) { uptime_ = ms; }
    void setTickMs(qint64 ms) { tick_ = ms; }

private:
    QDateTime now_;
    qint64 tick_ = 1'000'000;
    qint64 uptime_ = 3'600'000;
};

class FakeSettingsStore : public SettingsStore {
public:
    QString value(const QString& name) const override { return values.value(name); }
    bool setValues(const Values& v) override
    {
        if (failWrites)
            return false;
        for (const auto& [name, text] : v)
            values[name] = text;
        ++writes;
        return true;
    }

    QMap<QString, QString> values;
    int writes = 0;
    bool failWrites = false;
};

class FakeScreen : public ScreenInfo {
public:
    QSize size() const override { return screenSize; }
    double logicalDpiX() const override { return dpi; }
    int taskbarHeight() const override { return taskbar; }

    QSize screenSize{1920, 1080};
    double dpi = 96;
    int taskbar = 40;
};

class FakePointer : public Pointer {
public:
    QPoint pos() const override { return at; }
    QPoint at{100, 100};
};

// The user at the desk, or not, as a test says.
class FakeUserActivity : public UserActivity {
public:
    bool activeSinceLastCheck() override { return active; }
    bool active = false;
};

class FakeShell : public Shell {
public:
    bool openUrl(const QString& address) override
    {
        opened.append(address);
        return true;
    }
    QString documentsFolder() const override { return documents; }
    QString desktopFolder() const override { return desktop; }
    bool writeDesktopLauncher(const Launcher& l) override
    {
        launchers.append(l.target);
        return true;
    }
    bool setAutostart(const QString& name, const QString& programPath) override
    {
        if (autostartFails)
            return false;
        autostart[name] = programPath;
        return true;
    }

    QString documents;
    QString desktop;
    QStringList opened;
    QStringList launchers;             // target of every launcher written
    QMap<QString, QString> autostart;  // last path per entry; empty = removed
    bool autostartFails = false;       // the entry cannot be written or removed
};

// The notification area: there (or not), recording the icon and every balloon; a test clicks it by
// emitting its signals.
class FakeNotifier : public Notifier {
public:
    bool available() const override { return present; }
    void showIcon(const QIcon& i, const QString& h) override
    {
        iconShown = !i.isNull();
        hint = h;
    }
    void hideIcon() override { iconShown = false; }
    void showBalloon(const QString& title, const QString& text, Kind kind, int msecs) override
    {
        balloons << QStringLiteral("%1|%2|%3|%4").arg(title, text, kind == Kind::Warning ? "warning" : "information").arg(msecs);
    }

    bool present = true;
    bool iconShown = false;
    QString hint;
    QStringList balloons;   // "title|text|kind|msecs"
};

// A keyboard whose key presses a test makes.
class FakeHotKey : public HotKey {
public:
    static constexpr quint32 kCtrl = 37;   // the left Ctrl key's code on a usual keyboard
    void press()
    {
        keyPressed(kCtrl, true);
        keyReleased(kCtrl, true);
    }
};
