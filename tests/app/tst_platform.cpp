#include "tst_app.h"

#include "Fakes.h"
#include "app/ProgramSettings.h"
#include "platform/SingleInstanceLock.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/LinuxShell.h"
#include "service/RequestText.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

void PlatformTest::launcherAndAutostartFiles()
{
    QTemporaryDir dir;
    LinuxShell shell({dir.filePath("Documents"), dir.filePath("Desktop"), dir.filePath("autostart")});
    const QString program = "/opt/my apps/ravossa";
    QVERIFY(shell.writeDesktopLauncher({"Ravossa", program, "/opt/my apps", "Ravossa"}));
    const QString launcher = dir.filePath("Desktop/Ravossa.desktop");
    QSettings entry(launcher, QSettings::IniFormat);
    QCOMPARE(entry.value("Desktop Entry/Name").toString(), QStringLiteral("Ravossa"));
    QCOMPARE(entry.value("Desktop Entry/Type").toString(), QStringLiteral("Application"));
    QVERIFY(QFile::permissions(launcher) & QFile::ExeOwner);
    QFile raw(launcher);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains("Exec=\"/opt/my apps/ravossa\"\n"));

    // A second write replaces the first.
    QVERIFY(shell.writeDesktopLauncher({"Ravossa", "/usr/bin/ravossa", "/usr/bin", "Ravossa"}));
    raw.close();
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains("Exec=\"/usr/bin/ravossa\"\n"));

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

namespace {
// A folder of the kind named, under `base`: "own" (the user's alone), "unset" (no folder given),
// "missing", "open to others", "open to the group", "another user's", "a file".
QString folderOfKind(const QTemporaryDir& base, const QString& name, const QString& kind)
{
    const QString path = base.filePath(name);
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
    QDir().mkpath(path);
    const mode_t mode = kind == "open to others" ? 0777 : kind == "open to the group" ? 0770 : 0700;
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
    QTest::addColumn<QString>("expected");   // "runtime", "config" or "" (none: the program runs unguarded)
    QTest::newRow("own runtime folder") << "own" << "own" << "runtime";
    QTest::newRow("no runtime folder, config made") << "unset" << "missing" << "config";
    QTest::newRow("runtime folder missing") << "missing" << "own" << "config";
    QTest::newRow("runtime folder open to others") << "open to others" << "own" << "config";
    QTest::newRow("runtime folder open to the group") << "open to the group" << "own" << "config";
    QTest::newRow("runtime folder another user's") << "another user's" << "own" << "config";
    QTest::newRow("runtime folder is a file") << "a file" << "own" << "config";
    QTest::newRow("neither is the user's own") << "open to others" << "another user's" << "";
}

void PlatformTest::lockLivesInAFolderOfTheUsersOwn()
{
    QFETCH(QString, runtime);
    QFETCH(QString, config);
    QFETCH(QString, expected);
    QTemporaryDir base;
    const QString runtimeFolder = folderOfKind(base, "run", runtime);
    const QString configFolder = folderOfKind(base, "config/Ravossa", config);
    const QString chosen = SingleInstanceLock::lockFolder(runtimeFolder, configFolder);
    QCOMPARE(chosen, expected == "runtime" ? runtimeFolder : expected == "config" ? configFolder : QString());
    if (chosen.isEmpty())
        return;
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(chosen).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    SingleInstanceLock lock("zarku_qorvex_", chosen);
    QVERIFY(lock.tryAcquire());
    QCOMPARE(lock.path(), QDir(chosen).filePath("zarku_qorvex_.lock"));
    QVERIFY(QFile::exists(lock.path()));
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
