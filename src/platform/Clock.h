#pragma once

#include <QDateTime>

// Time as the program reads it. Every time-dependent rule goes through this, so tests can move time.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;     // local date and time
    virtual qint64 tickMs() const = 0;     // millisecond tick count; only differences mean anything
    virtual qint64 uptimeMs() const = 0;   // time since the system started, sleep included

    // Seconds since 1970 of the local wall time read as if it were UTC.
    qint64 localUnixSeconds() const
    {
        const QDateTime t = now();
        return t.toSecsSinceEpoch() + t.offsetFromUtc();
    }
};
