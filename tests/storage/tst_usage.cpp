#include "tst_storage.h"

#include "ball/UsageUpload.h"
#include "RecordingService.h"
#include "storage/UsageAccounting.h"
#include "storage/UsageHost.h"
#include "TestContext.h"

#include <QTest>
#include <QTimer>

namespace {

class RecordingHost : public UsageHost, public UsageUploadHost {
public:
    void showUsageFigures(int w, int e, const QString& wh, const QString& eh) override
    {
        workBar = w;
        eyeBar = e;
        workHours = wh;
        eyeHours = eh;
    }
    void refreshBall() override { ++refreshes; }
    void Save_ini() override { ++saves; }
    void raiseNotice() override { ++notices; }
    void usageRefreshed() override { upload->uploadUsage(); }
    void eyeini() override { ++eyeinis; }
    void MESSAGEThread() override { ++listReloads; }

    int workBar = -1, eyeBar = -1;
    QString workHours, eyeHours;
    int refreshes = 0, saves = 0, notices = 0, eyeinis = 0, listReloads = 0;
    UsageUpload* upload = nullptr;
};

// The usage timers and the upload as the ball window holds them, with a service that records what it
// is asked.
struct UsageFixture {
    UsageFixture()
    {
        t.ctx.service = &service;
        host.upload = &upload;
    }

    TestContext t;
    AppState& state = t.state;
    RecordingService service;
    RecordingHost host;
    QObject ball;
    UsageAccounting usage{t.ctx, host, &ball};
    UsageUpload upload{t.ctx, host, &ball};

    // One activity check, 5 seconds after the previous one.
    void check()
    {
        t.clock.advanceMs(5000);
        usage.Timer13Timer();
    }
};

const QString kUploaded = QStringLiteral(
    R"({"error_code":0,"msg":"ok","data":{"use_eye_time":"7","moist_eye_time":3,"health_eye_count":"2"}})");

}  // namespace

void UsageTest::timersBelongToTheBall()
{
    UsageFixture f;
    const QList<QPair<QString, int>> timers{
        {"Timer4", 60000}, {"Timer5", 60000}, {"Timer6", 60000}, {"Timer10", 3600000}, {"Timer13", 5000}};
    for (const auto& [name, interval] : timers) {
        auto* timer = f.ball.findChild<QTimer*>(name);
        QVERIFY2(timer, qPrintable(name));
        QCOMPARE(timer->interval(), interval);
        QVERIFY(!timer->isSingleShot());
        QVERIFY(!timer->isActive());   // the ball switches each on where its rules say
    }
}

void UsageTest::hourChangeIsShownAndUploaded()
{
    UsageFixture f;
    f.state.UserId = "42";
    f.service.replies["light/updateTime/"] = kUploaded;
    f.usage.Timer4->start();

    // The 59th minute: still "0h", nothing to tell the service.
    f.state.UseEyeSeconds = 58 * 60;
    f.usage.Timer4Timer();
    QCOMPARE(f.host.workHours, QStringLiteral("0h"));
    QVERIFY(f.service.requests.isEmpty());
    QCOMPARE(f.host.saves, 1);       // saved every minute while work is counted
    QCOMPARE(f.host.refreshes, 1);

    // The 60th: "1h", uploaded, and the service's figures go to the account page.
    f.usage.Timer4Timer();
    QCOMPARE(f.state.UseEyeSeconds, 3600);
    QCOMPARE(f.host.workHours, QStringLiteral("1h"));
    QCOMPARE(f.service.requests,
             QStringList{"light/updateTime/user_id/42/use_eye_time/1/moist_eye_time/0/health_eye_count/0/moist_status_time/0"});
    QCOMPARE(f.state.LastReply, kUploaded);
    QCOMPARE(f.state.UseEyeTime, 7);
    QCOMPARE(f.state.MoistEyeTime, 3);
    QCOMPARE(f.state.HealthEyeCount, 2);
    QCOMPARE(f.host.eyeinis, 1);

    // A refused upload changes nothing and is not tried again until the figures change.
    f.service.replies["light/updateTime/"] =
        R"({"error_code":1,"msg":"no","data":{"use_eye_time":"9","moist_eye_time":"9","health_eye_count":"9"}})";
    f.state.UseEyeSeconds = 2 * 3600 - 60;
    f.usage.Timer4Timer();
    f.usage.Timer4Timer();
    QCOMPARE(f.service.requests.size(), 2);
    QCOMPARE(f.state.UseEyeTime, 7);
    QCOMPARE(f.host.eyeinis, 1);

    // Work stops counting at 24 hours.
    f.state.UseEyeSeconds = 86400 - 30;
    f.usage.Timer4Timer();
    QCOMPARE(f.state.UseEyeSeconds, 86400);
    QCOMPARE(f.host.workHours, QStringLiteral("24h"));

    // Without work being counted, a refresh does not save.
    f.usage.Timer4->stop();
    f.usage.RefreshUsage();
    QCOMPARE(f.host.saves, 5);
}

void UsageTest::barsFillAtFourteenHours_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("width");
    QTest::newRow("0 h") << 0 << 0;
    QTest::newRow("1 h") << 1 << 7;
    QTest::newRow("13 h") << 13 << 99;
    QTest::newRow("14 h") << 14 << 100;
    QTest::newRow("24 h") << 24 << 100;
}

void UsageTest::barsFillAtFourteenHours()
{
    QFETCH(int, hours);
    QFETCH(int, width);
    UsageFixture f;
    // A few minutes past the hour still shows the whole hour.
    f.state.UseEyeSeconds = hours * 3600 + 59;
    f.state.MoistEyeSeconds = hours * 3600;
    f.usage.RefreshUsage();
    QCOMPARE(f.host.workBar, width);
    QCOMPARE(f.host.eyeBar, width);
    QCOMPARE(f.host.workHours, QString::number(hours) + "h");
    QCOMPARE(f.host.eyeHours, QString::number(hours) + "h");
}

void UsageTest::ballFrameFollowsTimeSinceExercise_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("frame");
    const QList<QPair<int, int>> rows{{0, 0},     {2699, 0},  {2700, 1},  {5399, 1},  {5400, 2},
                                      {8100, 3},  {10799, 3}, {10800, 4}, {16799, 4}, {16800, 5},
                                      {22800, 6}, {28799, 6}, {28800, 7}, {32399, 7}, {32400, 8}};
    for (const auto& [seconds, frame] : rows)
        QTest::addRow("%d s", seconds) << seconds << frame;
}

void UsageTest::ballFrameFollowsTimeSinceExercise()
{
    QFETCH(int, seconds);
    QFETCH(int, frame);
    UsageFixture f;
    f.state.MoistStatusSeconds = seconds;
    f.usage.UpdateBallFrame();
    QCOMPARE(f.state.BallFrame, frame);
}

void UsageTest::idleUserStopsThenClearsCounting()
{
    UsageFixture f;
    f.usage.Timer4->start();
    f.state.UseEyeSeconds = 7200;
    f.state.MoistEyeSeconds = 3600;
    f.state.MoistStatusSeconds = 600;
    f.state.ExerciseCount = 2;
    f.t.activity.active = true;
    f.check();
    QCOMPARE(f.state.IdleTicks, 0);
    f.t.activity.active = false;

    // Eye care counts while the user was active within the last 10 minutes (120 checks).
    for (int i = 0; i < 119; ++i)
        f.check();
    f.usage.Timer5Timer();
    QCOMPARE(f.state.MoistEyeSeconds, 3660);
    f.check();
    f.usage.Timer5Timer();
    QCOMPARE(f.state.MoistEyeSeconds, 3660);

    // Work stops being counted at exactly 2 hours without activity.
    while (f.state.IdleTicks < 1439)
        f.check();
    QVERIFY(f.usage.Timer4->isActive());
    f.check();
    QVERIFY(!f.usage.Timer4->isActive());

    // A single sign of life restarts it.
    f.t.activity.active = true;
    f.check();
    f.t.activity.active = false;
    QVERIFY(f.usage.Timer4->isActive());
    QCOMPARE(f.state.IdleTicks, 0);

    // After 5 hours the time counters are cleared and saved, at every further check.
    const int savesBefore = f.host.saves;
    while (f.state.IdleTicks < 3599)
        f.check();
    QCOMPARE(f.state.UseEyeSeconds, 7200);
    f.check();
    QCOMPARE((QList<int>{f.state.UseEyeSeconds, f.state.MoistEyeSeconds, f.state.MoistStatusSeconds}), (QList<int>{0, 0, 0}));
    QCOMPARE(f.state.ExerciseCount, 2);
    QCOMPARE(f.host.workHours, QStringLiteral("0h"));
    QCOMPARE(f.host.saves, savesBefore + 1);
    f.check();
    QCOMPARE(f.host.saves, savesBefore + 2);
}

void UsageTest::activityComesFromTheSessionNotThePointer_data()
{
    QTest::addColumn<bool>("active");         // what the session says at every check
    QTest::addColumn<bool>("pointerMoves");   // where the program would see the pointer
    QTest::addColumn<bool>("counted");
    // A user who only types, or whose pointer seems frozen over native windows (XWayland).
    QTest::newRow("active, pointer still") << true << false << true;
    QTest::newRow("pointer position changing, session idle: the pointer is not asked") << false << true << false;
    QTest::newRow("nothing at all") << false << false << false;
}

void UsageTest::activityComesFromTheSessionNotThePointer()
{
    QFETCH(bool, active);
    QFETCH(bool, pointerMoves);
    QFETCH(bool, counted);
    UsageFixture f;
    f.usage.Timer4->start();
    f.t.activity.active = active;
    // Two hours and a little more of checks.
    for (int i = 0; i < 1450; ++i) {
        if (pointerMoves)
            f.t.pointer.at += QPoint(1, 0);
        f.check();
    }
    QCOMPARE(f.usage.Timer4->isActive(), counted);
    QCOMPARE(f.state.IdleTicks, counted ? 0 : 1450);
    f.usage.Timer5Timer();
    QCOMPARE(f.state.MoistEyeSeconds, counted ? 60 : 0);
}

void UsageTest::remindersComeOnceUntilTheNextExercise()
{
    UsageFixture f;
    // From a fresh exercise, minute by minute through nine hours; the tray marks each reminder shown.
    auto runNineHours = [&] {
        QList<int> raisedAt;
        for (int minute = 0; minute < 9 * 60; ++minute) {
            const int before = f.host.notices;
            f.usage.Timer6Timer();
            if (f.host.notices != before)
                raisedAt << f.state.MoistStatusSeconds;
            if (f.state.FiveHourNotice == 1)
                f.state.FiveHourNotice = 2;
            if (f.state.EightHourNotice == 1)
                f.state.EightHourNotice = 2;
        }
        return raisedAt;
    };
    QCOMPARE(runNineHours(), (QList<int>{18000, 28800}));
    QCOMPARE(f.state.MoistStatusSeconds, 28800);
    QCOMPARE(f.state.BallFrame, 7);

    // What the end of a completed exercise does.
    f.state.MoistStatusSeconds = 0;
    f.state.BallFrame = 0;
    f.state.FiveHourNotice = 0;
    f.state.EightHourNotice = 0;
    QCOMPARE(runNineHours(), (QList<int>{18000, 28800}));

    // Reminders not yet shown are not raised twice.
    f.state.MoistStatusSeconds = 18000;
    f.state.FiveHourNotice = 0;
    f.state.EightHourNotice = 0;
    f.usage.Timer6Timer();
    f.usage.Timer6Timer();
    QCOMPARE(f.host.notices, 5);
    QCOMPARE(f.state.FiveHourNotice, 1);
}

void UsageTest::sleepClearsTimeCountersButNotExercises_data()
{
    QTest::addColumn<int>("gapSeconds");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("5 h") << 5 * 3600 << false;
    QTest::newRow("5 h 1 s") << 5 * 3600 + 1 << true;
    QTest::newRow("6 h") << 6 * 3600 << true;
}

void UsageTest::sleepClearsTimeCountersButNotExercises()
{
    QFETCH(int, gapSeconds);
    QFETCH(bool, cleared);
    UsageFixture f;
    f.state.UseEyeSeconds = 7200;
    f.state.MoistEyeSeconds = 3600;
    f.state.MoistStatusSeconds = 9000;
    f.state.ExerciseCount = 3;
    f.usage.Timer13Timer();

    f.t.clock.advanceMs(qint64(gapSeconds) * 1000);
    f.usage.Timer13Timer();

    const QList<int> counters{f.state.UseEyeSeconds, f.state.MoistEyeSeconds, f.state.MoistStatusSeconds};
    QCOMPARE(counters, (cleared ? QList<int>{0, 0, 0} : QList<int>{7200, 3600, 9000}));
    QCOMPARE(f.state.ExerciseCount, 3);
    QCOMPARE(f.host.saves > 0, cleared);
    if (cleared) {
        QCOMPARE(f.state.BallFrame, 0);
        QCOMPARE(f.host.workHours, QStringLiteral("0h"));
    }
}

void UsageTest::changesWhileLoggedOutAreNotSentLater()
{
    UsageFixture f;
    f.state.UseEyeSeconds = 3600;
    f.usage.RefreshUsage();
    QVERIFY(f.service.requests.isEmpty());

    f.state.UserId = "42";
    f.usage.RefreshUsage();
    QVERIFY(f.service.requests.isEmpty());

    f.state.ExerciseCount = 1;
    f.state.MoistStatusSeconds = 120;
    f.usage.RefreshUsage();
    QCOMPARE(f.service.requests,
             QStringList{"light/updateTime/user_id/42/use_eye_time/1/moist_eye_time/0/health_eye_count/1/moist_status_time/120"});
}

void UsageTest::hourlyModeReport()
{
    UsageFixture f;
    f.state.ModeIndex = "5";
    f.upload.Timer10Timer();   // logged out: nothing
    QVERIFY(f.service.requests.isEmpty());
    QCOMPARE(f.state.ModeHourCount, 0);

    f.state.UserId = "42";
    f.upload.Timer10Timer();
    f.state.ModeIndex = "10";   // a new mode does not start the count again
    f.upload.Timer10Timer();
    QCOMPARE(f.service.requests, (QStringList{"light/updateModeTime/user_id/42/mode_id/5/time/1",
                                              "light/updateModeTime/user_id/42/mode_id/10/time/2"}));
    QCOMPARE(f.host.listReloads, 2);
    QVERIFY(!f.state.LastReply.isEmpty());

    f.state.ModeIndex.clear();
    f.upload.Timer10Timer();
    QCOMPARE(f.service.requests.size(), 2);
}
