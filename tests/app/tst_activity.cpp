#include "tst_app.h"

#include "Fakes.h"
#include "platform/linux/DbusIdleActivity.h"
#include "platform/linux/IdleReadings.h"
#include "platform/PointerActivity.h"
#include "platform/WindowStyle.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The idle monitors of two desktops, answering what a test sets.
class FakeIdleMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    quint64 idle = 0;   // milliseconds
public slots:
    quint64 GetIdletime() { return idle; }
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    uint idle = 0;   // seconds, or milliseconds on a desktop that answers in those
public slots:
    uint GetSessionIdleTime() { return idle; }
};

// A session bus of the test's own, with the desktop's end and the program's end connected to it.
struct PrivateBus {
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                               QStringLiteral("--print-address"), QStringLiteral("--address=unix:dir=") + dir.path()});
        if (!process.waitForReadyRead(20000))
            return;
        address = QString::fromLocal8Bit(process.readLine()).trimmed();
        desktop = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("desktop")));
        program = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("program")));
    }
    ~PrivateBus()
    {
        desktop.reset();
        program.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        process.terminate();
        process.waitForFinished(20000);
    }
    bool up() const { return desktop && desktop->isConnected() && program && program->isConnected(); }
    bool offer(const char* service, const char* path, QObject* monitor)
    {
        return desktop->registerService(QString::fromLatin1(service))
               && desktop->registerObject(QString::fromLatin1(path), monitor, QDBusConnection::ExportAllSlots);
    }
    void withdraw(const char* service, const char* path)
    {
        desktop->unregisterObject(QString::fromLatin1(path));
        desktop->unregisterService(QString::fromLatin1(service));
    }

    QTemporaryDir dir;
    QProcess process;
    QString address;
    std::unique_ptr<QDBusConnection> desktop;
    std::unique_ptr<QDBusConnection> program;
};

const char* const kMutter = "org.gnome.Mutter.IdleMonitor";
const char* const kMutterPath = "/org/gnome/Mutter/IdleMonitor/Core";
const char* const kScreenSaver = "org.freedesktop.ScreenSaver";
const char* const kScreenSaverPath = "/org/freedesktop/ScreenSaver";

}  // namespace

void ActivityTest::idleReadingsTellActivity_data()
{
    // Steps from a start at 0 ms: "r AT,IDLE" a reading taken at AT, "c1"/"c0" a check and what it says.
    QTest::addColumn<QString>("steps");
    QTest::newRow("input after the start") << "r5000,100 c1";
    QTest::newRow("last input before the start") << "r5000,6000 c0";
    QTest::newRow("idle time growing: once active, then idle") << "r5000,100 c1 r10000,5100 c0 r15000,10100 c0";
    QTest::newRow("a key between two checks") << "r5000,5000 c0 r10000,1000 c1 r15000,6000 c0";
    QTest::newRow("input right at a reading counts once") << "r5000,0 c1 r10000,5000 c0";
    // Answers over the bus come after the check that asked: each is used by the next check.
    QTest::newRow("answers one check late") << "c0 r5040,30 c1 r10040,5030 c0";
    QTest::newRow("no answer: nothing seen") << "r5000,100 c1 c0 c0";
    QTest::newRow("two answers between checks") << "r5000,4000 r6000,200 c1";
}

void ActivityTest::idleReadingsTellActivity()
{
    QFETCH(QString, steps);
    IdleReadings readings(0);
    for (const QString& step : steps.split(u' ')) {
        if (step.startsWith(u'r')) {
            const QStringList v = step.mid(1).split(u',');
            readings.add(v[0].toLongLong(), v[1].toLongLong());
        } else {
            QVERIFY2(readings.takeActivity() == (step == u"c1"), qPrintable(step));
        }
    }
}

void ActivityTest::pointerStandsInAsMovement()
{
    FakePointer pointer;
    PointerActivity activity(pointer);
    QVERIFY(activity.activeSinceLastCheck());   // from the origin to where the pointer is
    QVERIFY(!activity.activeSinceLastCheck());
    pointer.at += QPoint(0, 1);
    QVERIFY(activity.activeSinceLastCheck());
    QVERIFY(!activity.activeSinceLastCheck());
}

void ActivityTest::desktopIdleMonitorOverTheBus()
{
    PrivateBus bus;
    if (!bus.up())
        QSKIP("no dbus-daemon to run a session bus of our own");
    FakeClock clock;
    FakePointer pointer;
    auto after = [&](DbusIdleActivity& a, int answers) { return QTest::qWaitFor([&] { return a.answers() >= answers; }, 20000); };
    // Each check: 5 seconds on, then what the monitor says to the call the check sends.
    auto check = [&](DbusIdleActivity& a) {
        clock.advanceMs(5000);
        return a.activeSinceLastCheck();
    };

    {
        // GNOME: idle for a minute at start; a key at 2 s; nothing after.
        FakeIdleMonitor mutter;
        QVERIFY(bus.offer(kMutter, kMutterPath, &mutter));
        mutter.idle = 60000;
        DbusIdleActivity a(*bus.program, clock, pointer);
        QVERIFY(after(a, 1));
        QCOMPARE(a.source(), QString::fromLatin1(kMutter));
        mutter.idle = 3000;
        QVERIFY(!check(a));
        QVERIFY(after(a, 2));
        mutter.idle = 8000;
        QVERIFY(check(a));
        QVERIFY(after(a, 3));
        QVERIFY(!check(a));

        // Told how to reach the bus, it reaches it only when the start says so; the pointer stands
        // in until then.
        int connects = 0;
        DbusIdleActivity later([&] { ++connects; return *bus.program; }, clock, pointer);
        QVERIFY(later.activeSinceLastCheck());   // the pointer is away from the origin
        QVERIFY(!check(later));
        QCOMPARE(connects, 0);
        QCOMPARE(later.source(), QString());
        later.connectToSession();
        later.connectToSession();
        QCOMPARE(connects, 1);
        QVERIFY(after(later, 1));
        QCOMPARE(later.source(), QString::fromLatin1(kMutter));
        mutter.idle = 1000;   // a key 1 s before the next answer
        QVERIFY(!check(later));
        QVERIFY(after(later, 2));
        QVERIFY(check(later));
        bus.withdraw(kMutter, kMutterPath);
    }
    {
        // No GNOME monitor: the screensaver service, which counts seconds.
        FakeScreenSaver saver;
        QVERIFY(bus.offer(kScreenSaver, kScreenSaverPath, &saver));
        DbusIdleActivity a(*bus.program, clock, pointer);
        QVERIFY(after(a, 1));
        QCOMPARE(a.source(), QString::fromLatin1(kScreenSaver));
        saver.idle = 1;   // a key 1 s before the answer
        QVERIFY(!check(a));
        QVERIFY(after(a, 2));
        saver.idle = 6;
        QVERIFY(check(a));
        QVERIFY(after(a, 3));
        QVERIFY(!check(a));   // read as milliseconds, 6 would count as a key at once

        // A desktop that answers the same call in milliseconds gives itself away by the growth.
        DbusIdleActivity ms(*bus.program, clock, pointer);
        saver.idle = 60000;
        QVERIFY(after(ms, 1));
        saver.idle = 65000;
        QVERIFY(!check(ms));
        QVERIFY(after(ms, 2));
        saver.idle = 500;
        QVERIFY(!check(ms));
        QVERIFY(after(ms, 3));
        QVERIFY(check(ms));   // read as seconds, 500 would be long ago
        bus.withdraw(kScreenSaver, kScreenSaverPath);
    }
    {
        // Neither: the pointer stands in, also while the answers are awaited.
        DbusIdleActivity a(*bus.program, clock, pointer);
        QVERIFY(a.activeSinceLastCheck());   // the pointer is away from the origin
        QVERIFY(QTest::qWaitFor([&] { return a.source() == u"pointer"; }, 20000));
        QVERIFY(!check(a));
        pointer.at += QPoint(1, 1);
        QVERIFY(check(a));
        QCOMPARE(a.answers(), 0);
    }
}

void ActivityTest::x11IsKeptWhereBothDisplaysExist_data()
{
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("chosen");     // QT_QPA_PLATFORM as the user set it
    QTest::addColumn<QString>("expected");   // afterwards
    QTest::newRow("both displays") << "wayland-0" << ":0" << "" << "xcb";
    QTest::newRow("the user's choice stays") << "wayland-0" << ":0" << "wayland" << "wayland";
    QTest::newRow("Wayland without X") << "wayland-0" << "" << "" << "";
    QTest::newRow("X alone") << "" << ":0" << "" << "";
}

void ActivityTest::x11IsKeptWhereBothDisplaysExist()
{
    QFETCH(QString, wayland);
    QFETCH(QString, x11);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    const QByteArray names[] = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};
    QByteArray saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        had[i] = qEnvironmentVariableIsSet(names[i].constData());
        saved[i] = qgetenv(names[i].constData());
    }
    auto set = [](const char* name, const QString& v) { v.isEmpty() ? qunsetenv(name) : qputenv(name, v.toLocal8Bit()); };
    set("WAYLAND_DISPLAY", wayland);
    set("DISPLAY", x11);
    set("QT_QPA_PLATFORM", chosen);

    const bool changed = preferX11OverWayland();
    const QString after = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 0; i < 3; ++i)
        had[i] ? qputenv(names[i].constData(), saved[i]) : qunsetenv(names[i].constData());
    QCOMPARE(after, expected);
    QCOMPARE(changed, after != chosen);
}

#include "tst_activity.moc"
