#pragma once

#include <QtGlobal>
#include <limits>

// Readings of the session's idle time (how long ago its last input was) turned into "the user did
// something since the previous check". Times are the caller's monotonic milliseconds.
//
// A reading may arrive after the check it was asked for (an answer over the bus): each check then
// looks at the readings that have come in since the previous one, so activity is seen one check late
// but never lost or counted twice.
class IdleReadings {
public:
    explicit IdleReadings(qint64 startMs) : readAt_(startMs), checkedUpTo_(startMs) {}

    void add(qint64 atMs, qint64 idleMs)
    {
        lastInput_ = qMax(lastInput_, atMs - qMax<qint64>(idleMs, 0));
        readAt_ = qMax(readAt_, atMs);
    }

    // Input newer than what the previous check covered.
    bool takeActivity()
    {
        const bool active = lastInput_ > checkedUpTo_;
        checkedUpTo_ = readAt_;
        return active;
    }

private:
    qint64 lastInput_ = std::numeric_limits<qint64>::min();
    qint64 readAt_;
    qint64 checkedUpTo_;
};
