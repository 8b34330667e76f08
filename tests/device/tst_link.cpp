/*
 * Runs the box link against a simulated box and checks what a user or the service would notice:
 * recorded host calls, the account page, service requests and the commands the box received. Each
 * test builds its own LinkFixture, so state, clock and simulator start fresh. Plugging, serial
 * request, serial reply and first status follow one another through the event loop, which is why
 * results are awaited with QTRY macros, while sendmess gives its result on return. Tests that
 * start from connectBox look only at what happens after the connection is complete.
 */
#include "tst_device.h"

#include "device/BoxProtocol.h"
#include "DeviceFixture.h"
#include "MainLoop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString kSerial = BoxSimulator::kDefaultSerial;
// At 70 characters this does not fit the 64 data bytes of one report, so sending it takes two.
const QString kExercise = QStringLiteral("SLD=7,6,010100061414000336360003141400033636000314140003,0167,01,01,01");

QString logPath(const LinkFixture& f)
{
    // The name stays the same while the test clock moves on: commands sent 61 seconds apart are
    // expected in this one file.
    return QDir(f.t.state.DataFolder).filePath(QStringLiteral("txt/090000.txt"));
}
}  // namespace

void LinkTest::connectionShowsAndReportsTheBox_data()
{
    QTest::addColumn<bool>("expanded");
    // Host calls expected, in this order, before the box is asked for its serial number.
    QTest::addColumn<QStringList>("ball");
    QTest::newRow("collapsed ball")
        << false << QStringList{"ini_Button(1)", "ShowCollapsedBall", "Logo_Layout(1)", "Popup_Layout(0)", "Logout(0)", "Timer3"};
    QTest::newRow("expanded strip") << true << QStringList{"ini_Button(1)", "ShowExpandedBall", "Timer3"};
}

void LinkTest::connectionShowsAndReportsTheBox()
{
    QFETCH(bool, expanded);
    QFETCH(QStringList, ball);
    LinkFixture f;
    AppState& st = f.t.state;
    st.BallExpanded = expanded;
    st.UserId = QStringLiteral("42");

    // What the ball shows by the time the serial number is asked for.
    QStringList shownAtRequest;
    // Starts as true so that the check for false below passes only if the handler really ran.
    bool connectNoticeAtRequest = true;
    // The copy is taken while the request arrives, so calls made later by the serial reply or the
    // first status cannot slip into it.
    QObject::connect(&f.sim, &BoxSimulator::commandReceived, [&] {
        shownAtRequest = f.host.calls;
        connectNoticeAtRequest = st.ConnectNotice;
    });

    f.sim.plug();
    QTRY_VERIFY(f.link.boxHeld());
    // 64 data bytes plus the leading report id byte.
    QCOMPARE(st.OutputReportLength, 65);
    QVERIFY(!st.DisconnectNotice);
    QCOMPARE(f.sim.commandsReceived(), QStringList{"RSN=1"});
    QCOMPARE(shownAtRequest, ball);
    // Opening the box is not enough for the notice; it is set once the serial number has arrived.
    QVERIFY(!connectNoticeAtRequest);

    // The serial number arrives: the account page shows it and the service hears of the box.
    QTRY_COMPARE(st.DeviceSerial, kSerial);
    QVERIFY(st.ConnectNotice);
    QCOMPARE(f.page("my_drive_label"), QStringLiteral("设备已连接"));
    QCOMPARE(f.page("my_drive_id"), QStringLiteral("设备编号：") + kSerial);
    QVERIFY(f.pageShows("my_drive_label") && f.pageShows("my_drive_id") && !f.pageShows("my_nologin"));
    QCOMPARE(f.service.requests, QStringList{QStringLiteral("user/userConn/user_id/42/device_code/") + kSerial});
    QCOMPARE(st.LastReply, QStringLiteral("0"));

    // Then its first status: off.
    QTRY_COMPARE(f.host.calls.mid(ball.size()), (QStringList{"Timer5(0)", "caption(选择模式启动光盒)", "Save_ini"}));
}

void LinkTest::removalClearsTheBoxAndAPlugInStartsAfresh()
{
    LinkFixture f;
    AppState& st = f.t.state;
    QVERIFY(f.connectBox());
    // Switches eye-care counting on, so that the removal has something to stop.
    f.boxSays("RBV=1,00000,30,30,0A,00");
    QVERIFY(f.host.eyeCare);
    f.host.calls.clear();

    f.sim.unplug();
    QTRY_VERIFY(!f.link.boxHeld());
    QVERIFY(st.DeviceSerial.isEmpty());
    QVERIFY(!st.ConnectNotice);
    QVERIFY(st.DisconnectNotice);
    QVERIFY(!f.host.eyeCare);
    // The order counts too: the button is reset before the ball is drawn again, and the logo
    // layout ends at 0.
    QCOMPARE(f.host.calls, (QStringList{"Timer3", "Timer5(0)", "ini_Button(0)", "ShowCollapsedBall", "Logo_Layout(1)",
                                        "Popup_Layout(0)", "Logo_Layout(0)"}));
    QCOMPARE(f.page("my_drive_id"), QStringLiteral("设备未连接"));
    QVERIFY(!f.pageShows("my_drive_label") && !f.pageShows("my_drive_id") && f.pageShows("my_nologin"));
    QVERIFY(f.service.requests.isEmpty());
    QVERIFY(!f.link.sendmess(QStringLiteral("RSN=1")));

    // Back in: a new opening, a new serial request, a new report to the service.
    f.sim.setSerial(QStringLiteral("SECOND0000000002"));
    QVERIFY(f.connectBox());
    // One opening for each plug-in; a handle kept from the first connection would leave this at 1.
    QCOMPARE(f.sim.checkOutCount(0), 2);
    QCOMPARE(f.sim.commandsReceived(), (QStringList{"RSN=1", "RSN=1"}));
    QCOMPARE(st.DeviceSerial, QStringLiteral("SECOND0000000002"));
}

void LinkTest::onlyTheBoxIdsAreTaken_data()
{
    // Devices plugged in, in this order, as vendor:product; the one the link takes (-1: none).
    QTest::addColumn<QStringList>("devices");
    // An index into the devices column, not a simulator id.
    QTest::addColumn<int>("taken");
    QTest::newRow("second product when it is alone") << QStringList{"0483:5750"} << 0;
    QTest::newRow("first product preferred") << QStringList{"0483:5750", "0483:C203"} << 1;
    // Near misses on either half: C204 has the right vendor, 0484:C203 the right product. Both
    // halves must match.
    QTest::newRow("other products and vendors never")
        << QStringList{"0483:C204", "0483:5740", "0484:C203", "046D:C52B"} << -1;
}

void LinkTest::onlyTheBoxIdsAreTaken()
{
    QFETCH(QStringList, devices);
    QFETCH(int, taken);
    LinkFixture f;
    QList<int> ids;
    for (const QString& d : devices) {
        // "0483:C203" splits into the hexadecimal numbers 0483 and C203. The serial repeats the
        // text, so the serial that comes back tells which device was opened.
        const int id = f.sim.addDevice(quint16(d.left(4).toUInt(nullptr, 16)), quint16(d.mid(5).toUInt(nullptr, 16)),
                                       QStringLiteral("BOX-%1").arg(d));
        ids << id;
    }
    // Plugged in without a wait in between, so preference decides and not arrival: in the second
    // row 5750 comes first, yet C203 is taken.
    for (int id : ids)
        f.sim.plugDevice(id);

    if (taken < 0) {
        // That nothing happens cannot be polled for, so the link gets a fixed time in which it
        // could wrongly open a device.
        QTest::qWait(100);
        QVERIFY(!f.link.boxHeld());
        QVERIFY(f.host.calls.isEmpty());
    } else {
        QTRY_COMPARE(f.t.state.DeviceSerial, QStringLiteral("BOX-%1").arg(devices[taken]));
    }
    // The devices passed over must not even have been opened and closed again.
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(f.sim.checkOutCount(ids[i]), i == taken ? 1 : 0);
}

void LinkTest::otherDevicesLeaveTheHeldBoxAlone()
{
    LinkFixture f;
    AppState& st = f.t.state;
    QVERIFY(f.connectBox());
    const int mouse = f.sim.addDevice(0x046D, 0xC52B);
    const int second = f.sim.addDevice(0x0483, 0x5750, QStringLiteral("SECOND"));

    // A foreign device and a second box come and go: nothing happens.
    f.sim.plugDevice(mouse);
    f.sim.plugDevice(second);
    QTest::qWait(50);
    f.sim.unplugDevice(mouse);
    QTest::qWait(50);
    QVERIFY(f.host.calls.isEmpty());
    QCOMPARE(st.DeviceSerial, kSerial);
    QVERIFY(st.ConnectNotice && !st.DisconnectNotice);
    QCOMPARE(f.sim.checkOutCount(mouse), 0);
    QCOMPARE(f.sim.checkOutCount(second), 0);
    QVERIFY(f.sim.commandsReceived(second).isEmpty());

    // Once the first box goes, the second one is taken.
    f.sim.unplug();
    // The second box has been plugged in all along; losing the first one is enough to make the
    // link look again.
    QTRY_COMPARE(st.DeviceSerial, QStringLiteral("SECOND"));
    QCOMPARE(f.sim.checkOutCount(second), 1);
}

void LinkTest::beforeTheDeferredStartOrTheMainWindowNothingIsReported()
{
    {
        LinkFixture f;
        // The page is filled in regardless of this flag; only the request to the service is held
        // back.
        f.host.deferred = false;
        f.sim.plug();
        QTRY_COMPARE(f.t.state.DeviceSerial, kSerial);
        QCOMPARE(f.page("my_drive_id"), QStringLiteral("设备编号：") + kSerial);
        QTest::qWait(20);
        QVERIFY(f.service.requests.isEmpty());
        // What the deferred start then does.
        f.host.deferred = true;
        f.reports.drive_change(f.t.state.DeviceSerial);
        QCOMPARE(f.service.requests.size(), 1);
    }
    {
        // Without a main window there is no page to fill, but the serial number and the notice are
        // still recorded.
        LinkFixture f(false);
        f.sim.plug();
        QTRY_COMPARE(f.t.state.DeviceSerial, kSerial);
        // Save_ini is the last call of the first status, so the whole connection has been handled
        // before the missing request is checked.
        QTRY_VERIFY(f.host.calls.contains(QStringLiteral("Save_ini")));
        QVERIFY(f.service.requests.isEmpty());
        QVERIFY(f.t.state.ConnectNotice);
        // The page shows the box the next time it is asked to.
        f.t.windows.main = &f.main;
        // Showing the page also sends the request that was held back.
        f.reports.ShowDeviceState();
        QCOMPARE(f.page("my_drive_label"), QStringLiteral("设备已连接"));
        QCOMPARE(f.service.requests.size(), 1);
    }
}

void LinkTest::sendmessWithoutABoxFailsAtOnce()
{
    LinkFixture f;
    // With the folder in place, a missing log file shows that the command failed before logging,
    // not that there was nowhere to write.
    QDir().mkpath(QDir(f.t.state.DataFolder).filePath(QStringLiteral("txt")));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!f.link.sendmess(kExercise));
    QVERIFY(clock.elapsed() < 50);
    QVERIFY(!f.link.Ok_Send);
    QVERIFY(f.link.commandLog().isEmpty());
    QVERIFY(!QFile::exists(logPath(f)));
}

void LinkTest::sendmessMarksItsWorkAndLogsOnlyIntoAnExistingFolder()
{
    LinkFixture f;
    QVERIFY(f.connectBox());
    QList<bool> sendingSeen;
    // Samples the flag as the command reaches the box: it must be true during the send and false
    // again afterwards.
    QObject::connect(&f.sim, &BoxSimulator::commandReceived, [&] { sendingSeen << f.link.Ok_Send; });

    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.link.sendmess(kExercise));
    // The exercise goes out as two reports, with a pause counted for each.
    QVERIFY(clock.elapsed() >= 2 * BoxLink::kReportPauseMs);
    QCOMPARE(sendingSeen, QList<bool>{true});
    QVERIFY(!f.link.Ok_Send);
    // Without the folder the command still succeeds, but it is logged neither on disk nor in
    // memory, and the folder is not created.
    QVERIFY(!QFile::exists(logPath(f)));
    QVERIFY(f.link.commandLog().isEmpty());

    QVERIFY(QDir().mkpath(QDir(f.t.state.DataFolder).filePath(QStringLiteral("txt"))));
    QVERIFY(f.link.sendmess(QStringLiteral("SCD=3,2,2A,32,01")));
    // More than a minute, so the two times differ even if the system's format leaves out seconds.
    f.t.clock.advanceMs(61000);
    QVERIFY(f.link.sendmess(QStringLiteral("SLD=7,0,00000000,0000,00,01")));
    QCOMPARE(f.sim.commandsReceived().mid(1),
             (QStringList{kExercise, "SCD=3,2,2A,32,01", "SLD=7,0,00000000,0000,00,01"}));

    QFile log(logPath(f));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Splitting at LF gives an empty third piece after the last line end; the CR stays on each
    // line.
    QCOMPARE(lines.size(), 3);   // two lines, each ended by CR LF
    // Newest first, with the time of sending in the system's long time format.
    auto at = [](const QDateTime& t) {
        return QLocale::system().toString(t, QLocale::system().timeFormat(QLocale::LongFormat)).toLocal8Bit();
    };
    QCOMPARE(lines[0], "SLD=7,0,00000000,0000,00,01   /" + at(f.t.clock.now()) + "\r");
    QCOMPARE(lines[1], "SCD=3,2,2A,32,01   /" + at(f.t.clock.now().addMSecs(-61000)) + "\r");
    QVERIFY(lines[2].isEmpty());
    QCOMPARE(f.link.commandLog().size(), 2);
}

void LinkTest::unreadableCommandLogStopsTheCommand()
{
    LinkFixture f;
    QVERIFY(f.connectBox());
    // The log file's name is taken by a folder: it cannot be written.
    QVERIFY(QDir().mkpath(logPath(f)));
    // The log is written before anything goes to the box, so a failure there fails the command and
    // the box sees only the earlier serial request.
    QVERIFY(!f.link.sendmess(QStringLiteral("SCD=3,2,2A,32,01")));
    QVERIFY(!f.link.Ok_Send);
    QTest::qWait(20);
    QCOMPARE(f.sim.commandsReceived(), QStringList{"RSN=1"});
}

void LinkTest::unplugDuringASendEndsItWithoutWriting()
{
    LinkFixture f;
    QVERIFY(f.connectBox());
    // The cable comes out after the first of the exercise's two reports.
    f.sim.pullPlugAfterReports(1);
    QVERIFY(!f.link.sendmess(kExercise));
    QVERIFY(!f.link.Ok_Send);
    // The link notices the missing box before the second report and does not try to write it.
    QCOMPARE(f.sim.refusedWrites(), 0);
    // Half an exercise is not a complete command, so the simulator does not list it.
    QCOMPARE(f.sim.commandsReceived(), QStringList{"RSN=1"});
    // Its removal is handled once the send has returned.
    QVERIFY(f.link.boxHeld());
    QTRY_VERIFY(!f.link.boxHeld());
    QVERIFY(f.t.state.DeviceSerial.isEmpty());
}

void LinkTest::unknownReportLengthStillSendsWholeReports()
{
    LinkFixture f;
    f.sim.hideReportLength();
    // This also requires the warning: the test fails if it never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("output report length unknown"));
    QVERIFY(f.connectBox());
    QCOMPARE(f.t.state.OutputReportLength, 65);
    QVERIFY(f.link.sendmess(kExercise));
    QCOMPARE(f.sim.commandsReceived(), (QStringList{"RSN=1", kExercise}));
    QCOMPARE(f.sim.rejectedFrames(), 0);

    // Logged once a run, not at every connection.
    QTest::failOnWarning(QRegularExpression("output report length unknown"));
    f.sim.unplug();
    QTRY_VERIFY(!f.link.boxHeld());
    QVERIFY(f.connectBox());
    QCOMPARE(f.t.state.OutputReportLength, 65);

    // Reports the box refuses make the command fail.
    f.sim.failWrites();
    QVERIFY(!f.link.sendmess(QStringLiteral("SCD=3,2,2A,32,01")));
    QVERIFY(!f.link.Ok_Send);
    // Two serial requests and the exercise; the refused command is not counted.
    QCOMPARE(f.sim.commandsReceived().size(), 3);
}

void LinkTest::repliesOfABoxNoLongerHeldAreIgnored()
{
    LinkFixture f;
    QVERIFY(f.connectBox());
    // Kept before the unplug, because the link gives up the handle when it handles the removal.
    const HidBackend::Device old = f.link.heldDevice();
    f.sim.unplug();
    QTRY_VERIFY(!f.link.boxHeld());
    f.host.calls.clear();

    // Calls the handler directly, as a report still on its way when the box was released would.
    f.link.HidcontrolDeviceData(old, 0, reportData("FSN=STALE000000000"));
    f.link.HidcontrolDeviceData(old, 0, reportData("RBV=1,00000,30,30,0A,00"));
    // Zero stands for no device, so it must not count as a match while no box is held.
    f.link.HidcontrolDeviceData(0, 0, reportData("RBV=1,00000,30,30,0A,00"));
    QVERIFY(f.t.state.DeviceSerial.isEmpty());
    QVERIFY(f.host.calls.isEmpty());
    QCOMPARE(f.link.IWater_mode, quint16(0));
}

// A quit in the middle of a flood of status reports: the link takes none of them any more, what
// waited is gone, and the session-end command still reaches the box.
void LinkTest::aQuitTakesNoReportsButTheEndCommandGoesOut()
{
    LinkFixture f;
    QVERIFY(f.connectBox());
    for (int i = 0; i < 500; ++i)
        f.sim.pressKey();
    // Shows that reports really are waiting; otherwise the zero after the quit would prove
    // nothing.
    QVERIFY(f.sim.queuedReports() > 0);
    f.t.waits.quit();
    QCOMPARE(f.sim.queuedReports(), 0);
    // A report made after the quit must be dropped as well, not just those already waiting.
    f.sim.pressKey();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(f.host.calls, QStringList());
    // Quitting stops only the incoming direction; sending still works.
    QVERIFY(f.link.sendmess(QStringLiteral("SKC=0")));
    QCOMPARE(f.sim.commandsReceived().last(), QStringLiteral("SKC=0"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.host.calls, QStringList());
    letQuitGo();
}
