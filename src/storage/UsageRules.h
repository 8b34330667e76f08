#pragma once

// The arithmetic of the day's counters, shared by the records and the usage timers.
namespace usage {

constexpr int kSecondsPerHour = 3600;
constexpr int kMinuteStep = 60;
constexpr int kDayCap = 24 * kSecondsPerHour;        // use-eye and moist-eye seconds
constexpr int kStatusCap = 8 * kSecondsPerHour;      // seconds since the last exercise
// Far beyond any count a user reaches (20 seconds each, it would take months without pause) and far
// from where one more would overflow.
constexpr int kExerciseCap = 1'000'000;

// The ball picture for the time since the last exercise: 0 fresh to 8 dry.
constexpr int ballFrameFor(int moistStatusSeconds)
{
    constexpr int from[] = {2700, 5400, 8100, 10800, 16800, 22800, 28800, 32400};
    int frame = 0;
    while (frame < 8 && moistStatusSeconds >= from[frame])
        ++frame;
    return frame;
}

// Width of an hour bar: full (100 pixels) from 14 hours on.
constexpr int barWidth(int hours)
{
    const int w = int(hours * 7.692);
    return w > 100 ? 100 : w;
}

}  // namespace usage
