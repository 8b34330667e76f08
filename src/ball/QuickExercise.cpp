/*
 * Runs a timed exercise in the ball's place. A double click on the ball swaps it for two overlaid
 * pictures and starts two fades side by side; the value changes of the first drive the countdown
 * and send the start command, and the end of its group restores the ball, updates the counters and
 * reports to the service. A double click on the pictures takes the same way out, with
 * ExerciseAborted set beforehand. The usage timer Timer6 is off from start to end.
 */
#include "ball/QuickExercise.h"

#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/Windows.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceTime.h"
#include "storage/UsageAccounting.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <cmath>

QuickExercise::QuickExercise(AppContext& ctx, TMain& ball)
    : QObject(&ball), ctx_(ctx), st_(ctx.state), ball_(ball)
{
    // The exercise pictures cross-fade: each animation waits half a second, then runs 20 s.
    auto makeFade = [this](QLabel* picture, QGraphicsOpacityEffect*& effect, QPropertyAnimation*& anim,
                           QSequentialAnimationGroup*& group, const char* name, double from, double to) {
        // The picture owns its effect, and the group takes over the animation on addAnimation, so
        // nothing here is deleted by hand.
        effect = new QGraphicsOpacityEffect(picture);
        picture->setGraphicsEffect(effect);
        anim = new QPropertyAnimation(effect, "opacity", this);
        anim->setObjectName(QString::fromLatin1(name));
        anim->setStartValue(from);
        anim->setEndValue(to);
        anim->setDuration(kSeconds * 1000);
        anim->setEasingCurve(QEasingCurve::InOutQuad);
        group = new QSequentialAnimationGroup(this);
        group->addPause(500);
        group->addAnimation(anim);
    };
    makeFade(ball.scroll_img1, fade1_, FloatAnimation1, fadeGroup1_, "FloatAnimation1", 1.0, 0.0);
    makeFade(ball.scroll_img2, fade2_, FloatAnimation2, fadeGroup2_, "FloatAnimation2", 0.0, 1.0);
    connect(FloatAnimation1, &QVariantAnimation::valueChanged, this,
            [this] { FloatAnimation1Process(FloatAnimation1->currentTime() / 1000.0); });
    // Only the first group reports the end; both have the same length, so one signal is enough.
    connect(fadeGroup1_, &QAbstractAnimation::finished, this, &QuickExercise::FloatAnimation1Finish);
}

void QuickExercise::Image1DblClick()
{
    if (running_)
        return;
    const bool done = guarded("QuickExercise.Image1DblClick", [&] {
        // Without a box nothing has been changed yet, so showing the hint for three seconds and
        // returning leaves Timer6 and the ball as they were.
        if (st_.DeviceSerial.isEmpty()) {
            ball_.Mess1->setText(QStringLiteral("“快速健眼”"));
            ball_.Mess2->setText(QStringLiteral("请连接设备后使用"));
            ball_.Mess->show();
            ball_.delay(3000);
            ball_.Mess->hide();
            return;
        }
        if (MainWindowPort* mw = ctx_.windows.mainWindow(false); mw && mw->loginButtonVisible())
            mw->closeWindow();
        st_.ExerciseAborted = false;
        ball_.usage->Timer6->stop();

        ball_.Image1->hide();
        ball_.Ch->hide();
        ball_.Eh->hide();
        // The exercise plays in the ball's place: a strip on show goes back to the ball, so that the
        // end shows a ball that the pointer can widen again, not a strip with the ball's hours on it.
        ball_.collapseStrip();
        ball_.Process->show();
        ball_.ShowCollapsedBall();

        // Copied after the strip has been collapsed, so that the fade sets out from the picture
        // the ball holds at that moment.
        ball_.scroll_img1->setPixmap(ball_.Image1->pixmap());
        ball_.scroll_img2->setPixmap(ball_.ImageList1.at(0));
        // A completed run leaves the effects at 0 and 1. The animations do not touch them during
        // the opening pause, so they are put back by hand.
        fade1_->setOpacity(1);
        fade2_->setOpacity(0);
        ball_.Process->setText(QStringLiteral("%1 s").arg(kSeconds));

        ball_.scroll_img1->hide();
        ball_.scroll_img2->hide();
        ball_.scroll_img1->show();
        ball_.scroll_img2->show();
        running_ = true;
        fadeGroup1_->start();
        fadeGroup2_->start();
        st_.ExerciseStartPending = true;
    });
    // Timer6 is normally restarted by FloatAnimation1Finish; a start that broke off may never get
    // there, so it is switched on again here.
    if (!done)
        ball_.usage->Timer6->start();
}

void QuickExercise::FloatAnimation1Process(double t)
{
    guarded("QuickExercise.FloatAnimation1Process", [&] {
        // The cap covers the first second, where the formula exceeds 20: t = 0.5 gives 20.5,
        // floored to 20, and t = 0 gives 21, cut to 20. At t = 1.2 it shows 19, and at t = 20 it
        // shows 1, so the countdown does not reach 0.
        const int countdown = qMin(kSeconds, int(std::floor(kSeconds - (t - 1))));
        ball_.Process->setText(QStringLiteral("%1 s").arg(countdown));
        // The flag lets the start command out once per exercise, at the first step after the
        // pause, and the reported start time is taken right after sending.
        if (st_.ExerciseStartPending) {
            st_.ExerciseStartPending = false;
            ball_.sendmess(kStart);
            st_.ExerciseStartTime = serviceStamp(ctx_.clock);
        }
    });
}

void QuickExercise::FloatAnimation1Finish()
{
    if (!running_)
        return;   // the end runs once per exercise
    running_ = false;
    guarded("QuickExercise.FloatAnimation1Finish", [&] {
        st_.ShortcutExercise = false;
        ball_.scroll_img1->hide();
        ball_.scroll_img2->hide();
        ball_.Process->hide();
        // After a double click the groups are still running; left alone they would go on counting
        // down and signal the end later.
        fadeGroup1_->stop();
        fadeGroup2_->stop();
        ball_.Image1->show();
        ball_.Ch->show();
        ball_.Eh->show();
        ball_.ShowCollapsedBall();

        QString isUse = QStringLiteral("0");
        // Read before the reset below, because the report carries the level from before the
        // exercise: a ball at frame 5 sends level 5 with is_use 1, though BallFrame has been set
        // to 0. A stopped exercise sends is_use 0 and leaves the counters as they are.
        const int level = st_.BallFrame;
        if (!st_.ExerciseAborted) {
            isUse = QStringLiteral("1");
            st_.MoistStatusSeconds = 0;
            st_.BallFrame = 0;
            st_.FiveHourNotice = 0;
            st_.EightHourNotice = 0;
            st_.ExerciseCount += 1;
        }
        ball_.usage->RefreshUsage();
        ball_.usage->Timer6->start();

        if (!st_.UserId.isEmpty()) {
            const QString now = serviceStamp(ctx_.clock);
            // An end stamp equal to the last one is not reported again.
            if (now != st_.ExerciseEndTime && ctx_.service) {
                st_.ExerciseEndTime = now;
                st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("message/getMoistList"))
                                                             .add(QStringLiteral("user_id"), st_.UserId)
                                                             .add(QStringLiteral("start_time"), st_.ExerciseStartTime)
                                                             .add(QStringLiteral("end_time"), st_.ExerciseEndTime)
                                                             .add(QStringLiteral("is_use"), isUse)
                                                             .add(QStringLiteral("level"), level));
            }
        }
    });
}

void QuickExercise::scroll_img1DblClick()
{
    guarded("QuickExercise.scroll_img1DblClick", [&] {
        if (!running_)
            return;
        // Must be set before the call, which reads it to decide between a completed and a stopped
        // exercise. A run that completes sends no kStop from this class.
        st_.ExerciseAborted = true;
        FloatAnimation1Finish();
        ball_.sendmess(kStop);
    });
}
