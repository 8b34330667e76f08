#include "platform/linux/SystemClock.h"

#include <time.h>

namespace {
qint64 clockMs(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
}

SystemClock::SystemClock() = default;

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::tickMs() const { return clockMs(CLOCK_MONOTONIC); }

// CLOCK_BOOTTIME keeps counting while the machine sleeps, like the up-time the records compare with.
qint64 SystemClock::uptimeMs() const { return clockMs(CLOCK_BOOTTIME); }
