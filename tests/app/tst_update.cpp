#include "tst_app.h"

#include "LocalService.h"
#include "TestContext.h"
#include "app/SelfUpdate.h"
#include "platform/linux/CurlHttpClient.h"
#include "platform/linux/SodiumCodeSignature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <sodium.h>

namespace {

struct KeyPair {
    QByteArray publicKey{int(crypto_sign_PUBLICKEYBYTES), '\0'};
    QByteArray secretKey{int(crypto_sign_SECRETKEYBYTES), '\0'};
    KeyPair()
    {
        QVERIFY(sodium_init() >= 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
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

// The update with a real service on 127.0.0.1 that serves the installer and its signature.
struct Update {
    TestContext t;
    LocalService web;
    CurlHttpClient http;
    KeyPair trusted;
    std::unique_ptr<SodiumCodeSignature> signature;
    SelfUpdate update{t.ctx};

    explicit Update(const QString& key)
    {
        t.state.DataFolder = t.dir.filePath(QStringLiteral("Screen_Qorvex"));
        QDir().mkpath(t.state.DataFolder);
        t.ctx.program.installerUrl = web.baseUrl() + QStringLiteral("download/QorvexDL.exe");
        t.ctx.http = &http;
        signature = std::make_unique<SodiumCodeSignature>(key == "trusted" ? QString::fromLatin1(trusted.publicKey.toHex()) : key);
        t.ctx.codeSignature = signature.get();
    }
    QString installerPath() const { return QDir(t.state.DataFolder).filePath(QStringLiteral("QorvexDL.exe")); }
    QString marker() const { return QDir(t.state.DataFolder).filePath(QStringLiteral("ran.txt")); }

    SelfUpdate::Outcome run()
    {
        QSignalSpy ended(&update, &SelfUpdate::ended);
        update.Timer3Timer();
        if (ended.isEmpty() && !ended.wait(20000))
            return SelfUpdate::Outcome::Superseded;   // never ended: no outcome a test expects
        return ended.first().first().value<SelfUpdate::Outcome>();
    }
    QStringList requests() const
    {
        QStringList out;
        for (const LocalService::Request& r : web.requests())
            out << r.method + u' ' + r.path;
        return out;
    }
};

}  // namespace

void UpdateTest::installerRunsOnlyWithAGoodSignature_data()
{
    QTest::addColumn<QString>("key");         // "trusted", or the text of the key setting
    QTest::addColumn<QString>("signature");   // good, foreign (another key's), bad (bytes that are none), missing
    QTest::addColumn<bool>("onDisk");         // the complete installer is on disk already
    QTest::addColumn<bool>("announced");      // the server announces the length
    QTest::addColumn<SelfUpdate::Outcome>("outcome");
    QTest::addColumn<QStringList>("requests");

    using O = SelfUpdate::Outcome;
    const QString head = QStringLiteral("HEAD /download/QorvexDL.exe");
    const QString get = QStringLiteral("GET /download/QorvexDL.exe");
    const QString sig = QStringLiteral("GET /download/QorvexDL.exe.sig");
    QTest::newRow("downloaded, good signature") << "trusted" << "good" << false << true << O::InstallerStarted
                                                << QStringList{head, get, sig};
    QTest::newRow("complete on disk: no download") << "trusted" << "good" << true << true << O::InstallerStarted
                                                   << QStringList{head, sig};
    QTest::newRow("no content length") << "trusted" << "good" << false << false << O::Incomplete
                                        << QStringList{head, get};
    QTest::newRow("foreign key") << "trusted" << "foreign" << false << true << O::Refused << QStringList{head, get, sig};
    QTest::newRow("bad signature") << "trusted" << "bad" << false << true << O::Refused << QStringList{head, get, sig};
    QTest::newRow("missing signature") << "trusted" << "missing" << true << true << O::Refused << QStringList{head, sig};
    QTest::newRow("no key set") << "" << "good" << true << true << O::Refused << QStringList{head, sig};
    QTest::newRow("key setting not a key") << "not a key" << "good" << true << true << O::Refused
                                           << QStringList{head, sig};
}

void UpdateTest::installerRunsOnlyWithAGoodSignature()
{
    QFETCH(QString, key);
    QFETCH(QString, signature);
    QFETCH(bool, onDisk);
    QFETCH(bool, announced);
    QFETCH(SelfUpdate::Outcome, outcome);
    QFETCH(QStringList, requests);

    Update u(key);
    LocalService::Reply file{kInstaller, 200, "application/octet-stream"};
    file.chunked = !announced;
    u.web.reply(QStringLiteral("/download/QorvexDL.exe"), file);
    if (signature != "missing") {
        const QByteArray sig = signature == "good"      ? u.trusted.sign(kInstaller)
                               : signature == "foreign" ? KeyPair().sign(kInstaller)
                                                        : QByteArray(int(crypto_sign_BYTES), 'x');
        u.web.reply(QStringLiteral("/download/QorvexDL.exe.sig"), {sig, 200, "application/octet-stream"});
    }
    if (onDisk) {
        QFile f(u.installerPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kInstaller);
    }
    QSignalSpy progress(&u.update, &SelfUpdate::progress);

    if (outcome != SelfUpdate::Outcome::InstallerStarted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: "));   // the reason, once
    QCOMPARE(u.run(), outcome);
    QCOMPARE(u.requests(), requests);
    QFile written(u.installerPath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), kInstaller);
    if (requests.contains(QStringLiteral("GET /download/QorvexDL.exe")) && announced) {
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(kInstaller.size()));
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(kInstaller.size()));
    }

    const bool runnable = QFileInfo(u.installerPath()).permissions() & QFile::ExeOwner;
    if (outcome == SelfUpdate::Outcome::InstallerStarted) {
        QVERIFY(runnable);
        auto ran = [&] {
            QFile f(u.marker());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(ran(), QByteArray("-s\n"), 20000);
    } else {
        // Never made runnable, never started.
        QVERIFY(!runnable);
        QVERIFY(!QFile::exists(u.marker()));
    }
}

void UpdateTest::failedExchangesEndTheRun()
{
    Update u(QStringLiteral("trusted"));
    // No installer at the address: the HEAD fails and nothing is downloaded or run.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: asking for the installer's size failed"));
    QCOMPARE(u.run(), SelfUpdate::Outcome::Failed);
    QCOMPARE(u.requests(), QStringList{"HEAD /download/QorvexDL.exe"});
    QVERIFY(!QFile::exists(u.installerPath()));
    QVERIFY(!u.update.running());

    // Without an HTTP client there is nothing to ask.
    u.t.ctx.http = nullptr;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: there is no HTTP client"));
    QCOMPARE(u.run(), SelfUpdate::Outcome::Failed);
}
