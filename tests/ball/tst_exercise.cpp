/*
 * Drives the 20-second exercise by calling the ball's own handlers: Image1DblClick starts it,
 * FloatAnimation1Process feeds it a position in seconds, and FloatAnimation1Finish or
 * scroll_img1DblClick ends it. Time comes from a fake clock, so most tests jump ahead instead of
 * waiting, while two let the real animation run. Box commands and service requests land in one
 * timeline, which lets a test check their order against each other.
 */
#include "tst_ball.h"

#include "ball/TMain.h"
#include "device/BoxLink.h"
#include "FakePorts.h"
#include "HeldBox.h"
#include "RecordingService.h"
#include "storage/Records.h"
#include "storage/UsageAccounting.h"
#include "TestContext.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {
// The order of the members matters: the ball is declared last and so destroyed first, while the
// context, service and timeline it works with still exist.
struct Exercise {
    TestContext t;
    RecordingService service;
    QStringList timeline;
    std::unique_ptr<TMain> ball;

    // The service goes into the context before the ball is built from it. Timer9Timer is called by
    // hand, so no test has to wait for that timer. The serial number is enough for an exercise to
    // start; without holdBox no box is held.
    Exercise()
    {
        t.ctx.service = &service;
        service.log = &timeline;
        ball = std::make_unique<TMain>(t.ctx);
        ball->Timer9Timer();
        t.state.DeviceSerial = "RV0001";
    }
    // A box that is really held, so that commands go out; the timeline gets each command it receives.
    void holdBox()
    {
        // Connected before the box is held, so commands sent while connecting are logged too; the
        // clear below drops them and a test starts with an empty timeline.
        QObject::connect(&t.hid, &BoxSimulator::commandReceived, [this](int, const QString& c) { timeline << "box " + c; });
        ::holdBox(t, *ball);
        timeline.clear();
    }
    // Lets a test write e-> for the ball's members and e. for the fixture's own.
    TMain* operator->() { return ball.get(); }
};
}

void ExerciseTest::withoutABoxOnlyTheBubbleShows()
{
    Exercise e;
    e.t.state.DeviceSerial.clear();
    e.t.state.MoistStatusSeconds = 4000;
    bool shownDuringWait = false;
    // Image1DblClick does not return until the bubble's wait is over, so the check has to run from
    // the event loop inside that call. Advancing the fake clock by 3000 ms then ends the wait. If
    // the handler never ran the event loop, shownDuringWait would stay false.
    QTimer::singleShot(0, [&] {
        shownDuringWait = !e->Mess->isHidden() && e->Mess1->text() == "“快速健眼”" && e->Mess2->text() == "请连接设备后使用";
        e.t.clock.advanceMs(3000);
    });
    e->Image1DblClick();
    QVERIFY(shownDuringWait);
    QVERIFY(e->Mess->isHidden());
    QVERIFY(!e->exerciseRunning());
    QVERIFY(e->scroll_img1->isHidden());
    QCOMPARE(e.t.state.MoistStatusSeconds, 4000);
    QVERIFY(e.service.requests.isEmpty());
}

void ExerciseTest::completedExerciseResetsCountersAndReports_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("logged out") << "";
    QTest::newRow("logged in") << "42";
}

void ExerciseTest::completedExerciseResetsCountersAndReports()
{
    QFETCH(QString, user);
    Exercise e;
    e.t.state.UserId = user;
    e.t.state.MoistStatusSeconds = 20000;
    // The frame comes back as level/5 in the report although it is 0 afterwards, so the report
    // must use the value from before the reset.
    e.t.state.BallFrame = 5;
    e.t.state.FiveHourNotice = 2;
    e.t.state.ExerciseCount = 3;
    e->Image1DblClick();
    QVERIFY(e->exerciseRunning());
    QVERIFY(e->Image1->isHidden() && e->Ch->isHidden() && e->Eh->isHidden());
    QVERIFY(!e->Process->isHidden());
    QCOMPARE(e->Process->text(), QStringLiteral("20 s"));
    QVERIFY(!e->usage->Timer6->isActive());
    // The first animation step, not the double click, is what the test relies on to set the start
    // time.
    e->FloatAnimation1Process(0.0);
    const QString started = e.t.state.ExerciseStartTime;
    QVERIFY(!started.isEmpty());
    e.t.clock.advanceMs(20500);
    e->FloatAnimation1Finish();

    QVERIFY(!e->exerciseRunning());
    QVERIFY(!e->Image1->isHidden() && !e->Ch->isHidden());
    QVERIFY(e->Process->isHidden() && e->scroll_img1->isHidden());
    QCOMPARE(e.t.state.MoistStatusSeconds, 0);
    QCOMPARE(e.t.state.BallFrame, 0);
    QCOMPARE(e.t.state.FiveHourNotice, 0);
    QCOMPARE(e.t.state.ExerciseCount, 4);
    QVERIFY(e->usage->Timer6->isActive());
    if (user.isEmpty()) {
        QVERIFY(e.service.requests.isEmpty());
    } else {
        // The new count goes up with the usage figures, then the exercise itself is reported.
        const qint64 end = started.toLongLong() + 20;
        QCOMPARE(e.service.requests.size(), 2);
        QVERIFY(e.service.requests.at(0).startsWith("light/updateTime/user_id/42/"));
        QVERIFY(e.service.requests.at(0).contains("/health_eye_count/4/"));
        QCOMPARE(e.service.requests.at(1), QStringLiteral("message/getMoistList/user_id/42/start_time/%1/end_time/%2/is_use/1/level/5")
                                               .arg(started).arg(end));
    }
}

void ExerciseTest::stopAfterFiveSecondsReportsThenStops()
{
    Exercise e;
    e.holdBox();
    e.t.state.UserId = "42";
    e.t.state.MoistStatusSeconds = 9000;
    e.t.state.BallFrame = 3;
    e.t.state.ExerciseCount = 1;
    e->Image1DblClick();
    e->FloatAnimation1Process(0.0);
    e.t.clock.advanceMs(5000);
    e->FloatAnimation1Process(5.0);
    e->scroll_img1DblClick();

    // Usage uploads may fall between the lines of interest, so they are taken out before counting.
    // What remains is start command, report, stop command, in that order.
    e.timeline.removeIf([](const QString& line) { return line.startsWith("service light/updateTime/"); });
    QVERIFY2(e.timeline.size() == 3, qPrintable(e.timeline.join("\n")));
    QCOMPARE(e.timeline.at(0), "box " + TMain::kExerciseStart);
    QVERIFY2(e.timeline.at(1).startsWith("service message/getMoistList/user_id/42/") &&
                 e.timeline.at(1).endsWith("/is_use/0/level/3"),
             qPrintable(e.timeline.at(1)));
    QCOMPARE(e.timeline.at(2), "box " + TMain::kExerciseStop);
    // Unlike a completed exercise, a stopped one leaves the counters alone and reports is_use/0.
    QCOMPARE(e.t.state.MoistStatusSeconds, 9000);
    QCOMPARE(e.t.state.BallFrame, 3);
    QCOMPARE(e.t.state.ExerciseCount, 1);
    QVERIFY(!e->exerciseRunning());
}

void ExerciseTest::stopWithinHalfASecondSendsOnlyTheStop()
{
    Exercise e;
    e.holdBox();
    e->Image1DblClick();
    QTest::qWait(100);   // the real animation is still in its half-second pause
    // The stop goes out although no start was sent before it. The two waits add up to 700 ms,
    // longer than the pause, so a start that was still pending would show up.
    e->scroll_img1DblClick();
    QCOMPARE(e.timeline, QStringList{"box " + TMain::kExerciseStop});
    QTest::qWait(600);   // and nothing starts later
    QCOMPARE(e.timeline, QStringList{"box " + TMain::kExerciseStop});
}

void ExerciseTest::twoEndsInOneSecondMakeOneReport()
{
    Exercise e;
    e.t.state.UserId = "42";
    // The fake clock is not moved between the rounds, so both ends fall in the same second and
    // only the first may be reported.
    for (int i = 0; i < 2; ++i) {
        e->Image1DblClick();
        e->FloatAnimation1Process(0.0);
        e->scroll_img1DblClick();
    }
    const QStringList reports = e.service.requests.filter("message/getMoistList/");
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports.first().contains("/is_use/0/"));
}

void ExerciseTest::countdownRunsFromTwentyToOne()
{
    Exercise e;
    e->Image1DblClick();
    // The caption is 20 less the whole seconds passed, but at least 1: 1.5 gives 20 - 1 = 19, 10.2
    // gives 10, and 20.0 would give 0 but stays at "1 s".
    const QList<QPair<double, QString>> steps{{0.0, "20 s"}, {0.99, "20 s"}, {1.5, "19 s"}, {10.2, "10 s"},
                                              {19.5, "1 s"}, {20.0, "1 s"}};
    for (const auto& [t, text] : steps) {
        e->FloatAnimation1Process(t);
        QCOMPARE(e->Process->text(), text);
    }
    QVERIFY(!e.t.state.ExerciseStartTime.isEmpty());
}

void ExerciseTest::startClosesTheMainWindowWhileItAsksForALogin_data()
{
    QTest::addColumn<bool>("loginButtonShown");
    QTest::newRow("login button shown") << true;
    QTest::newRow("logged in") << false;
}

void ExerciseTest::startClosesTheMainWindowWhileItAsksForALogin()
{
    QFETCH(bool, loginButtonShown);
    Exercise e;
    FakeMainWindow main;
    main.loginVisible = loginButtonShown;
    e.t.windows.main = &main;
    e->Image1DblClick();
    QVERIFY(e->exerciseRunning());
    // The exercise starts in both rows; only a visible login button makes it close the main
    // window, and then just once.
    QCOMPARE(main.calls.count("closeWindow"), loginButtonShown ? 1 : 0);
    e->scroll_img1DblClick();
}

void ExerciseTest::realAnimationStartsTheBoxAfterHalfASecond()
{
    Exercise e;
    e.holdBox();
    e->Image1DblClick();
    // Halfway through the pause nothing may have reached the box. The fake clock stands still in
    // this test, so the caption's later step to "19 s" comes from the animation's real time.
    QTest::qWait(250);
    QVERIFY(e.timeline.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(e.timeline, QStringList{"box " + TMain::kExerciseStart}, 2000);
    QCOMPARE(e->Process->text(), QStringLiteral("20 s"));
    QTRY_COMPARE_WITH_TIMEOUT(e->Process->text(), QStringLiteral("19 s"), 3000);
    e->scroll_img1DblClick();
}

void ExerciseTest::endUnderThePointerWidensWithoutTheBallHours_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("completed") << false;
    QTest::newRow("stopped") << true;
}

// The double click comes from the strip; the pointer stays there for the whole exercise.
void ExerciseTest::endUnderThePointerWidensWithoutTheBallHours()
{
    QFETCH(bool, stopped);
    Exercise e;
    e->Image1MouseEnter();
    // No leave event is sent in this test, so the return to the small ball checked below must come
    // from the end of the exercise itself.
    QVERIFY(e.t.state.BallExpanded);
    e->Image1DblClick();
    e->FloatAnimation1Process(0.0);
    if (stopped)
        e->scroll_img1DblClick();
    else
        e->FloatAnimation1Finish();

    // The ball comes back as a ball with its hours ...
    QVERIFY(!e.t.state.BallExpanded);
    QCOMPARE(e->Image1->size(), QSize(93, 79));
    QVERIFY(!e->Logo_Layout->isHidden());
    QVERIFY(e->Popup_Layout->isHidden());

    // ... and the pointer, still on it, widens it into a strip without them, also after a refresh.
    e->Image1MouseEnter();
    QCOMPARE(e->Image1->size(), QSize(265, 79));
    QVERIFY(!e->Popup_Layout->isHidden());
    QVERIFY(e->Logo_Layout->isHidden());
    e->usage->RefreshUsage();
    QVERIFY(e->Logo_Layout->isHidden());
}
