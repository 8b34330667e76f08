#include "storage/UsageAccounting.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MakeTimer.h"
#include "platform/UserActivity.h"
#include "service/ServiceTime.h"
#include "storage/UsageHost.h"
#include "storage/UsageRules.h"

#include <QTimer>

using namespace usage;

namespace {
constexpr qint64 kSleepGapSeconds = 5 * 3600;   // a longer gap between two checks: the machine slept
constexpr qint64 kIdleStopsWork = 1440;          // checks without activity: 2 hours
constexpr qint64 kIdleClears = 3600;             // 5 hours
constexpr qint64 kActiveForCare = 120;           // care counts while the user was active in the last 10 minutes
constexpr int kFiveHours = 5 * kSecondsPerHour;
}

UsageAccounting::UsageAccounting(AppContext& ctx, UsageHost& host, QObject* parent)
    : QObject(parent), ctx_(ctx), st_(ctx.state), host_(host)
{
    setObjectName(QStringLiteral("UsageAccounting"));
    Timer4 = makeTimer(this, "Timer4", 60 * 1000, false, &UsageAccounting::Timer4Timer);
    Timer5 = makeTimer(this, "Timer5", 60 * 1000, false, &UsageAccounting::Timer5Timer);
    Timer6 = makeTimer(this, "Timer6", 60 * 1000, false, &UsageAccounting::Timer6Timer);
    Timer13 = makeTimer(this, "Timer13", 5 * 1000, false, &UsageAccounting::Timer13Timer);
}

// Work at the screen: one minute more.
void UsageAccounting::Timer4Timer()
{
    guarded("UsageAccounting.Timer4Timer", [&] {
        st_.UseEyeSeconds = qMin(st_.UseEyeSeconds + kMinuteStep, kDayCap);
        RefreshUsage();
    });
}

// Eye care: runs while the box plays a programme; counts only while the user is at the screen.
void UsageAccounting::Timer5Timer()
{
    guarded("UsageAccounting.Timer5Timer", [&] {
        if (st_.IdleTicks >= kActiveForCare)
            return;
        st_.MoistEyeSeconds = qMin(st_.MoistEyeSeconds + kMinuteStep, kDayCap);
        RefreshUsage();
    });
}

// Time since the last exercise. Each reminder becomes due once; the end of an exercise sets both back.
void UsageAccounting::Timer6Timer()
{
    guarded("UsageAccounting.Timer6Timer", [&] {
        st_.MoistStatusSeconds += kMinuteStep;
        if (st_.MoistStatusSeconds >= kFiveHours && st_.MoistStatusSeconds < kStatusCap && st_.FiveHourNotice == 0) {
            st_.FiveHourNotice = 1;
            host_.raiseNotice();
        }
        if (st_.MoistStatusSeconds >= kStatusCap && st_.EightHourNotice == 0) {
            st_.EightHourNotice = 1;
            host_.raiseNotice();
        }
        st_.MoistStatusSeconds = qMin(st_.MoistStatusSeconds, kStatusCap);
        UpdateBallFrame();
        RefreshUsage();
    });
}

void UsageAccounting::clearTimeCounters()
{
    // The exercise count is the day's and survives both idleness and sleep.
    st_.UseEyeSeconds = 0;
    st_.MoistEyeSeconds = 0;
    st_.MoistStatusSeconds = 0;
}

// Every 5 seconds: a long gap since the previous check means the machine slept, and a user who does
// nothing at the desk (no key, no pointer movement) is away.
void UsageAccounting::Timer13Timer()
{
    guarded("UsageAccounting.Timer13Timer", [&] {
        const bool active = ctx_.activity.activeSinceLastCheck();

        const qint64 now = serviceSeconds(ctx_.clock);
        if (st_.LastTickStamp != 0 && now - kSleepGapSeconds > st_.LastTickStamp) {
            clearTimeCounters();
            RefreshUsage();
            host_.Save_ini();
        }
        st_.LastTickStamp = now;

        if (!active) {
            ++st_.IdleTicks;
            if (st_.IdleTicks >= kIdleStopsWork)
                Timer4->stop();
            if (st_.IdleTicks >= kIdleClears) {
                clearTimeCounters();
                RefreshUsage();
                host_.Save_ini();
            }
        } else {
            st_.IdleTicks = 0;
            if (!Timer4->isActive())
                Timer4->start();
        }
    });
}

void UsageAccounting::UpdateBallFrame()
{
    guarded("UsageAccounting.UpdateBallFrame", [&] { st_.BallFrame = ballFrameFor(st_.MoistStatusSeconds); });
}

void UsageAccounting::RefreshUsage()
{
    guarded("UsageAccounting.RefreshUsage", [&] {
        st_.UseEyeHours = st_.UseEyeSeconds / kSecondsPerHour;
        st_.MoistEyeHours = st_.MoistEyeSeconds / kSecondsPerHour;
        UpdateBallFrame();

        host_.showUsageFigures(barWidth(st_.UseEyeHours), barWidth(st_.MoistEyeHours),
                               QString::number(st_.UseEyeHours) + u'h', QString::number(st_.MoistEyeHours) + u'h');

        // While work is counted the record follows every minute, so a crash loses at most one.
        if (Timer4->isActive())
            host_.Save_ini();

        host_.refreshBall();

        host_.usageRefreshed();
    });
}
