/*
 * Drives BoxSimulator as the program would drive a real box: it plugs the box in, opens it, writes
 * framed reports and watches the deviceData signal. Replies arrive later through the event loop,
 * so the tests wait for a count of signals before they look at the contents. An accepted command
 * is followed by a status report, while a rejected frame produces no report and is only counted.
 * Further tests cover the key, the periodic reports, control through a FIFO and the limit on
 * waiting reports.
 */
#include "tst_device.h"

#include "device/BoxProtocol.h"
#include "DeviceFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace BoxProtocol;

namespace {

QByteArray zeros(int n) { return QByteArray(n, '\0'); }

// The raw fields of a status report as "state|A|B|mode|key".
QString statusFields(const QString& rbv)
{
    // The digits stay raw: "RBV=1,00000,46,32,0A,00" gives "1|46|32|0A|00", with hex 46 not turned
    // into 100 percent. A text that is too short gives empty parts.
    return QStringList{rbv.mid(4, 1), rbv.mid(12, 2), rbv.mid(15, 2), rbv.mid(18, 2), rbv.mid(21, 2)}.join(u'|');
}

// The signal carries the device as argument 0 and the report bytes as argument 2.
QString textOf(const QList<QVariant>& deviceData) { return replyText(deviceData.at(2).toByteArray()); }

// The simulator with its box plugged in and opened.
struct OpenBox {
    OpenBox()
    {
        // The box has to be plugged in before it can be checked out; the handle stays 0 until
        // then.
        sim.plug();
        box = sim.checkOutByID(kVendorId, kFirstProductId);
    }
    void say(const QString& command)
    {
        // A command longer than one report is written as several, in order; the simulator joins
        // them again.
        for (const QByteArray& r : frameCommand(command))
            sim.writeReport(box, r);
    }

    // The simulator is built from a reference to the store, so the store must be declared first:
    // members are constructed in this order and destroyed in reverse.
    FakeSettingsStore settings;
    BoxSimulator sim{settings};
    HidBackend::Device box = 0;
};

}  // namespace

void SimulatorTest::answersAndReportsWhatItPlays_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("status");

    QTest::newRow("serial number") << "" << "RSN=1" << "FSN=RV20201210000001" << "0|00|00|00|00";
    // The status shows the first step and the mode id. Step 01010006 gives the levels 01 and 01,
    // and the last field of the command gives mode 01.
    QTest::newRow("the exercise") << ""
                                  << "SLD=7,6,010100061414000336360003141400033636000314140003,0167,01,01,01"
                                  << "SLD=OK" << "2|01|01|01|00";
    QTest::newRow("a light programme") << "" << "SLD=1,3,1315003C131500082B2F0008,00F6,01,02,0A" << "SLD=OK"
                                       << "1|13|15|0A|00";
    // The empty programme switches the box off: after a light programme with mode 0A, state,
    // levels and mode all go back to zero, although this command ends in 01.
    QTest::newRow("the empty programme") << "SLD=1,3,1315003C131500082B2F0008,00F6,01,02,0A"
                                         << "SLD=7,0,00000000,0000,00,01" << "SLD=OK" << "0|00|00|00|00";
    QTest::newRow("static light") << "" << "SCD=3,2,2A,64,01" << "SCD=OK" << "3|2A|64|00|00";
    // No acknowledgement comes, but a status report still does, and it shows the static light
    // unchanged.
    QTest::newRow("SKC=0 gets no answer") << "SCD=3,2,2A,64,01" << "SKC=0" << "" << "3|2A|64|00|00";
}

void SimulatorTest::answersAndReportsWhatItPlays()
{
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QString, reply);
    QFETCH(QString, status);
    OpenBox b;
    QVERIFY(b.box);
    QCOMPARE(b.sim.outputReportLength(b.box), 65);
    if (!before.isEmpty()) {
        b.say(before);
        // Lets the reports of the earlier command go out before the spy is attached, so that the
        // counts below concern the tested command alone.
        QTest::qWait(10);
    }

    QSignalSpy data(&b.sim, &HidBackend::deviceData);
    b.say(command);
    QCOMPARE(data.size(), 0);   // nothing arrives inside the write
    // The reply comes first and the status report second; with no reply expected, the status
    // report is the only signal.
    const int expected = reply.isEmpty() ? 1 : 2;
    QTRY_COMPARE(data.size(), expected);
    if (!reply.isEmpty())
        QCOMPARE(textOf(data.at(0)), reply);
    QVERIFY(textOf(data.last()).startsWith(u"RBV="));
    QCOMPARE(statusFields(textOf(data.last())), status);
    QCOMPARE(data.last().at(0).value<HidBackend::Device>(), b.box);
    QCOMPARE(b.sim.rejectedFrames(), 0);
}

void SimulatorTest::rejectsBrokenFrames_data()
{
    QTest::addColumn<QList<QByteArray>>("reports");
    // Frames the text correctly, so that in the rows using it whole the fault lies in the command
    // itself and not in its padding or its line end.
    auto framed = [](const char* c) { return frameCommand(QString::fromLatin1(c)); };

    QTest::newRow("a report of 64 bytes") << QList<QByteArray>{framed("RSN=1")[0].left(64)};
    QTest::newRow("report id 1") << QList<QByteArray>{QByteArray("\x01RSN=1\r\n") + zeros(57)};
    QTest::newRow("no CR LF") << QList<QByteArray>{zeros(1) + "RSN=1" + zeros(59)};
    QTest::newRow("junk after CR LF") << QList<QByteArray>{zeros(1) + "RSN=1\r\nX" + zeros(56)};
    QTest::newRow("a control character") << QList<QByteArray>{zeros(1) + "RSN\t1\r\n" + zeros(57)};
    QTest::newRow("CR not followed by LF in the next report")
        << QList<QByteArray>{zeros(1) + QByteArray(63, 'A') + "\r", zeros(1) + "X" + zeros(63)};
    // The bytes of the three steps add up to 64 + 30 + 62 = F6 in hex, so 00F7 is one too many.
    QTest::newRow("check sum off by one") << framed("SLD=1,3,1315003C131500082B2F0008,00F7,01,02,0A");
    QTest::newRow("lower-case steps") << framed("SLD=1,3,1315003c131500082b2f0008,00F6,01,02,0A");
    QTest::newRow("step count not matching") << framed("SLD=1,2,1315003C131500082B2F0008,00F6,01,02,0A");
    QTest::newRow("a field too many") << framed("SLD=1,3,1315003C131500082B2F0008,00F6,01,02,0A,01");
    // The sum 0008 is right for the step 01010006; what breaks the rule is a step alongside a step
    // count of 0.
    QTest::newRow("empty programme with a step") << framed("SLD=7,0,01010006,0008,00,01");
    QTest::newRow("static light with three digits") << framed("SCD=3,2,2A3,32,01");
    QTest::newRow("unknown command") << framed("RSN=2");
}

void SimulatorTest::rejectsBrokenFrames()
{
    QFETCH(QList<QByteArray>, reports);
    OpenBox b;
    QSignalSpy data(&b.sim, &HidBackend::deviceData);
    for (const QByteArray& r : reports)
        b.sim.writeReport(b.box, r);
    // Replies are sent through the event loop, so an empty spy proves something only after the
    // loop has run for a while.
    QTest::qWait(20);
    QCOMPARE(data.size(), 0);
    QCOMPARE(b.sim.rejectedFrames(), 1);

    // It is not thrown off by what came before.
    b.say(QStringLiteral("RSN=1"));
    // Two signals, the serial number and the status report, show that leftovers of the broken
    // frame were not joined to this command.
    QTRY_COMPARE(data.size(), 2);
}

void SimulatorTest::keyAndPeriodicReports()
{
    OpenBox b;
    QSignalSpy data(&b.sim, &HidBackend::deviceData);
    b.sim.pressKey();
    QTRY_COMPARE(data.size(), 1);
    QCOMPARE(statusFields(textOf(data.at(0))), QStringLiteral("1|2A|32|00|01"));

    b.sim.setStatusInterval(30);
    QTRY_VERIFY(data.size() >= 3);
    // A programme chosen afterwards ends the universal mode.
    b.say(QStringLiteral("SLD=1,3,1315003C131500082B2F0008,00F6,01,02,0A"));
    // The newest signal may for a moment be SLD=OK or an older status, so the comparison is
    // repeated until the programme's own status is the last one.
    QTRY_COMPARE(statusFields(textOf(data.last())), QStringLiteral("1|13|15|0A|00"));

    // Nobody listening: no more reports.
    b.sim.checkIn(b.box);
    QTest::qWait(10);
    // Counted after a short wait, so that a report already on its way is not taken for a new one.
    // The 150 ms that follow leave room for several intervals.
    const qsizetype seen = data.size();
    QTest::qWait(150);
    QCOMPARE(data.size(), seen);
}

void SimulatorTest::controlledThroughAFifoAndLogged()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("control"));
    const QString logFile = dir.filePath(QStringLiteral("traffic.log"));
    FakeSettingsStore settings;
    BoxSimulator sim(settings);
    QVERIFY(sim.logTo(logFile));
    QVERIFY(sim.listenForControl(fifo));   // creates the FIFO

    // Each line comes from a separate writer, as from `echo plug > fifo`.
    auto tell = [&](const QByteArray& text) {
        // Opening a FIFO for writing without blocking fails when nobody reads it. The check on fd
        // therefore also shows that the simulator still listens after the previous writer has
        // closed, and the test cannot hang here.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
        ::close(fd);
    };
    QSignalSpy change(&sim, &HidBackend::deviceChange);
    QSignalSpy data(&sim, &HidBackend::deviceData);
    QSignalSpy removal(&sim, &HidBackend::removal);

    // Two lines in one write are handled in order: the serial number is set before the plug, and
    // the reply to RSN=1 later carries it.
    tell("serial FIFO-SERIAL-01\nplug\n");
    QTRY_COMPARE(change.size(), 1);
    const HidBackend::Device box = sim.checkOutByID(kVendorId, kFirstProductId);
    QVERIFY(box);
    for (const QByteArray& r : frameCommand(QStringLiteral("RSN=1")))
        sim.writeReport(box, r);
    QTRY_COMPARE(data.size(), 2);
    QCOMPARE(textOf(data.at(0)), QStringLiteral("FSN=FIFO-SERIAL-01"));

    tell("key\n");
    QTRY_COMPARE(data.size(), 3);
    QCOMPARE(statusFields(textOf(data.at(2))), QStringLiteral("1|2A|32|00|01"));

    // Off, with the id of the mode it played; a line it cannot read changes nothing.
    tell("offmode 0A\n");
    QTRY_COMPARE(data.size(), 4);
    QCOMPARE(statusFields(textOf(data.at(3))), QStringLiteral("0|00|00|0A|00"));
    // The expected warning must be announced before it is written; the test fails if it does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown control line.*offmode 1FF"));
    tell("offmode 1FF\n");

    tell("unplug");   // a last line without its newline
    QTRY_COMPARE(removal.size(), 1);
    // Still 4: neither the unreadable line nor the unplugging produced a report.
    QCOMPARE(data.size(), 4);
    QCOMPARE(removal.at(0).at(0).value<HidBackend::Device>(), box);
    QVERIFY(!sim.isPluggedIn(box));

    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(text.contains(" received RSN=1\n"));
    QVERIFY(text.contains(" sent FSN=FIFO-SERIAL-01\n"));
    QVERIFY(text.contains(" sent RBV=1,"));

    // A path that is not a FIFO would read as an endless end of file.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(!sim.listenForControl(plain.fileName()));
}

// The box talks faster than the program takes its replies: the oldest status reports go first, the
// serial number stays; once the program is ending nothing more is handed over, but commands still
// reach the box.
void SimulatorTest::waitingRepliesAreBoundedAndDroppedOnStop()
{
    OpenBox b;
    // An hour between periodic reports keeps them out of the counts below.
    b.sim.setStatusInterval(3600 * 1000);
    QSignalSpy data(&b.sim, &HidBackend::deviceData);
    b.say(QStringLiteral("RSN=1"));   // its serial number and a status report
    // The event loop does not run inside this loop, so nothing is delivered and the queue can only
    // grow or drop. With the serial number and first status, 1002 reports are made in all.
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0)
            b.sim.pressKey();
        else
            b.sim.switchOffWithMode(i % 256);
    }
    QCOMPARE(b.sim.queuedReports(), BoxSimulator::kMaxQueuedReports);
    QCOMPARE(b.sim.droppedReports(), 1002 - BoxSimulator::kMaxQueuedReports);
    QTRY_COMPARE(data.size(), BoxSimulator::kMaxQueuedReports);
    QCOMPARE(textOf(data.first()), QStringLiteral("FSN=RV20201210000001"));
    QCOMPARE(statusFields(textOf(data.last())), QStringLiteral("0|00|00|E7|00"));   // the last change: off, mode 999 % 256

    // Second part: 100 reports are waiting when stopReports is called. The queue is emptied at
    // once, and a key press after it adds nothing.
    data.clear();
    for (int i = 0; i < 100; ++i)
        b.sim.pressKey();
    b.sim.stopReports();
    b.sim.pressKey();
    QCOMPARE(b.sim.queuedReports(), 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(data.size(), 0);
    b.say(QStringLiteral("SKC=0"));
    QCOMPARE(b.sim.commandsReceived().last(), QStringLiteral("SKC=0"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(data.size(), 0);
}
