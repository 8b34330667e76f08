/*
 * Runs the self-update against a small HTTP service on the local machine, using key pairs made on
 * the spot, and checks both what it requests and what it starts. The fixture joins a test context,
 * the service, a real HTTP client and a signature checker to one SelfUpdate, whose starter is
 * replaced so that launches are recorded. A full run asks for the installer's size, its manifest
 * and the signature, downloads the installer unless a matching one is on disk, then starts a copy.
 * The started version stays in the context's settings, which links successive runs. Version
 * comparing and manifest parsing are tested without the service.
 */
#include "tst_app.h"

#include "app/SelfUpdate.h"
#include "LocalService.h"
#include "platform/linux/CurlHttpClient.h"
#include "platform/linux/SodiumCodeSignature.h"
#include "TestContext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <sodium.h>

#include <cstdio>

namespace {

// A fresh random signing key pair for each object, so two objects have different keys and a
// signature made with one does not verify with the other. The arrays get their full size before
// the constructor body runs, because libsodium writes into them directly.
struct KeyPair {
    QByteArray publicKey{int(crypto_sign_PUBLICKEYBYTES), '\0'};
    QByteArray secretKey{int(crypto_sign_SECRETKEYBYTES), '\0'};
    KeyPair()
    {
        // sodium_init() returns 0 the first time and 1 when the library is already set up, so only
        // a negative result is a failure. Later key pairs in the same process depend on 1 being
        // accepted.
        QVERIFY(sodium_init() >= 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    // Makes a detached signature: the result holds the signature alone, not the data. The length
    // pointer may be null because the signature always fills the crypto_sign_BYTES reserved for
    // it.
    QByteArray sign(const QByteArray& data) const
    {
        QByteArray sig(int(crypto_sign_BYTES), '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return sig;
    }
};

// An installer that only notes that it ran, and with what, beside itself.
const QByteArray kInstaller = "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/ran.txt\"\n";
// Higher than 2020.12.10.1, which the tables use as the version already installed, since the first
// part decides: 2021 > 2020.
const QString kNewer = QStringLiteral("2021.1.1.0");

// Builds the three lines the parser expects: version, file name and the SHA-256 as 64 lower-case
// hex digits. Each line ends in LF, the last one too, because a text without the final LF is
// refused. Nothing is checked here, so a test can pass "newest" as the version and get a text that
// can be signed but not parsed.
QByteArray manifestFor(const QString& version, const QString& name, const QByteArray& bytes)
{
    return version.toLatin1() + '\n' + name.toLatin1() + '\n' +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
}

// A file that is missing or cannot be opened reads as empty. The tests use this to compare
// "nothing on disk" with an empty expected value, and to poll for a file that has yet to appear.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the permissions explicitly after the file is closed, so they do not depend on the umask. A
// failed QVERIFY leaves only this function: the test is marked as failed, but the caller carries
// on.
void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    QVERIFY(f.setPermissions(permissions));
}

constexpr QFile::Permissions kRunnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The update with a real service on 127.0.0.1 that serves the installer, its manifest and the
// manifest's signature. What would be started is recorded; `forward` really starts it.
struct Update {
    // The order of the members matters. `update` is built from t.ctx, so `t` has to come first,
    // and destruction in reverse order ends `update` while the client, the service and the
    // signature checker it was given still exist.
    TestContext t;
    LocalService web;
    CurlHttpClient http;
    KeyPair trusted;
    std::unique_ptr<SodiumCodeSignature> signature;
    SelfUpdate update{t.ctx};
    QList<QStringList> started;            // program, then arguments
    std::function<void()> beforeStart;     // what happens between the check and the start
    bool forward = false;

    // The word "trusted" stands for the public key of `trusted`, passed on as hex. Any other text
    // goes to the signature checker as it is, which lets a test try an empty key setting or one
    // that is not a key.
    explicit Update(const QString& key = QStringLiteral("trusted"))
    {
        t.state.DataFolder = t.dir.filePath(QStringLiteral("Screen_Qorvex"));
        QDir().mkpath(t.state.DataFolder);
        t.ctx.program.installerUrl = web.baseUrl() + QStringLiteral("download/QorvexDL.exe");
        t.ctx.http = &http;
        signature = std::make_unique<SodiumCodeSignature>(key == "trusted" ? QString::fromLatin1(trusted.publicKey.toHex()) : key);
        t.ctx.codeSignature = signature.get();
        // Takes the place of the real launch. `beforeStart` runs first, so a test can change the
        // disk at the last moment before the program starts. Without `forward` nothing is launched
        // and the start is reported as successful.
        update.setStarter([this](const QString& program, const QStringList& arguments) {
            if (beforeStart)
                beforeStart();
            started.append(QStringList{program} + arguments);
            return !forward || SelfUpdate::startDetached(program, arguments);
        });
    }
    QString installerPath() const { return QDir(t.state.DataFolder).filePath(QStringLiteral("QorvexDL.exe")); }

    // Serves `bytes` as the installer, with a manifest that `trusted` signs.
    void serve(const QByteArray& bytes, const QString& version = kNewer)
    {
        web.reply(QStringLiteral("/download/QorvexDL.exe"), {bytes, 200, "application/octet-stream"});
        // The hash is taken from the same bytes that are served, so a run that fails after serve()
        // fails for a reason the test added itself.
        serveManifest(manifestFor(version, QStringLiteral("QorvexDL.exe"), bytes), trusted);
    }
    void serveManifest(const QByteArray& manifest, const KeyPair& signer)
    {
        web.reply(QStringLiteral("/download/QorvexDL.exe.manifest"), {manifest, 200, "text/plain"});
        web.reply(QStringLiteral("/download/QorvexDL.exe.manifest.sig"), {signer.sign(manifest), 200, "application/octet-stream"});
    }

    // Does one complete run and returns its outcome. Requests of earlier runs are dropped first,
    // so requests() afterwards shows this run alone. Settings and files are kept, which the tests
    // with several runs rely on.
    SelfUpdate::Outcome run()
    {
        web.clearRequests();
        // The spy has to exist before the run starts, because a run may end inside the
        // Timer3Timer() call itself.
        QSignalSpy ended(&update, &SelfUpdate::ended);
        update.Timer3Timer();
        // wait() only notices a signal emitted after it is called, so a run that has already ended
        // must be recognised by the filled spy. Otherwise it would wait the full 20 seconds and
        // then report the wrong outcome.
        if (ended.isEmpty() && !ended.wait(20000))
            return SelfUpdate::Outcome::Superseded;   // never ended: no outcome a test expects
        return ended.first().first().value<SelfUpdate::Outcome>();
    }
    // Shortens each request to its method and what follows the installer's path: "GET
    // /download/QorvexDL.exe.manifest" becomes "GET .manifest". For the installer itself nothing
    // follows, which leaves "HEAD " or "GET " with the trailing space that the expected lists must
    // contain.
    QStringList requests() const
    {
        QStringList out;
        for (const LocalService::Request& r : web.requests())
            out << r.method + u' ' + r.path.mid(int(qstrlen("/download/QorvexDL.exe")));
        return out;
    }
    // Every file under the data folder that could be run.
    QStringList runnableFiles() const
    {
        QStringList out;
        // Hidden files and subfolders are searched too, so an executable left under a dot name or
        // deeper down is found. The started copy lies in a folder of its own below the data folder
        // and is expected in this list.
        QDirIterator it(t.state.DataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f = it.nextFileInfo();
            if (f.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther))
                out << f.filePath();
        }
        return out;
    }
};

}  // namespace

void UpdateTest::versionsCompareByTheirNumbers_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");   // -1, 0, 1; 2 when either is not a version
    QTest::newRow("last part") << "2020.12.10.1" << "2020.12.10.2" << -1;
    QTest::newRow("first part wins") << "2020.12.10.2" << "2021.1.1.0" << -1;
    QTest::newRow("newer") << "2021.1.1.0" << "2020.12.10.1" << 1;
    // As text "10" would sort before "9"; as numbers 10 > 9, so the result is 1.
    QTest::newRow("numbers, not text") << "2020.12.10.10" << "2020.12.10.9" << 1;
    QTest::newRow("same") << "2020.12.10.1" << "2020.12.10.1" << 0;
    QTest::newRow("missing part is 0") << "2020.12.10" << "2020.12.10.0" << 0;
    QTest::newRow("leading zeros") << "2020.012.10.1" << "2020.12.10.1" << 0;
    // A part of 18 digits does not fit in 32 bits but is still compared as a number. The last row
    // has a part of 19 digits and expects a refusal, so the accepted length ends between the two.
    QTest::newRow("longer than 64 bits") << "2020.12.10.123456789012345678" << "2020.12.10.99" << 1;
    QTest::newRow("empty") << "" << "2020.12.10.1" << 2;
    QTest::newRow("empty part") << "2020..10.1" << "2020.12.10.1" << 2;
    QTest::newRow("letters") << "2020.12.10.1b" << "2020.12.10.1" << 2;
    QTest::newRow("sign") << "2020.12.10.-1" << "2020.12.10.1" << 2;
    QTest::newRow("part too long") << "1.1234567890123456789" << "1.0" << 2;
}

void UpdateTest::versionsCompareByTheirNumbers()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    const std::optional<int> c = SelfUpdate::compareVersions(a, b);
    // A refused version gives no value, which value_or() turns into the 2 of the table. No real
    // comparison gives 2, so the two cases cannot be confused.
    QCOMPARE(c.value_or(2), expected);
    // Swapping the arguments must flip the sign: -1 becomes 1, and 0 stays 0. The check is limited
    // to valid pairs because value() throws on an empty optional.
    if (c)
        QCOMPARE(SelfUpdate::compareVersions(b, a).value(), -expected);
}

// Each refused row departs from the valid text in one respect, so a row that fails points to the
// rule that was lost.
void UpdateTest::manifestIsReadStrictly_data()
{
    const QByteArray hash(64, 'a');
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("three lines") << "2021.1.1.0\nQorvexDL.exe\n" + hash + "\n" << true;
    QTest::newRow("no last LF") << "2021.1.1.0\nQorvexDL.exe\n" + hash << false;
    QTest::newRow("CR LF") << "2021.1.1.0\r\nQorvexDL.exe\r\n" + hash + "\r\n" << false;
    QTest::newRow("fourth line") << "2021.1.1.0\nQorvexDL.exe\n" + hash + "\nmore\n" << false;
    QTest::newRow("short hash") << "2021.1.1.0\nQorvexDL.exe\n" + hash.left(63) + "\n" << false;
    QTest::newRow("not hex") << "2021.1.1.0\nQorvexDL.exe\n" + QByteArray(64, 'g') + "\n" << false;
    QTest::newRow("name with folder") << "2021.1.1.0\n../QorvexDL.exe\n" + hash + "\n" << false;
    QTest::newRow("not a version") << "v2021\nQorvexDL.exe\n" + hash + "\n" << false;
    // The lines are in order and the hash is well formed, but the text is 11 + 5000 + 1 + 64 + 1 =
    // 5077 bytes long, more than a manifest may have.
    QTest::newRow("past the cap") << "2021.1.1.0\n" + QByteArray(5000, 'a') + "\n" + hash + "\n" << false;
}

void UpdateTest::manifestIsReadStrictly()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    const std::optional<SelfUpdate::Manifest> m = SelfUpdate::parseManifest(text);
    // This comparison also guards the lines below: if the parser refuses a text that should pass,
    // the test returns here and the empty optional is not dereferenced.
    QCOMPARE(m.has_value(), valid);
    if (valid) {
        QCOMPARE(m->version, kNewer);
        QCOMPARE(m->fileName, QStringLiteral("QorvexDL.exe"));
        // The 64 digits "a" decode in pairs to 32 bytes of 0xaa, so the parser hands out the raw
        // digest and not its hex text.
        QCOMPARE(m->sha256, QByteArray(32, char(0xaa)));
    }
}

// Each row gives the state of the server and the disk, then the outcome and the exact requests
// expected. The requests show how far a run got: a manifest that is refused or not newer must end
// it before the installer is fetched.
void UpdateTest::installerRunsOnlyWhenItsSignedManifestPasses_data()
{
    QTest::addColumn<QString>("key");       // "trusted", or the text of the key setting
    QTest::addColumn<QString>("signer");    // trusted, foreign (another key), bad (bytes that are none), none
    QTest::addColumn<QString>("version");   // in the manifest; empty: no manifest is served
    QTest::addColumn<QString>("name");      // in the manifest
    QTest::addColumn<bool>("hashMatches");  // the manifest's SHA-256 is the served installer's
    QTest::addColumn<QString>("onDisk");    // none, complete, sameSize (other bytes), olderRunnable
    QTest::addColumn<bool>("announced");    // the server announces the length
    QTest::addColumn<SelfUpdate::Outcome>("outcome");
    QTest::addColumn<QStringList>("requests");

    using O = SelfUpdate::Outcome;
    const QString exe = QStringLiteral("QorvexDL.exe");
    const QStringList checked{"HEAD ", "GET .manifest", "GET .manifest.sig"};
    const QStringList downloaded = checked + QStringList{"GET "};
    QTest::newRow("downloaded") << "trusted" << "trusted" << kNewer << exe << true << "none" << true << O::InstallerStarted << downloaded;
    // The file on disk matches the signed hash, so the run starts it after the three checking
    // requests and does not fetch it again.
    QTest::newRow("complete on disk: no download") << "trusted" << "trusted" << kNewer << exe << true << "complete" << true
                                                   << O::InstallerStarted << checked;
    // The length on disk equals the announced one, so a comparison of sizes alone would accept the
    // wrong file. Only the hash tells them apart and leads to the download.
    QTest::newRow("same size on disk, other bytes: downloaded") << "trusted" << "trusted" << kNewer << exe << true << "sameSize"
                                                                << true << O::InstallerStarted << downloaded;
    QTest::newRow("older runnable file on disk replaced") << "trusted" << "trusted" << kNewer << exe << true << "olderRunnable"
                                                          << true << O::InstallerStarted << downloaded;
    // Without an announced length there is nothing to measure the arrived bytes against, so the
    // run ends as incomplete even though the content would match the hash.
    QTest::newRow("no content length") << "trusted" << "trusted" << kNewer << exe << true << "none" << false << O::Incomplete
                                       << downloaded;
    QTest::newRow("hash mismatch") << "trusted" << "trusted" << kNewer << exe << false << "none" << true << O::Refused << downloaded;
    QTest::newRow("hash mismatch, older runnable file on disk") << "trusted" << "trusted" << kNewer << exe << false
                                                                << "olderRunnable" << true << O::Refused << downloaded;
    QTest::newRow("same version") << "trusted" << "trusted" << "2020.12.10.1" << exe << true << "none" << true << O::NotNewer << checked;
    // 2020.12.9.5 is older than 2020.12.10.1 because the third part decides, 9 < 10. A valid
    // signature and a complete file on disk do not make an older version acceptable.
    QTest::newRow("downgrade") << "trusted" << "trusted" << "2020.12.9.5" << exe << true << "complete" << true << O::NotNewer
                               << checked;
    QTest::newRow("foreign key") << "trusted" << "foreign" << kNewer << exe << true << "none" << true << O::Refused << checked;
    QTest::newRow("bad signature") << "trusted" << "bad" << kNewer << exe << true << "complete" << true << O::Refused << checked;
    QTest::newRow("missing signature") << "trusted" << "none" << kNewer << exe << true << "complete" << true << O::Refused
                                       << checked;
    // The run stops at the manifest and does not ask for a signature, so the list is one request
    // shorter than `checked`.
    QTest::newRow("missing manifest") << "trusted" << "trusted" << "" << exe << true << "complete" << true << O::Refused
                                      << QStringList{"HEAD ", "GET .manifest"};
    QTest::newRow("signed text that is no manifest") << "trusted" << "trusted" << "newest" << exe << true << "none" << true
                                                     << O::Refused << checked;
    // The signature is genuine, but it vouches for a file of another name. The name has to match
    // too, or the signed manifest of one file could be used for another.
    QTest::newRow("manifest of another file") << "trusted" << "trusted" << kNewer << "Other.exe" << true << "none" << true
                                              << O::Refused << checked;
    // An empty key setting refuses everything and does not switch the check off, even with a
    // complete file on disk and a correctly signed manifest.
    QTest::newRow("no key set") << "" << "trusted" << kNewer << exe << true << "complete" << true << O::Refused << checked;
    QTest::newRow("key setting not a key") << "not a key" << "trusted" << kNewer << exe << true << "complete" << true
                                           << O::Refused << checked;
}

void UpdateTest::installerRunsOnlyWhenItsSignedManifestPasses()
{
    QFETCH(QString, key);
    QFETCH(QString, signer);
    QFETCH(QString, version);
    QFETCH(QString, name);
    QFETCH(bool, hashMatches);
    QFETCH(QString, onDisk);
    QFETCH(bool, announced);
    QFETCH(SelfUpdate::Outcome, outcome);
    QFETCH(QStringList, requests);

    Update u(key);
    LocalService::Reply file{kInstaller, 200, "application/octet-stream"};
    // A chunked reply carries no Content-Length, which is how the service leaves the size
    // unannounced.
    file.chunked = !announced;
    u.web.reply(QStringLiteral("/download/QorvexDL.exe"), file);
    if (!version.isEmpty()) {
        const QByteArray manifest = manifestFor(version, name, hashMatches ? kInstaller : QByteArray("other bytes"));
        u.web.reply(QStringLiteral("/download/QorvexDL.exe.manifest"), {manifest, 200, "text/plain"});
        // "foreign" is a well-formed signature from a key pair made for this one call. "bad" has
        // the right length but is no signature, so it is refused for its content and not for its
        // size.
        const QByteArray sig = signer == "trusted"   ? u.trusted.sign(manifest)
                               : signer == "foreign" ? KeyPair().sign(manifest)
                                                     : QByteArray(int(crypto_sign_BYTES), 'x');
        if (signer != "none")
            u.web.reply(QStringLiteral("/download/QorvexDL.exe.manifest.sig"), {sig, 200, "application/octet-stream"});
    }
    QByteArray before;
    if (onDisk == "complete")
        before = kInstaller;
    else if (onDisk == "sameSize")
        before = QByteArray(kInstaller.size(), 'z');
    else if (onDisk == "olderRunnable")
        before = "#!/bin/sh\n# an installer verified and made runnable by an older version\n";
    // The file is written as executable on purpose: the later checks can then show that the run
    // takes the execute permission away.
    if (!before.isEmpty())
        writeFile(u.installerPath(), before, kRunnable);
    QSignalSpy progress(&u.update, &SelfUpdate::progress);

    // ignoreMessage() also fails the test if the message does not come, so this demands a logged
    // reason. Two cases are exempt: a started installer, and the version that is already
    // installed, which is the ordinary case and has nothing to report.
    if (outcome != SelfUpdate::Outcome::InstallerStarted && !(outcome == SelfUpdate::Outcome::NotNewer && version == "2020.12.10.1"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: "));   // the reason, once
    QCOMPARE(u.run(), outcome);
    QCOMPARE(u.requests(), requests);
    // contains() compares whole entries, so "GET " matches the download of the installer only and
    // not "GET .manifest". Without an announced length there is no total to check the progress
    // against.
    if (requests.contains("GET ") && announced) {
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(kInstaller.size()));
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(kInstaller.size()));
    }

    // A download is never left under its temporary name, and nothing in the data folder is runnable
    // but the copy that was started.
    QVERIFY(!QFile::exists(u.update.partialPath()));
    if (outcome == SelfUpdate::Outcome::InstallerStarted) {
        QCOMPARE(u.started.size(), 1);
        QCOMPARE(u.started.first().mid(1), QStringList{"-s"});
        // The list must hold the started copy and nothing else, so the file under the installer's
        // own name has to be without execute permission, including in the rows that put it there
        // as executable.
        QCOMPARE(u.runnableFiles(), QStringList{u.started.first().first()});
        QCOMPARE(readFile(u.started.first().first()), kInstaller);
        QCOMPARE(readFile(u.installerPath()), kInstaller);   // the checked download took the installer's name
        QCOMPARE(u.t.settings.value(SelfUpdate::kStartedVersionName), kNewer);
    } else {
        QVERIFY(u.started.isEmpty());
        // This holds for refusals before any download as well: an executable installer from an
        // earlier run loses its execute permission even if the manifest fails.
        QCOMPARE(u.runnableFiles(), QStringList());
        // A refused download is removed; what was on disk before is left as it was, bar the run bit.
        QCOMPARE(readFile(u.installerPath()), before);
        // A refused or incomplete version must not be recorded as started, or a later run with a
        // good download would skip it.
        QVERIFY(u.t.settings.value(SelfUpdate::kStartedVersionName).isEmpty());
    }
}

// The file left in the data folder is not started again on the next start, nor is the version when
// the server serves it afresh; a newer version is.
void UpdateTest::eachVersionIsStartedOnce()
{
    Update u;
    u.serve(kInstaller);
    QCOMPARE(u.run(), SelfUpdate::Outcome::InstallerStarted);
    QCOMPARE(u.started.size(), 1);

    QCOMPARE(u.run(), SelfUpdate::Outcome::NotNewer);   // the complete file is still on disk
    // The three checking requests are still made, since the version on offer is known only from
    // the manifest. What is saved is the download and the start.
    QCOMPARE(u.requests(), (QStringList{"HEAD ", "GET .manifest", "GET .manifest.sig"}));
    // With the file gone only the recorded version can hold the run back, so this shows that the
    // setting decides and not what is on disk.
    QFile::remove(u.installerPath());
    QCOMPARE(u.run(), SelfUpdate::Outcome::NotNewer);
    QCOMPARE(u.started.size(), 1);

    const QByteArray next = kInstaller + "# 2021.2\n";
    // 2021.2.0.0 is above the recorded 2021.1.1.0 in the second part, 2 > 1, so it is started and
    // takes the place of the recorded version.
    u.serve(next, QStringLiteral("2021.2.0.0"));
    QCOMPARE(u.run(), SelfUpdate::Outcome::InstallerStarted);
    QCOMPARE(u.started.size(), 2);
    QCOMPARE(readFile(u.started.last().first()), next);
    QCOMPARE(u.t.settings.value(SelfUpdate::kStartedVersionName), QStringLiteral("2021.2.0.0"));
    // The copy an earlier run started is gone with the next run.
    QVERIFY(!QFile::exists(u.started.first().first()));
}

// What is started is the copy whose bytes were checked, in a folder of the user's alone: a file put in
// place of the data folder's installer after the check changes nothing. The copy really runs with "-s".
void UpdateTest::startedFileIsTheCheckedCopy()
{
    Update u;
    u.serve(kInstaller);
    u.forward = true;
    const QByteArray evil = "#!/bin/sh\necho swapped > \"$(dirname \"$0\")/ran.txt\"\n";
    // Called from the starter, so the checks are over and the path to start is already chosen when
    // the file is swapped.
    u.beforeStart = [&] {
        const QString other = QDir(u.t.state.DataFolder).filePath(QStringLiteral("evil"));
        writeFile(other, evil, kRunnable);
        // std::rename() replaces an existing target in one step, whereas QFile::rename() refuses
        // to overwrite one.
        QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(u.installerPath()).constData()), 0);
    };
    QCOMPARE(u.run(), SelfUpdate::Outcome::InstallerStarted);
    // Confirms that the swap took place; without it the checks below would pass for the wrong
    // reason.
    QCOMPARE(readFile(u.installerPath()), evil);

    QCOMPARE(u.started.size(), 1);
    const QFileInfo copy(u.started.first().first());
    QVERIFY(copy.isAbsolute());
    QVERIFY(copy.filePath() != u.installerPath());
    QCOMPARE(readFile(copy.filePath()), kInstaller);
    const QFileInfo folder(copy.path());
    // Qt reports the current user's rights in the User bits besides those of owner, group and
    // others. With the User bits masked out, the rest must be exactly read, write and execute for
    // the owner and nothing for anyone else.
    QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString marker = QDir(copy.path()).filePath(QStringLiteral("ran.txt"));
    // The copy runs as a detached process, so its output has to be polled for. The script writes
    // its arguments beside itself: "-s" shows both that the copy ran and how it was called, where
    // the swapped file would have written "swapped".
    QTRY_COMPARE_WITH_TIMEOUT(readFile(marker), QByteArray("-s\n"), 20000);
}

// The installer changes on the server between the HEAD and the download: the bytes that arrive are
// not the announced ones, which the log says, and the download is removed.
void UpdateTest::downloadOfAnotherSizeIsLoggedAndRemoved()
{
    Update u;
    u.serve(kInstaller);
    LocalService::Reply sig{u.trusted.sign(manifestFor(kNewer, QStringLiteral("QorvexDL.exe"), kInstaller)), 200,
                            "application/octet-stream"};
    // Holding back the signature stops the run after the HEAD has announced the old size and
    // before the download begins, which gives the test a fixed moment to change the installer.
    sig.held = true;
    u.web.reply(QStringLiteral("/download/QorvexDL.exe.manifest.sig"), sig);

    QSignalSpy ended(&u.update, &SelfUpdate::ended);
    // Started by hand, because run() would wait for an end that cannot come while the signature is
    // held.
    u.update.Timer3Timer();
    QTRY_COMPARE_WITH_TIMEOUT(u.requests().size(), 3, 20000);
    // The added text is 8 bytes long, which gives the `+ 8` in the expected message: 56 bytes
    // arrive where 48 were announced.
    u.web.reply(QStringLiteral("/download/QorvexDL.exe"), {kInstaller + "# grown\n", 200, "application/octet-stream"});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^update: %1 bytes arrived of the %2 announced$")
                                                              .arg(kInstaller.size() + 8)
                                                              .arg(kInstaller.size())));
    // Must come after the installer has been replaced, since the run may go on to the download as
    // soon as the signature arrives.
    u.web.releaseHeld();
    QVERIFY(ended.wait(20000));
    QCOMPARE(ended.first().first().value<SelfUpdate::Outcome>(), SelfUpdate::Outcome::Incomplete);
    QVERIFY(!QFile::exists(u.update.partialPath()));
    QVERIFY(!QFile::exists(u.installerPath()));
    QVERIFY(u.started.isEmpty());
}

void UpdateTest::failedExchangesEndTheRun()
{
    Update u;
    // No installer at the address: the HEAD fails and nothing is downloaded or run.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: asking for the installer's size failed"));
    QCOMPARE(u.run(), SelfUpdate::Outcome::Failed);
    QCOMPARE(u.requests(), QStringList{"HEAD "});
    QVERIFY(!QFile::exists(u.installerPath()));
    // A failed run must also clear the running state, and the next run on the same object depends
    // on it.
    QVERIFY(!u.update.running());

    // The start itself fails: the version stays to be started by a later run.
    u.serve(kInstaller);
    // Replaces the recording starter, so `started` stays empty from here on and only the outcome,
    // the settings and the disk show what happened.
    u.update.setStarter([](const QString&, const QStringList&) { return false; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: the installer could not be started"));
    QCOMPARE(u.run(), SelfUpdate::Outcome::Failed);
    QVERIFY(u.t.settings.value(SelfUpdate::kStartedVersionName).isEmpty());
    // By now the download has been checked and a copy prepared, so a failed start also has to
    // leave nothing executable behind.
    QCOMPARE(u.runnableFiles(), QStringList());

    // Without an HTTP client there is nothing to ask.
    u.t.ctx.http = nullptr;
    // The client is taken away long after the SelfUpdate was built, so this also requires each run
    // to look it up in the context again. The run must end with an outcome of its own and not
    // leave the caller waiting.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: there is no HTTP client"));
    QCOMPARE(u.run(), SelfUpdate::Outcome::Failed);
}
