#include "tst_app.h"

#include "LocalService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

namespace {

// A home of its own for each run of the real program.
struct Home {
    QTemporaryDir dir;
    bool withRuntime = true;   // without a runtime folder the lock goes to the program's config folder
    QString runtime() const { return dir.filePath("run"); }
    QString lockFile() const
    {
        return dir.filePath(withRuntime ? "run/zarku_qorvex_.lock" : "config/Ravossa/zarku_qorvex_.lock");
    }

    Home()
    {
        QDir(dir.path()).mkpath("run");
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QProcessEnvironment env() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", dir.path());
        e.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        e.insert("XDG_DATA_HOME", dir.filePath("data"));
        e.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        if (withRuntime)
            e.insert("XDG_RUNTIME_DIR", runtime());
        else
            e.remove("XDG_RUNTIME_DIR");
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("RAVOSSA_BOX", "simulator");
        // Nothing listens here: the program must start without its service.
        e.insert("RAVOSSA_SERVICE_URL", "http://127.0.0.1:9/screen_qorvex/public/index.php/index/");
        return e;
    }

    void start(QProcess& p, QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) const
    {
        p.setProcessEnvironment(env());
        p.setProcessChannelMode(channels);
        p.start(RAVOSSA_PROGRAM, QStringList());
        QVERIFY(p.waitForStarted());
    }

    // Every file under the home with its size and content hash.
    QStringList snapshot() const
    {
        QStringList out;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            QFile file(f);
            QByteArray hash;
            if (file.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
            out << QDir(dir.path()).relativeFilePath(f) + " " + QString::number(QFileInfo(f).size()) + " " + hash;
        }
        out.sort();
        return out;
    }
};

// Running and done with its start: the lock is taken and the deferred start has written the records.
void waitUntilStarted(const Home& home)
{
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.lockFile()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.dir.filePath("config/Ravossa/Ravossa.ini")), 10000);
    QTest::qWait(1500);
}

void stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace

void InstanceTest::secondStartExitsWithoutWriting_data()
{
    QTest::addColumn<bool>("withRuntime");
    QTest::newRow("lock in the runtime folder") << true;
    QTest::newRow("no runtime folder: lock in the config folder") << false;
}

void InstanceTest::secondStartExitsWithoutWriting()
{
    QFETCH(bool, withRuntime);
    Home home;
    home.withRuntime = withRuntime;
    QProcess first;
    home.start(first);
    waitUntilStarted(home);
    QVERIFY(QFile::exists(home.dir.filePath("Desktop/Ravossa.desktop")));
    QVERIFY(QDir(home.dir.filePath("Documents/Screen_Qorvex")).exists());

    const QStringList before = home.snapshot();
    QProcess second;
    home.start(second, QProcess::SeparateChannels);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // It says why, in one line.
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QCOMPARE(said.count("Another instance runs already (process " + QString::number(first.processId())), 1);
    QCOMPARE(home.snapshot(), before);
    QCOMPARE(first.state(), QProcess::Running);
    stop(first);
}

void InstanceTest::lockOfCrashedRunIsTakenOver()
{
    Home home;
    QProcess crashed;
    home.start(crashed);
    waitUntilStarted(home);
    const qint64 pid = crashed.processId();
    QVERIFY(pid > 0);   // kill(0) would take the whole process group with it
    ::kill(pid_t(pid), SIGKILL);
    QVERIFY(crashed.waitForFinished(5000));
    QVERIFY(QFile::exists(home.lockFile()));   // left behind

    QProcess next;
    home.start(next);
    QTest::qWait(2000);
    QCOMPARE(next.state(), QProcess::Running);
    QFile lock(home.lockFile());
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readLine().trimmed().toLongLong(), next.processId());
    stop(next);
}

// No folder can hold the lock: nothing tells whether another instance has the box, so no start goes
// on to it. Each says why, waits on its notice without touching the box or the files, and the
// session can still end it.
void InstanceTest::startWithoutAnyLockEndsBeforeTheBox()
{
    Home home;
    QFile blocker(home.dir.filePath("blocker"));   // a file: nothing can be made under it
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcessEnvironment env = home.env();
    env.insert("XDG_RUNTIME_DIR", blocker.fileName() + "/run");
    env.insert("XDG_CONFIG_HOME", blocker.fileName() + "/config");
    env.insert("RAVOSSA_SIM_LOG", home.dir.filePath("sim.log"));
    const QStringList before = home.snapshot();

    QProcess starts[2];
    for (QProcess& p : starts) {
        p.setProcessEnvironment(env);
        p.start(RAVOSSA_PROGRAM, QStringList());
        QVERIFY(p.waitForStarted());
    }
    for (QProcess& p : starts) {
        QString said;
        QTRY_VERIFY_WITH_TIMEOUT((said += QString::fromLocal8Bit(p.readAllStandardError())).contains("No single-instance lock"), 10000);
        QVERIFY2(said.contains(blocker.fileName() + "/run: ") && said.contains(blocker.fileName() + "/config/Ravossa: "),
                 qPrintable(said));
        QCOMPARE(p.state(), QProcess::Running);   // the notice is up
    }
    for (QProcess& p : starts) {
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
    }
    QCOMPARE(home.snapshot(), before);   // no launcher, no data folder, no simulated box
}

// A session that ends while the box's connection report waits for a service that never answers: the
// wait ends at once, the process soon after, and the box hears of the end.
void InstanceTest::sessionEndDuringARequestEndsAtOnce()
{
    LocalService web;
    LocalService::Reply hang;
    hang.neverAnswer = true;
    web.reply("user/userConn/*", hang);
    Home home;
    QProcessEnvironment env = home.env();
    env.insert("RAVOSSA_SERVICE_URL", web.serviceUrl());
    env.insert("RAVOSSA_SIM_LOG", home.dir.filePath("sim.log"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(RAVOSSA_PROGRAM, QStringList());
    QVERIFY(program.waitForStarted());
    // The simulated box comes in two seconds after the start and is reported once identified.
    QTRY_VERIFY_WITH_TIMEOUT(!web.requests().isEmpty(), 20000);

    QElapsedTimer ended;
    ended.start();
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    // The request's own limit is 10 s; the measured figure (tools/measure-waiting.sh) is about 0.1 s.
    QVERIFY2(ended.elapsed() < 5000, qPrintable(QString::number(ended.elapsed())));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QFile log(home.dir.filePath("sim.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("SKC=0"));
}
