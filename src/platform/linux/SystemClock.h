/*
 * Gives wall-clock time through Qt and two millisecond counters from the kernel.
 */
#pragma once

#include "platform/Clock.h"

#include <QElapsedTimer>

class SystemClock : public Clock {
public:
    SystemClock();
    QDateTime now() const override;
    qint64 tickMs() const override;
    qint64 uptimeMs() const override;
};
