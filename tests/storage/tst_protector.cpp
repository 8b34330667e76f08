/*
 * Exercises SodiumDataProtector with real key files in temporary folders. What one object seals
 * opens again in any object using the same key file; otherwise unprotect gives nullopt, and
 * protect gives an empty array when there is no usable key. The tests therefore build a second
 * object on the same path to stand for a later run.
 */
#include "tst_storage.h"

#include "platform/linux/SodiumDataProtector.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

void ProtectorTest::roundTripAndKeyFile()
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("config/Ravossa/protector.key"));
    SodiumDataProtector p(keyFile);
    QVERIFY(!QFile::exists(keyFile));   // made on first use, folder included

    const QByteArray secret = QStringLiteral("密码 pass").toUtf8();
    const QByteArray sealed = p.protect(secret);
    QVERIFY(!sealed.isEmpty());
    QVERIFY(!sealed.contains(secret));
    QCOMPARE(p.unprotect(sealed), std::optional<QByteArray>(secret));
    QVERIFY(p.protect(secret) != sealed);   // a fresh nonce every time
    // An empty secret comes back as a present but empty value, distinct from the nullopt of a
    // refusal.
    QCOMPARE(p.unprotect(p.protect(QByteArray())), std::optional<QByteArray>(QByteArray()));

    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));   // the user's alone
    QCOMPARE(QFile(keyFile).size(), 32);

    // The next run takes the same key.
    SodiumDataProtector later(keyFile);
    QCOMPARE(later.unprotect(sealed), std::optional<QByteArray>(secret));
}

void ProtectorTest::refusesWhatItDidNotProtect()
{
    QTemporaryDir dir;
    SodiumDataProtector mine(dir.filePath(QStringLiteral("mine.key")));
    SodiumDataProtector theirs(dir.filePath(QStringLiteral("theirs.key")));
    const QByteArray sealed = mine.protect("secret");

    QCOMPARE(theirs.unprotect(sealed), std::nullopt);
    // One flipped bit at the start, inside or at the end is enough for a refusal. The sealed form
    // must be longer than 30 bytes for the middle index to exist.
    for (int i : {0, 30, int(sealed.size()) - 1}) {
        QByteArray tampered = sealed;
        tampered[i] = char(tampered[i] ^ 0x01);
        QCOMPARE(mine.unprotect(tampered), std::nullopt);
    }
    QCOMPARE(mine.unprotect(sealed.left(sealed.size() - 1)), std::nullopt);
    QCOMPARE(mine.unprotect(QByteArray()), std::nullopt);
    QCOMPARE(mine.unprotect("plain password of an earlier version"), std::nullopt);
}

void ProtectorTest::damagedKeyFileIsLeftAlone()
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("protector.key"));
    SodiumDataProtector first(keyFile);
    const QByteArray sealed = first.protect("secret");

    // A key file cut short (or replaced by something else) gives no key, and is not replaced by a new
    // one: whatever it protected could never be read again.
    QFile f(keyFile);
    // Half of the 32 bytes a key file holds.
    QVERIFY(f.resize(16));
    // A new object has to read the cut file; the first one may still hold the whole key.
    SodiumDataProtector p(keyFile);
    QVERIFY(p.protect("secret").isEmpty());
    QCOMPARE(p.unprotect(sealed), std::nullopt);
    QCOMPARE(QFile(keyFile).size(), 16);
}

void ProtectorTest::keyFileOpenToOthersIsTightened()
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("protector.key"));
    const QByteArray sealed = SodiumDataProtector(keyFile).protect("secret");
    // Mode 0644: the group and others may read the key.
    QVERIFY(QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    // Must be set before the protector is made; the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was open to other users; it is now the user's alone"));
    SodiumDataProtector p(keyFile);
    QCOMPARE(p.unprotect(sealed), std::optional<QByteArray>("secret"));   // the same key, still good
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}
