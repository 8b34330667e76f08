#include "ball/UsageUpload.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MakeTimer.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"

#include <QTimer>

UsageUpload::UsageUpload(AppContext& ctx, UsageUploadHost& host, QObject* parent)
    : QObject(parent), ctx_(ctx), st_(ctx.state), host_(host)
{
    setObjectName(QStringLiteral("UsageUpload"));
    Timer10 = makeTimer(this, "Timer10", 3600 * 1000, false, &UsageUpload::Timer10Timer);
}

// The service hears of whole hours and exercises only. A change while nobody is logged in counts as
// told and is not sent later; a failed upload waits for the next change.
void UsageUpload::uploadUsage()
{
    guarded("UsageUpload.uploadUsage", [&] {
        const AppState::UsageFigures figures{st_.ExerciseCount, st_.UseEyeHours, st_.MoistEyeHours};
        if (figures == st_.LastUploadedUsage)
            return;
        st_.LastUploadedUsage = figures;
        if (st_.UserId.isEmpty() || !ctx_.service)
            return;

        st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("light/updateTime"))
                                                     .add(QStringLiteral("user_id"), st_.UserId)
                                                     .add(QStringLiteral("use_eye_time"), st_.UseEyeHours)
                                                     .add(QStringLiteral("moist_eye_time"), st_.MoistEyeHours)
                                                     .add(QStringLiteral("health_eye_count"), st_.ExerciseCount)
                                                     .add(QStringLiteral("moist_status_time"), st_.MoistStatusSeconds));
        QStringList values;
        const QString code = json_info(st_, ctx_.windows, st_.LastReply,
                                       {QStringLiteral("use_eye_time"), QStringLiteral("moist_eye_time"),
                                        QStringLiteral("health_eye_count")},
                                       values);
        if (code != QLatin1String("0"))
            return;
        // The account page shows the three together, so they are taken together or not at all.
        bool okUse = false, okMoist = false, okCount = false;
        const int use = values.value(0).toInt(&okUse);
        const int moist = values.value(1).toInt(&okMoist);
        const int count = values.value(2).toInt(&okCount);
        if (!okUse || !okMoist || !okCount)
            return;
        st_.UseEyeTime = use;
        st_.MoistEyeTime = moist;
        st_.HealthEyeCount = count;
        host_.eyeini();
    });
}

// Every hour while a user is logged in: how long the current mode has been in use.
void UsageUpload::Timer10Timer()
{
    guarded("UsageUpload.Timer10Timer", [&] {
        if (st_.UserId.isEmpty() || st_.ModeIndex.isEmpty())
            return;
        ++st_.ModeHourCount;
        if (ctx_.service)
            st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("light/updateModeTime"))
                                                         .add(QStringLiteral("user_id"), st_.UserId)
                                                         .add(QStringLiteral("mode_id"), st_.ModeIndex)
                                                         .add(QStringLiteral("time"), st_.ModeHourCount));
        host_.MESSAGEThread();
    });
}
