/*
 * Checks what the program keeps on disk for working without the service: the copy of the programme
 * list and the queue of mode records still to be sent. Each test writes through the real storage
 * code into a temporary folder, in some cases alters the file as bytes or as JSON, and reads it
 * back through the same storage code. A file that doesn't pass must count as absent, never as
 * partly usable. The data functions list the kinds of damage, and the test of nearly the same name
 * applies one row at a time.
 */
#include "tst_offline.h"

#include "storage/ProgrammeCopy.h"
#include "storage/RecordQueue.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The text "ok" occurs once in this list, so replacing it gives a second list that is still valid
// JSON but can be told apart.
const QString kList = QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"light_count":0,"info":[]}})");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncate matters for the rows that shorten the file: without it the old tail would remain behind
// the new bytes. A failed open ends this helper only, not the test that called it.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Changes one field and leaves the others as they were, so a check stored in the file is not made
// to fit the new value.
QByteArray withField(const QByteArray& file, const QString& key, const QJsonValue& value)
{
    QJsonObject o = QJsonDocument::fromJson(file).object();
    o[key] = value;
    return QJsonDocument(o).toJson();
}

// The user appears inside the request text as well as beside it in the queue, which lets the tests
// make the two disagree.
QString record(const QString& user, int mode)
{
    return QStringLiteral("light/getModeRecord/user_id/%1/mode_id/%2/start_time/1766300000/end_time/1766300600/name/2").arg(user).arg(mode);
}

QStringList requests(const RecordQueue& q)
{
    QStringList out;
    for (const RecordQueue::Record& r : q.records())
        out << r.request;
    return out;
}

}  // namespace

using Damage = std::function<QByteArray(const QByteArray&)>;
// Needed for QTest to carry the function as a column and for QFETCH to get it back. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Damage)

void KeptFilesTest::copyIsReadBackOnlyWhenWhole_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("readBack");
    QTest::newRow("as written") << Damage([](const QByteArray& f) { return f; }) << true;
    QTest::newRow("cut short") << Damage([](const QByteArray& f) { return f.left(f.size() / 2); }) << false;
    // The changed reply has the same length and still parses, so neither the size nor the syntax
    // gives it away.
    QTest::newRow("reply changed") << Damage([](const QByteArray& f) {
        return withField(f, QStringLiteral("reply"), QString(kList).replace(QStringLiteral("\"ok\""), QStringLiteral("\"ko\"")));
    }) << false;
    // The right number in the wrong JSON type; it must not be converted silently.
    QTest::newRow("time as text") << Damage([](const QByteArray& f) { return withField(f, QStringLiteral("saved"), QStringLiteral("1766300000")); })
                                  << false;
    // A default QJsonValue is null, so the key is still there but holds no text.
    QTest::newRow("no user id") << Damage([](const QByteArray& f) { return withField(f, QStringLiteral("user_id"), QJsonValue()); }) << false;
    QTest::newRow("another kind of file") << Damage([](const QByteArray& f) { return withField(f, QStringLiteral("kind"), QStringLiteral("x")); })
                                          << false;
    QTest::newRow("an array") << Damage([](const QByteArray&) { return QByteArray("[1,2,3]"); }) << false;
    // Trailing blanks are legal in JSON, so the content is still good and only the size of 600 KiB
    // more can refuse it.
    QTest::newRow("grown past its bound") << Damage([](const QByteArray& f) { return f + QByteArray(600 * 1024, ' '); }) << false;
    // The length is given because the first byte is zero, where a length counted from the text
    // would already stop.
    QTest::newRow("binary") << Damage([](const QByteArray&) { return QByteArray("\x00\xff\xfe{\"kind\"", 9); }) << false;
}

void KeptFilesTest::copyIsReadBackOnlyWhenWhole()
{
    QFETCH(Damage, damage);
    QFETCH(bool, readBack);
    QTemporaryDir dir;
    QVERIFY(programmecopy::keep(dir.path(), QStringLiteral("7"), QStringLiteral("13800138000"), 1766300000, kList));
    const QString path = programmecopy::userCopyPath(dir.path());
    // Qt reports owner and user rights as separate flags, so both are masked out. Whatever is left
    // would be a right for the group or for others.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), QFile::Permissions());
    // The "as written" row goes through the same rewriting, which shows that rewriting alone does
    // not spoil a copy.
    writeAll(path, damage(readAll(path)));

    const std::optional<KeptProgramme> kept = programmecopy::find(dir.path(), QStringLiteral("7"), QString());
    // The optional is read below only in the row that expects a value; in the other rows it is
    // empty.
    QCOMPARE(kept.has_value(), readBack);
    if (readBack) {
        QCOMPARE(kept->reply, kList);
        QCOMPARE(kept->savedAt, 1766300000);
        QCOMPARE(kept->userId, QStringLiteral("7"));
    }
}

void KeptFilesTest::copyGoesToItsOwnUserOnly()
{
    QTemporaryDir dir;
    const QString guestList = QString(kList).replace(QStringLiteral("\"ok\""), QStringLiteral("\"guest\""));
    // An empty user id keeps the list of the logged-out state. Keeping user 7's list next must not
    // overwrite it, as the two are looked up side by side below.
    QVERIFY(programmecopy::keep(dir.path(), QString(), QString(), 1, guestList));
    QVERIFY(programmecopy::keep(dir.path(), QStringLiteral("7"), QStringLiteral("13800138000"), 2, kList));

    // Turns a missing copy into the word "none", so that found and not found can be compared in
    // the same way.
    const auto replyFor = [&](const QString& user, const QString& account) {
        const std::optional<KeptProgramme> k = programmecopy::find(dir.path(), user, account);
        return k ? k->reply : QStringLiteral("none");
    };
    QCOMPARE(replyFor(QStringLiteral("7"), QString()), kList);
    // A logged-in user without a copy gets nothing, not even the logged-out list.
    QCOMPARE(replyFor(QStringLiteral("8"), QString()), QStringLiteral("none"));
    // Logged out: the remembered account's own list, anyone else the logged-out one.
    QCOMPARE(replyFor(QString(), QStringLiteral("13800138000")), kList);
    QCOMPARE(replyFor(QString(), QStringLiteral("13900000000")), guestList);
    QCOMPARE(replyFor(QString(), QString()), guestList);

    // A reply too large to keep leaves the copy before it.
    QVERIFY(!programmecopy::keep(dir.path(), QStringLiteral("7"), QString(), 3, QString(300 * 1024, u'x')));
    QCOMPARE(replyFor(QStringLiteral("7"), QString()), kList);

    // Another user's logout leaves the copy; the user's own takes it.
    programmecopy::forget(dir.path(), QStringLiteral("8"));
    QCOMPARE(replyFor(QStringLiteral("7"), QString()), kList);
    programmecopy::forget(dir.path(), QStringLiteral("7"));
    QCOMPARE(replyFor(QStringLiteral("7"), QString()), QStringLiteral("none"));
    // Forgetting user 7 leaves the logged-out list in place.
    QCOMPARE(replyFor(QString(), QString()), guestList);
}

void KeptFilesTest::recordQueueKeepsTheNewestAndTheirOrder()
{
    QTemporaryDir dir;
    const QString path = RecordQueue::pathIn(dir.path());
    QStringList expected;
    {
        // The inner scope ends this queue before the file is opened again, so the second queue can
        // know only what reached the disk.
        RecordQueue q(path);
        QVERIFY(!q.append(QStringLiteral("7"), record(QStringLiteral("8"), 1)));   // not this user's
        // Belongs to the right user but is not a mode record, and only mode records may wait here.
        QVERIFY(!q.append(QStringLiteral("7"), QStringLiteral("user/updateUserInfo/user_id/7")));
        QVERIFY(!q.append(QString(), record(QString(), 1)));
        // Five more than the queue holds: modes 1 to 5 drop out as the oldest, which leaves mode 6
        // in front and the size at its bound.
        for (int mode = 1; mode <= RecordQueue::kMaxRecords + 5; ++mode)
            QVERIFY(q.append(QStringLiteral("7"), record(QStringLiteral("7"), mode)));
        QCOMPARE(q.size(), RecordQueue::kMaxRecords);
        QCOMPARE(q.front()->request, record(QStringLiteral("7"), 6));
        // The one sent goes, whichever is in front by then.
        const qint64 sent = q.front()->number;
        q.append(QStringLiteral("8"), record(QStringLiteral("8"), 1));
        // Removal goes by the record's number, not by its place. If the full queue has already
        // given up mode 6 to make room for user 8, mode 7 must not be taken in its stead; in both
        // cases mode 7 is in front afterwards.
        q.remove(sent);
        expected = requests(q);
        QCOMPARE(expected.first(), record(QStringLiteral("7"), 7));
        QCOMPARE(expected.last(), record(QStringLiteral("8"), 1));
    }
    RecordQueue again(path);
    QCOMPARE(requests(again), expected);
    QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
             QFile::Permissions());

    again.removeUser(QStringLiteral("7"));
    // Read through a fresh queue, so the removal is proved on disk and not just in memory.
    QCOMPARE(requests(RecordQueue(path)), QStringList{record(QStringLiteral("8"), 1)});
    again.removeUser(QStringLiteral("8"));
    // A queue with nothing left removes its file instead of leaving an empty one.
    QVERIFY(!QFile::exists(path));
}

void KeptFilesTest::changedRecordFileIsDropped_data()
{
    QTest::addColumn<QByteArray>("find");
    QTest::addColumn<QByteArray>("replace");
    QTest::addColumn<bool>("fixCheck");   // the check made to fit again, as a deliberate change would
    const QByteArray kept = record(QStringLiteral("7"), 1).toUtf8();
    QTest::newRow("unchanged") << QByteArray() << QByteArray() << false;
    // Mode 9 would make an acceptable record, so only the check that no longer fits can expose
    // this change.
    QTest::newRow("a record changed") << QByteArray("mode_id/1/") << QByteArray("mode_id/9/") << false;
    // From here the check is made to fit, so the file has to be refused for what the record says.
    QTest::newRow("another request") << kept << QByteArray("user/updateUserInfo/user_id/7") << true;
    QTest::newRow("another address") << kept << QByteArray("http://elsewhere.invalid/x") << true;
    QTest::newRow("the record of someone else") << QByteArray("\"user_id\":\"7\"") << QByteArray("\"user_id\":\"8\"") << true;
    // Takes away the end of the record list, after which the file is no longer valid JSON.
    QTest::newRow("cut short") << QByteArray("}]") << QByteArray() << false;
}

void KeptFilesTest::changedRecordFileIsDropped()
{
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replace);
    QFETCH(bool, fixCheck);
    QTemporaryDir dir;
    const QString path = RecordQueue::pathIn(dir.path());
    // The temporary queue writes the file and is gone at the end of this statement, before the
    // bytes are read.
    RecordQueue(path).append(QStringLiteral("7"), record(QStringLiteral("7"), 1));
    QByteArray file = readAll(path);
    if (!find.isEmpty()) {
        // Guards the row itself: if the text to replace were missing, the file would stay intact
        // and the row would test nothing.
        QVERIFY(file.contains(find));
        file.replace(find, replace);
    }
    if (fixCheck) {
        QJsonObject o = QJsonDocument::fromJson(file).object();
        // The check is the SHA-256, in hex, of the record array alone in compact form. Indented
        // output would give other bytes and so another hash, and the refitted rows would then fail
        // for the wrong reason.
        const QByteArray list = QJsonDocument(o[QStringLiteral("records")].toArray()).toJson(QJsonDocument::Compact);
        o[QStringLiteral("sha256")] = QString::fromLatin1(QCryptographicHash::hash(list, QCryptographicHash::Sha256).toHex());
        file = QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    writeAll(path, file);

    // Opening the queue is what reads the file and deletes a bad one, so it has to come before the
    // test for the file's existence.
    const RecordQueue q(path);
    if (find.isEmpty()) {
        QCOMPARE(requests(q), QStringList{record(QStringLiteral("7"), 1)});
    } else {
        QVERIFY(q.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
}
