#include "tst_device.h"

#include "DeviceFixture.h"

#include "device/BoxProtocol.h"
#include "platform/linux/HidapiBackend.h"
#include "platform/linux/HidapiReportDescriptor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal in place of a hidraw node (hidapi opens nothing but hidraw nodes): what is
// written to the master arrives as reports, what the transport writes comes out at the master, and
// closing the master hangs the node up as unplugging the device does.
struct FakeNode {
    FakeNode()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        path = QString::fromLocal8Bit(ptsname(master));
        readFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(readFd, &t);
        cfmakeraw(&t);   // bytes pass unchanged
        tcsetattr(readFd, TCSANOW, &t);
    }
    ~FakeNode() { unplug(); }
    void unplug()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }

    // Reads the node as hidapi's hidraw backend reads a device.
    HidapiBackend::Reader reader() const
    {
        const int fd = readFd;
        return {[fd](unsigned char* buf, size_t size, int timeoutMs) {
                    pollfd p{fd, POLLIN, 0};
                    const int r = ::poll(&p, 1, timeoutMs);
                    if (r == 0)
                        return 0;
                    if (r < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
                        return -1;
                    return int(::read(fd, buf, size));
                },
                [fd] { ::close(fd); }};
    }
    HidBackend::Device adoptInto(HidapiBackend& hid, const QByteArray& descriptor) const
    {
        const int writeFd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY);
        return hid.adoptDevice({QStringLiteral("/sys/test/hidraw9"), path, 0x0483, 0xC203}, reader(), writeFd, descriptor);
    }

    int master = -1;
    int readFd = -1;
    QString path;
};

// A device read from a script: these reports as fast as they are taken, then a failed read (`failAtEnd`)
// or a wait that only the wake signal ends. `taken` counts the reports handed over so far; a read
// begins only after the previous report has been queued.
HidapiBackend::Reader scriptedReader(const QList<QByteArray>& reports, bool failAtEnd, std::atomic<int>* taken = nullptr)
{
    auto next = std::make_shared<int>(0);   // touched by the reader thread alone
    return {[reports, failAtEnd, taken, next](unsigned char* buf, size_t size, int timeoutMs) {
                if (taken)
                    taken->store(*next);
                if (*next < reports.size()) {
                    const QByteArray& r = reports.at((*next)++);
                    const size_t n = std::min(size, size_t(r.size()));
                    std::memcpy(buf, r.constData(), n);
                    return int(n);
                }
                if (!failAtEnd)
                    ::poll(nullptr, 0, timeoutMs);
                return -1;
            },
            {}};
}

HidapiBackend::Present boxAt(const QString& node)
{
    return {QStringLiteral("/sys/test/") + QFileInfo(node).fileName(), node, 0x0483, 0xC203};
}

const QByteArray kBoxDescriptor =
    QByteArray::fromHex("0600ff 0901 a101 0901 1500 26ff00 7508 9540 8102 0902 1500 26ff00 7508 9540 9102 c0");

}  // namespace

void HidapiTest::reportDescriptorLengths_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("numbered");

    // A vendor page device with one 64-byte report each way and no report ids, like the box.
    QTest::newRow("64 bytes each way, no ids")
        << QByteArray::fromHex("0600ff 0901 a101 0901 1500 26ff00 7508 9540 8102 0902 1500 26ff00 7508 9540 9102 c0")
        << true << 65 << 65 << false;
    // Two numbered output reports: the longer one counts.
    QTest::newRow("numbered reports")
        << QByteArray::fromHex("0600ff 0901 a101 8501 7508 9508 0901 9102 8502 7508 9520 0901 9102 8503 7508 9504 0901 8102 c0")
        << true << 5 << 33 << true;
    // Report size kept across push and pop; a 4-byte item and a long item are skipped correctly.
    QTest::newRow("push, pop, wide and long items")
        << QByteArray::fromHex("0600ff 0901 a101 7508 a4 7501 9508 9102 b4 9702000000 9102 fe020001ff c0")
        << true << 0 << 4 << false;
    QTest::newRow("no output report") << QByteArray::fromHex("0501 0906 a101 7508 9508 8102 c0") << true << 9 << 0 << false;
    QTest::newRow("cut inside an item") << QByteArray::fromHex("0600ff 0901 a101 7508 26ff") << false << 0 << 0 << false;
    QTest::newRow("cut inside a long item") << QByteArray::fromHex("fe0400aabb") << false << 0 << 0 << false;
}

void HidapiTest::reportDescriptorLengths()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(bool, readable);
    QFETCH(int, input);
    QFETCH(int, output);
    QFETCH(bool, numbered);
    const auto layout = parseReportDescriptor(descriptor);
    QCOMPARE(layout.has_value(), readable);
    if (!layout)
        return;
    QCOMPARE(layout->inputReportByteLength, input);
    QCOMPARE(layout->outputReportByteLength, output);
    QCOMPARE(layout->numberedReports, numbered);
}

void HidapiTest::hidIdsAreRead()
{
    quint16 v = 0, p = 0;
    QVERIFY(parseHidId("0003:00000483:0000C203", &v, &p));
    QCOMPARE(v, quint16(0x0483));
    QCOMPARE(p, quint16(0xC203));
    QVERIFY(parseHidId("0005:0000046D:0000B01A\n", &v, &p));
    QCOMPARE(p, quint16(0xB01A));
    QVERIFY(!parseHidId("0003:00010483:0000C203", &v, &p));
    QVERIFY(!parseHidId("0003:0483", &v, &p));
    QVERIFY(!parseHidId("", &v, &p));
}

void HidapiTest::enumerationFindsNoBoxAndOpensNothing()
{
    HidapiBackend hid;
    QSignalSpy change(&hid, &HidBackend::deviceChange);
    hid.start();
    QCOMPARE(change.size(), 0);
    QTRY_COMPARE(change.size(), 1);

    const auto present = hid.presentDevices();
    for (const auto& d : present)
        if (BoxProtocol::isBoxId(d.vendorId, d.productId))
            QSKIP("a box is plugged into this machine");
    QCOMPARE(hid.checkOutByID(BoxProtocol::kVendorId, BoxProtocol::kFirstProductId), HidBackend::Device(0));
    QCOMPARE(hid.checkOutByID(BoxProtocol::kVendorId, BoxProtocol::kSecondProductId), HidBackend::Device(0));
    QVERIFY(!hid.isPluggedIn(1));
    QVERIFY(!hid.writeReport(1, QByteArray(65, '\0')));
    QCOMPARE(hid.outputReportLength(1), 0);
}

void HidapiTest::readerDeliversReportsAndNoticesUnplugging()
{
    {
        FakeNode node;
        QVERIFY(node.readFd >= 0);
        HidapiBackend hid;
        const HidBackend::Device d = node.adoptInto(hid, kBoxDescriptor);
        QVERIFY(d);
        QCOMPARE(hid.outputReportLength(d), 65);
        QVERIFY(hid.isPluggedIn(d));
        QSignalSpy data(&hid, &HidBackend::deviceData);
        QSignalSpy removal(&hid, &HidBackend::removal);

        const QByteArray report = QByteArray("RBV=1,00000,46,32,0A,00").leftJustified(64, '\0');
        QCOMPARE(::write(node.master, report.constData(), size_t(report.size())), ssize_t(64));
        QTRY_COMPARE(data.size(), 1);
        QCOMPARE(data.at(0).at(0).value<HidBackend::Device>(), d);
        QCOMPARE(data.at(0).at(1).value<quint8>(), quint8(0));
        QCOMPARE(data.at(0).at(2).toByteArray(), report);

        const QByteArray out = QByteArray("\0RSN=1\r\n", 8).leftJustified(65, '\0');
        QVERIFY(hid.writeReport(d, out));
        QByteArray got(65, '\0');
        QCOMPARE(::read(node.master, got.data(), 65), ssize_t(65));
        QCOMPARE(got, out);

        node.unplug();
        QTRY_COMPARE(removal.size(), 1);
        QCOMPARE(removal.at(0).at(0).value<HidBackend::Device>(), d);
        QCOMPARE(removal.at(0).at(1).value<quint16>(), quint16(0x0483));
        QCOMPARE(removal.at(0).at(2).value<quint16>(), quint16(0xC203));
        QVERIFY(!hid.isPluggedIn(d));
        QVERIFY(!hid.writeReport(d, out));
        hid.checkIn(d);
        QCOMPARE(hid.outputReportLength(d), 0);
    }
    {
        // A reader waiting for a report that never comes is let go at once, and no other signal
        // (one meant for the process) ends its wait.
        FakeNode node;
        HidapiBackend hid;
        QSignalSpy removal(&hid, &HidBackend::removal);
        const HidBackend::Device d = node.adoptInto(hid, kBoxDescriptor);
        QVERIFY(d);
        const auto old = std::signal(SIGUSR1, [](int) {});
        for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (tid.toInt() != int(::gettid()))
                ::syscall(SYS_tgkill, ::getpid(), tid.toInt(), SIGUSR1);
        QTest::qWait(50);
        std::signal(SIGUSR1, old);
        QVERIFY(hid.isPluggedIn(d));
        QCOMPARE(removal.size(), 0);
        QElapsedTimer t;
        t.start();
        hid.checkIn(d);
        QVERIFY2(t.elapsed() < 100, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!hid.isPluggedIn(d));
    }
}

void HidapiTest::reportsWaitingAreBounded()
{
    // A serial number, more status reports than may wait, then an answer to a command, all while the
    // user-interface thread is busy.
    QList<QByteArray> reports{reportData("FSN=RV20201210000001")};
    for (int i = 0; i < 400; ++i)
        reports << reportData(QStringLiteral("RBV=1,%1,30,30,0A,00").arg(i, 5, 10, QChar(u'0')).toLatin1());
    reports << reportData("SLD=OK");

    HidapiBackend hid([](const QByteArray& data) { return data.startsWith("RBV"); });
    QSignalSpy data(&hid, &HidBackend::deviceData);
    std::atomic<int> taken{0};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("more than 256 reports waiting"));
    const HidBackend::Device d = hid.adoptDevice(boxAt("/dev/test-hidraw"), scriptedReader(reports, false, &taken), -1, kBoxDescriptor);
    QVERIFY(d);
    QDeadlineTimer ceiling(20000);
    while (taken.load() < reports.size() && !ceiling.hasExpired())
        std::this_thread::yield();
    QCOMPARE(taken.load(), int(reports.size()));
    QCOMPARE(data.size(), 0);

    // The newest status reports are kept, in order, and the replies all.
    QTRY_COMPARE(data.size(), HidapiBackend::kMaxQueuedReports);
    auto text = [&](int i) { return QString::fromLatin1(data.at(i).at(2).toByteArray()).section(QChar(0), 0, 0); };
    QCOMPARE(text(0), QStringLiteral("FSN=RV20201210000001"));
    QCOMPARE(text(1), QStringLiteral("RBV=1,00146,30,30,0A,00"));
    QCOMPARE(text(254), QStringLiteral("RBV=1,00399,30,30,0A,00"));
    QCOMPARE(text(255), QStringLiteral("SLD=OK"));
    hid.checkIn(d);
}

// The program is ending: what waits is dropped, and nothing read later is handed over.
void HidapiTest::stoppedReportsAreDropped()
{
    QList<QByteArray> reports;
    for (int i = 0; i < 20; ++i)
        reports << reportData(QStringLiteral("RBV=1,%1,30,30,0A,00").arg(i, 5, 10, QChar(u'0')).toLatin1());
    HidapiBackend hid;
    QSignalSpy data(&hid, &HidBackend::deviceData);
    std::atomic<int> taken{0};
    const HidBackend::Device d = hid.adoptDevice(boxAt("/dev/test-hidraw"), scriptedReader(reports.mid(0, 10), false, &taken), -1, kBoxDescriptor);
    QDeadlineTimer ceiling(20000);
    while (taken.load() < 10 && !ceiling.hasExpired())
        std::this_thread::yield();
    QCOMPARE(taken.load(), 10);
    hid.stopReports();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(data.size(), 0);
    hid.checkIn(d);

    // A device opened after the stop (the reader of the same kind) hands over nothing either.
    std::atomic<int> later{0};
    const HidBackend::Device e = hid.adoptDevice(boxAt("/dev/test-hidraw2"), scriptedReader(reports.mid(10), false, &later), -1, kBoxDescriptor);
    QDeadlineTimer again(20000);
    while (later.load() < 10 && !again.hasExpired())
        std::this_thread::yield();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(data.size(), 0);
    hid.checkIn(e);
}

void HidapiTest::failedReadLooksForTheDeviceAgain()
{
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("hidraw7"));   // stands for the device node
    QFile(node).open(QIODevice::WriteOnly);
    FakeNode again;   // what the device reads like once it is opened again
    QVERIFY(again.readFd >= 0);

    HidapiBackend hid;
    hid.setLookAgainPause(10);
    QSignalSpy change(&hid, &HidBackend::deviceChange);
    QSignalSpy data(&hid, &HidBackend::deviceData);
    QSignalSpy removal(&hid, &HidBackend::removal);
    // What the box link does: a removed device is checked in, a change opens the box once more.
    QObject::connect(&hid, &HidBackend::removal, &hid, [&](HidBackend::Device d) { hid.checkIn(d); });
    HidBackend::Device reopened = 0;
    QObject::connect(&hid, &HidBackend::deviceChange, &hid, [&] {
        if (!reopened)
            reopened = hid.adoptDevice(boxAt(node), again.reader(), -1, kBoxDescriptor);
    });

    // A read error while the node is still there: the device is looked for and opened again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed while it is still plugged in"));
    hid.adoptDevice(boxAt(node), scriptedReader({}, true), -1, kBoxDescriptor);
    QTRY_VERIFY_WITH_TIMEOUT(reopened, 20000);
    const QByteArray report = QByteArray("RBV=0,00000,00,00,00,00").leftJustified(64, '\0');
    QCOMPARE(::write(again.master, report.constData(), size_t(report.size())), ssize_t(64));
    QTRY_VERIFY_WITH_TIMEOUT(data.size() == 1 && !hid.lookingAgain(), 20000);
    QCOMPARE(change.size(), 1);

    // It worked in between, so a new failure gets all its tries; then it is left alone.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed while it is still plugged in"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keeps failing"));
    again.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(change.size() == 1 + HidapiBackend::kLookAgainTries && !hid.lookingAgain(), 20000);

    // An unplugged device fails its read too, but its node has gone: nobody looks for it.
    change.clear();
    removal.clear();
    hid.adoptDevice(boxAt(dir.filePath(QStringLiteral("hidraw8"))), scriptedReader({}, true), -1, kBoxDescriptor);
    QTRY_COMPARE_WITH_TIMEOUT(removal.size(), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!hid.lookingAgain(), 20000);
    QCOMPARE(change.size(), 0);
}
