#include "tst_app.h"

#include "core/ProgramSettings.h"
#include "Fakes.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/LinuxShell.h"
#include "platform/SingleInstanceLock.h"
#include "platform/WorkingSet.h"
#include "service/RequestText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

void PlatformTest::launcherAndAutostartFiles()
{
    QTemporaryDir dir;
    LinuxShell shell({dir.filePath("Documents"), dir.filePath("Desktop"), dir.filePath("autostart"), dir.filePath("icons")});
    const QString program = "/opt/my apps/ravossa";
    QVERIFY(shell.writeDesktopLauncher({"Ravossa", program, "/opt/my apps", "Ravossa"}));
    const QString launcher = dir.filePath("Desktop/Ravossa.desktop");
    QSettings entry(launcher, QSettings::IniFormat);
    QCOMPARE(entry.value("Desktop Entry/Name").toString(), QStringLiteral("Ravossa"));
    QCOMPARE(entry.value("Desktop Entry/Type").toString(), QStringLiteral("Application"));
    // A description that repeats the name gives way to the launcher's own comment, and the icon it
    // names is found in the user's icon folder, the program's own picture.
    auto lines = [&launcher] {
        QFile f(launcher);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n') : QStringList();
    };
    QVERIFY(lines().contains("Comment=" + LinuxShell::kLauncherComment));
    QVERIFY(lines().contains("Icon=ravossa"));
    QFile icon(dir.filePath("icons/hicolor/scalable/apps/ravossa.svg"));
    QFile bundled(":/ball/appIcon.svg");
    QVERIFY(icon.open(QIODevice::ReadOnly) && bundled.open(QIODevice::ReadOnly));
    QCOMPARE(icon.readAll(), bundled.readAll());
    if (const QString validator = QStandardPaths::findExecutable("desktop-file-validate"); !validator.isEmpty()) {
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {launcher});
        QVERIFY(validate.waitForFinished(30000));
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0,
                 validate.readAll().constData());
    }
    QVERIFY(QFile::permissions(launcher) & QFile::ExeOwner);
    QFile raw(launcher);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains("Exec=\"/opt/my apps/ravossa\"\n"));

    // A second write replaces the first.
    QVERIFY(shell.writeDesktopLauncher({"Ravossa", "/usr/bin/ravossa", "/usr/bin", "Ravossa"}));
    raw.close();
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains("Exec=\"/usr/bin/ravossa\"\n"));
    // A description that says more than the name is the comment.
    QVERIFY(shell.writeDesktopLauncher({"Ravossa", "/usr/bin/ravossa", "/usr/bin", "Eye care at the screen"}));
    QVERIFY(lines().contains("Comment=Eye care at the screen"));

    const QString entryFile = dir.filePath("autostart/Qorvex.desktop");
    QVERIFY(shell.setAutostart("Qorvex", program));
    QVERIFY(QFile::exists(entryFile));
    QVERIFY(shell.setAutostart("Qorvex", QString()));
    QVERIFY(!QFile::exists(entryFile));
    QVERIFY(shell.setAutostart("Qorvex", QString()));   // removing what is not there succeeds

    // Reserved characters of the Exec key reach the program unchanged.
    QVERIFY(LinuxShell::desktopEntry("x", "/a/b$c\"d%e", "", "x").contains("Exec=\"/a/b\\\\$c\\\\\"d%%e\"\n"));
}

void PlatformTest::openUrlOnlyTakesWebAddresses()
{
    LinuxShell shell;
    QVERIFY(!shell.openUrl("file:///etc/passwd"));
    QVERIFY(!shell.openUrl("javascript:alert(1)"));
    QVERIFY(!shell.openUrl("/usr/bin/xterm"));
    QVERIFY(!shell.openUrl("http://"));
}

void PlatformTest::settingsStoreWritesAllValuesAtOnce()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Ravossa/Ravossa.ini");
    {
        IniSettingsStore store(file);
        QCOMPARE(store.value("iniQorvex_0"), QString());
        QVERIFY(store.setValues({{"iniQorvex_0", "MjAyMA=="}, {"iniQorvex_1", "line\r\nwith break"}}));
        // Written at once, not left for later, and read back by the same store.
        QVERIFY(QFile::exists(file));
        QCOMPARE(store.value("iniQorvex_0"), QStringLiteral("MjAyMA=="));
    }
    IniSettingsStore again(file);
    QCOMPARE(again.value("iniQorvex_0"), QStringLiteral("MjAyMA=="));
    QCOMPARE(again.value("iniQorvex_1"), QStringLiteral("line\r\nwith break"));
}

void PlatformTest::settingsFileIsTheUsersAlone_data()
{
    QTest::addColumn<int>("modeBefore");   // -1: no file yet
    QTest::addColumn<bool>("tightened");   // and logged
    QTest::newRow("new file") << -1 << false;
    QTest::newRow("old file open to all") << 0644 << true;
    QTest::newRow("old file open to the group") << 0660 << true;
    QTest::newRow("old file already the user's") << 0600 << false;
}

// The remembered login goes into this file: however it came to be, after a write only the user may read it.
void PlatformTest::settingsFileIsTheUsersAlone()
{
    QFETCH(int, modeBefore);
    QFETCH(bool, tightened);
    QTemporaryDir dir;
    const QString file = dir.filePath("Ravossa/Ravossa.ini");
    if (modeBefore >= 0) {
        QDir().mkpath(dir.filePath("Ravossa"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Software]\niniQorvex_0=MjAyMA==\n");
        old.close();
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(modeBefore)), 0);
    }
    if (tightened)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings file .* was open to other users .*now the user's alone"));
    else
        QTest::failOnWarning(QRegularExpression("settings file"));
    IniSettingsStore store(file);
    QVERIFY(store.setValues({{"iniQorvex_9", "MTM4MDAxMzgwMDBfc2VhbGVk"}}));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
    QCOMPARE(IniSettingsStore(file).value("iniQorvex_9"), QStringLiteral("MTM4MDAxMzgwMDBfc2VhbGVk"));
    if (modeBefore >= 0)
        QCOMPARE(store.value("iniQorvex_0"), QStringLiteral("MjAyMA=="));   // the rest of the old file stays
}

namespace {
// A folder of the kind named, under `base`: "own" (the user's alone), "unset" (no folder given),
// "missing", "open to others", "open to the group", "another user's", "a file", "read-only" (the
// user's own, but no file may be made in it), "too deep" (the user's own, but its path is so long that
// no file in it can be named).
QString folderOfKind(const QTemporaryDir& base, const QString& name, const QString& kind)
{
    QString path = base.filePath(name);
    if (kind == "unset")
        return QString();
    if (kind == "missing")
        return path;
    if (kind == "a file") {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    if (kind == "another user's" && ::geteuid() != 0)
        return QStringLiteral("/");   // root's
    if (kind == "too deep") {
        // The folder's own path fits in PATH_MAX; with "/zarku_qorvex_.lock" after it, it does not.
        const int length = PATH_MAX - 16;
        while (path.size() < length)
            path += u'/' + QString(qBound(1, length - int(path.size()) - 1, 200), u'd');
    }
    QDir().mkpath(path);
    const mode_t mode = kind == "open to others" ? 0777 : kind == "open to the group" ? 0770 : kind == "read-only" ? 0500 : 0700;
    ::chmod(QFile::encodeName(path).constData(), mode);
    if (kind == "another user's" && ::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
        return QString();
    return path;
}
}  // namespace

void PlatformTest::lockLivesInAFolderOfTheUsersOwn_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("expected");   // "runtime", "config" or "" (none: the start must end)
    QTest::newRow("own runtime folder") << "own" << "own" << "runtime";
    QTest::newRow("no runtime folder, config made") << "unset" << "missing" << "config";
    QTest::newRow("runtime folder missing") << "missing" << "own" << "config";
    QTest::newRow("runtime folder open to others") << "open to others" << "own" << "config";
    QTest::newRow("runtime folder open to the group") << "open to the group" << "own" << "config";
    QTest::newRow("runtime folder another user's") << "another user's" << "own" << "config";
    QTest::newRow("runtime folder is a file") << "a file" << "own" << "config";
    QTest::newRow("runtime folder read-only") << "read-only" << "own" << "config";
    QTest::newRow("runtime folder cannot name a file") << "too deep" << "own" << "config";
    QTest::newRow("neither is the user's own") << "open to others" << "another user's" << "";
    QTest::newRow("neither can hold a file") << "too deep" << "too deep" << "";
    QTest::newRow("config cannot be made") << "unset" << "under a file" << "";
}

// Where the lock goes, and that a second start with the same folders finds it there, also when the
// runtime folder cannot hold it; with no folder that can, nothing may start.
void PlatformTest::lockLivesInAFolderOfTheUsersOwn()
{
    QFETCH(QString, runtime);
    QFETCH(QString, config);
    QFETCH(QString, expected);
    if (::geteuid() == 0 && runtime == "read-only")
        QSKIP("root may make files in a read-only folder");
    QTemporaryDir base;
    const QString runtimeFolder = folderOfKind(base, "run", runtime);
    const QString configFolder = config == "under a file" ? folderOfKind(base, "blocker", "a file") + "/Ravossa"
                                                          : folderOfKind(base, "config/Ravossa", config);
    SingleInstanceLock lock("zarku_qorvex_", runtimeFolder, configFolder);
    if (expected.isEmpty()) {
        QCOMPARE(lock.tryAcquire(), SingleInstanceLock::Outcome::Unavailable);
        QVERIFY(lock.path().isEmpty());
        if (!runtimeFolder.isEmpty())
            QVERIFY2(lock.failure().contains(runtimeFolder), qPrintable(lock.failure()));
        QVERIFY2(lock.failure().contains(configFolder), qPrintable(lock.failure()));
        return;
    }
    const QString chosen = expected == "runtime" ? runtimeFolder : configFolder;
    QCOMPARE(lock.tryAcquire(), SingleInstanceLock::Outcome::Acquired);
    QCOMPARE(lock.path(), QDir(chosen).filePath("zarku_qorvex_.lock"));
    QVERIFY(QFile::exists(lock.path()));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(chosen).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0700));

    SingleInstanceLock second("zarku_qorvex_", runtimeFolder, configFolder);
    QCOMPARE(second.tryAcquire(), SingleInstanceLock::Outcome::HeldElsewhere);
    QCOMPARE(second.path(), lock.path());
}

void PlatformTest::programSettingsDefaultsAndOverrides()
{
    FakeSettingsStore store;
    ProgramSettings s = ProgramSettings::load(store, QProcessEnvironment());
    QVERIFY(s.serviceUrl.startsWith("http://127.0.0.1:"));
    QVERIFY(s.serviceUrl.endsWith("/screen_qorvex/public/index.php/index/"));
    QVERIFY(s.installerUrl.endsWith("/QorvexDL.exe"));
    QCOMPARE(s.box, QStringLiteral("hid"));
    QCOMPARE(store.values.value("ServiceUrl"), s.serviceUrl);   // written so users find it
    QCOMPARE(s.relatedProducts[1].name, ProgramSettings::defaultRelatedProducts()[1].name);
    QCOMPARE(store.values.value("RelatedProduct2Description"), ProgramSettings::defaultRelatedProducts()[1].description);

    QProcessEnvironment env;
    env.insert("RAVOSSA_SERVICE_URL", "http://127.0.0.1:5000/screen_qorvex/public/index.php/index");
    env.insert("RAVOSSA_BOX", "Simulator");
    store.values["InstallerUrl"] = "https://example.invalid/QorvexDL.exe";
    s = ProgramSettings::load(store, env);
    QCOMPARE(s.serviceUrl, QStringLiteral("http://127.0.0.1:5000/screen_qorvex/public/index.php/index/"));
    QCOMPARE(s.box, QStringLiteral("simulator"));
    QCOMPARE(s.installerUrl, QStringLiteral("https://example.invalid/QorvexDL.exe"));
    store.values["RelatedProduct1Name"] = "护眼灯";
    QCOMPARE(ProgramSettings::load(store, env).relatedProducts[0].name, QStringLiteral("护眼灯"));
    QVERIFY(!store.values.value("ServiceUrl").contains("5000"));   // an override is not stored

    // The installer key has no default; the setting or its override gives it.
    QVERIFY(s.installerPublicKey.isEmpty());
    store.values["InstallerPublicKey"] = "ab12";
    QCOMPARE(ProgramSettings::load(store, env).installerPublicKey, QStringLiteral("ab12"));
    env.insert("RAVOSSA_INSTALLER_PUBKEY", " cd34 ");
    QCOMPARE(ProgramSettings::load(store, env).installerPublicKey, QStringLiteral("cd34"));
}

void PlatformTest::requestTextEncodesValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits and letters unchanged") << "13800001111abcXYZ" << "13800001111abcXYZ";
    QTest::newRow("unreserved kept") << "a-b.c_d~e" << "a-b.c_d~e";
    QTest::newRow("slash") << "a/b" << "a%2Fb";
    QTest::newRow("query and fragment") << "p?q#r" << "p%3Fq%23r";
    QTest::newRow("percent and space") << "5% off" << "5%25%20off";
    QTest::newRow("utf-8") << "护眼" << "%E6%8A%A4%E7%9C%BC";
    QTest::newRow("an address") << "http://x.invalid/" << "http%3A%2F%2Fx.invalid%2F";
}

void PlatformTest::requestTextEncodesValues()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(RequestText("user/login").add("password", value).add("is_auto", 1).text(),
             "user/login/password/" + expected + "/is_auto/1");
}

namespace {

// Resident kB of the mapping that starts at `at`, from the process's own account of its memory.
long residentKb(const void* at)
{
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray start = QByteArray::number(quintptr(at), 16) + '-';
    static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    bool inside = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (header.match(QString::fromLatin1(line)).hasMatch())
            inside = line.startsWith(start);
        else if (inside && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toLong();
    }
    return -1;
}

}  // namespace

// The trim lets go of the pages of a font file the process only read, which come back with the same
// bytes, and never of pages it wrote, even once they were made read-only as a library's relocated data
// is: dropping those would put the file's bytes back in their place.
void PlatformTest::workingSetTrimKeepsWhatWasWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.ttf"));
    const long page = sysconf(_SC_PAGESIZE);
    const qsizetype size = 64 * page;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes(size, 'f');
        QCOMPARE(f.write(bytes), size);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const int fd = file.handle();
    auto* read = static_cast<volatile char*>(mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0));
    auto* written = static_cast<char*>(mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
    QVERIFY(read != MAP_FAILED);
    QVERIFY(written != MAP_FAILED);
    long sum = 0;
    for (qsizetype i = 0; i < size; i += page)
        sum += read[i];
    QCOMPARE(sum, long('f') * 64);
    for (qsizetype i = 0; i < size; i += page)
        written[i] = 'w';
    QCOMPARE(mprotect(written, size_t(size), PROT_READ), 0);
    QCOMPARE(residentKb(const_cast<char*>(read)), 64 * page / 1024);

    const workingset::Trimmed trimmed = workingset::trim();
    QVERIFY(trimmed.mappings >= 1);
    QCOMPARE(residentKb(const_cast<char*>(read)), 0L);
    for (qsizetype i = 0; i < size; i += page) {
        QCOMPARE(read[i], 'f');
        QCOMPARE(written[i], 'w');
    }
    munmap(const_cast<char*>(read), size_t(size));
    munmap(written, size_t(size));
}
