#include "tst_storage.h"

#include "core/AppState.h"
#include "core/Notices.h"
#include "Fakes.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/SodiumDataProtector.h"
#include "storage/BallOptions.h"
#include "storage/RecordLine.h"
#include "storage/Records.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString kProgram = QStringLiteral("/opt/ravossa/ravossa");
const QString kDesignCaption = QStringLiteral("选择模式启动光盒");
constexpr qint64 kHourMs = 3600 * 1000;

// The clock stands at 9:00 on 2 March 2026, day number 46083.375.
struct RecordsFixture {
    QTemporaryDir dir;
    AppState state;
    FakeSettingsStore store;
    FakeClock clock;
    SodiumDataProtector protector{dir.filePath(QStringLiteral("protector.key"))};
    Records records{state, store, clock, protector, kProgram};

    void storeSettings(const QStringList& lines)
    {
        for (int i = 0; i < lines.size(); ++i)
            store.values[QStringLiteral("iniQorvex_%1").arg(i)] = encodeRecordLine(lines[i]);
    }
    // A record as a run two hours ago left it, with the given save time, counters and login.
    void storeSettings(const QString& saved, const QString& counters, const QString& login = QStringLiteral("_"))
    {
        storeSettings({QStringLiteral("2020.12.10.1"), kProgram, saved, counters, QStringLiteral("综合工作者"),
                       QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("综合工作者"), QStringLiteral("10"), login});
    }
    QString line(int i) const { return decodeRecordLine(store.values.value(QStringLiteral("iniQorvex_%1").arg(i))); }
    QString option(int i) const { return decodeRecordLine(store.values.value(QStringLiteral("inirecord_%1").arg(i))); }
};

}  // namespace

void RecordsTest::linesAreBase64WithLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("asWritten");   // false: only read this way
    QTest::newRow("empty") << QString() << QString() << true;
    QTest::newRow("ascii") << "abc" << "YWJj" << true;
    QTest::newRow("utf-8") << kDesignCaption << "6YCJ5oup5qih5byP5ZCv5Yqo5YWJ55uS" << true;
    QTest::newRow("76 characters, no break")
        << QString(57, u'b') << "YmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJi" << true;
    QTest::newRow("break after 76")
        << QString(60, u'a')
        << "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh\r\nYWFh" << true;
    QTest::newRow("breaks anywhere are skipped") << "abc" << "Y\nWJ\r\nj" << false;
    QTest::newRow("not base64") << QString() << "@@@" << false;
}

void RecordsTest::linesAreBase64WithLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(bool, asWritten);
    QCOMPARE(decodeRecordLine(stored), text);
    if (asWritten)
        QCOMPARE(encodeRecordLine(text), stored);
}

void RecordsTest::firstRunWritesFreshRecord_data()
{
    QTest::addColumn<qint64>("uptimeMs");
    QTest::addColumn<int>("useEyeSeconds");
    QTest::newRow("3 h after boot") << 3 * kHourMs << 10800;
    QTest::newRow("11.4 h after boot") << qint64(11.4 * kHourMs) << 41040;
    QTest::newRow("13 h after boot") << 13 * kHourMs << 0;
}

void RecordsTest::firstRunWritesFreshRecord()
{
    QFETCH(qint64, uptimeMs);
    QFETCH(int, useEyeSeconds);
    RecordsFixture f;
    f.clock.setUptimeMs(uptimeMs);
    // A program path of fewer than four stored characters was never written by us: a first run.
    f.store.values["iniQorvex_1"] = "YQ=";
    f.state.AutoStart = 1;

    f.records.readSettings(kDesignCaption);

    QCOMPARE(f.state.UseEyeSeconds, useEyeSeconds);
    QCOMPARE(f.state.UseEyeHours, useEyeSeconds / 3600);
    QCOMPARE(f.store.writes, 1);
    const QStringList expected{QStringLiteral("2020.12.10.1"), kProgram, QStringLiteral("46083.375"),
                               QStringLiteral("%1_0_0_0").arg(useEyeSeconds), kDesignCaption, QStringLiteral("0"),
                               QStringLiteral("1"), QString(), QString(), QStringLiteral("_")};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(f.line(i), expected[i]);
    QCOMPARE(f.records.settingsLines(), expected);
}

void RecordsTest::countersCarryOverByAgeAndUptime_data()
{
    QTest::addColumn<QString>("saved");      // line 2
    QTest::addColumn<qint64>("uptimeMs");
    QTest::addColumn<QString>("counters");   // line 3
    QTest::addColumn<QList<int>>("expected");   // use, moist, status, exercises

    const QString twoHoursAgo = QStringLiteral("46083.2916666667");
    const QString tenHoursAgo = QStringLiteral("46082.9583333333");
    QTest::newRow("3 h up, saved 2 h ago") << twoHoursAgo << 3 * kHourMs << "1800_600_900_2" << QList<int>{10800, 600, 900, 2};
    QTest::newRow("13 h up, saved 10 h ago") << tenHoursAgo << 13 * kHourMs << "1800_600_900_2" << QList<int>{0, 0, 0, 0};
    QTest::newRow("1 h up, saved 10 h ago") << tenHoursAgo << kHourMs << "1800_600_900_2" << QList<int>{3600, 0, 0, 0};
    QTest::newRow("recent, counted beyond the up-time") << twoHoursAgo << kHourMs << "5000_600_900_2" << QList<int>{5000, 600, 900, 2};
    QTest::newRow("at the caps") << twoHoursAgo << 13 * kHourMs << "86400_86400_28800_1000000" << QList<int>{86400, 86400, 28800, 1000000};
    // No run writes more than a cap or less than 0: such a piece counts as 0, as any other that is no count.
    QTest::newRow("above the caps") << twoHoursAgo << 13 * kHourMs << "90000_90000_90000_1" << QList<int>{0, 0, 0, 1};
    QTest::newRow("one above each cap") << twoHoursAgo << 13 * kHourMs << "86401_86401_28801_1000001" << QList<int>{0, 0, 0, 0};
    QTest::newRow("largest int exercises") << twoHoursAgo << 13 * kHourMs << "5000_600_900_2147483647" << QList<int>{5000, 600, 900, 0};
    QTest::newRow("below 0") << twoHoursAgo << 13 * kHourMs << "-7200_-1_-60_-3" << QList<int>{0, 0, 0, 0};
    QTest::newRow("below 0, 3 h up") << twoHoursAgo << 3 * kHourMs << "-7200_600_900_2" << QList<int>{10800, 600, 900, 2};
    QTest::newRow("8 h 59 min ago is recent") << "46083.0006944444" << 13 * kHourMs << "5000_600_900_2" << QList<int>{5000, 600, 900, 2};
    QTest::newRow("9 h ago, as a whole day number") << "46083" << 13 * kHourMs << "5000_600_900_2" << QList<int>{0, 0, 0, 0};
    QTest::newRow("10 h ago, comma locale") << "46082,9583333333" << 13 * kHourMs << "5000_600_900_2" << QList<int>{0, 0, 0, 0};
    QTest::newRow("2 h ago, comma locale") << "46083,2916666667" << 13 * kHourMs << "5000_600_900_2" << QList<int>{5000, 600, 900, 2};
    QTest::newRow("no number is now") << "gestern" << 13 * kHourMs << "5000_600_900_2" << QList<int>{5000, 600, 900, 2};
    QTest::newRow("three pieces") << twoHoursAgo << 13 * kHourMs << "5000_600_900" << QList<int>{0, 0, 0, 0};
    QTest::newRow("a piece that is no number") << twoHoursAgo << 13 * kHourMs << "5000_6x0_900_2" << QList<int>{5000, 0, 900, 2};
}

void RecordsTest::countersCarryOverByAgeAndUptime()
{
    QFETCH(QString, saved);
    QFETCH(qint64, uptimeMs);
    QFETCH(QString, counters);
    QFETCH(QList<int>, expected);
    RecordsFixture f;
    f.clock.setUptimeMs(uptimeMs);
    f.storeSettings(saved, counters);
    f.state.AutoStart = 1;

    f.records.readSettings(kDesignCaption);

    const AppState& s = f.state;
    QCOMPARE((QList<int>{s.UseEyeSeconds, s.MoistEyeSeconds, s.MoistStatusSeconds, s.ExerciseCount}), expected);
    QCOMPARE(s.UseEyeHours, expected[0] / 3600);
    QCOMPARE(s.MoistEyeHours, expected[1] / 3600);
    QCOMPARE(s.BallFrame, expected[2] == 28800 ? 7 : 0);
    QCOMPARE(s.AutoStart, 0);          // from the record
    QCOMPARE(f.store.writes, 0);       // reading writes nothing
    QVERIFY(s.SavedMobile.isEmpty());  // "_": nothing remembered
    QVERIFY(s.SavedPassword.isEmpty());
}

void RecordsTest::saveWritesTheWholeRecordAtOnce()
{
    RecordsFixture f;
    f.storeSettings(QStringLiteral("46083.2916666667"), QStringLiteral("1800_600_900_2"));

    // Before the saved record has been read, a save would replace its counters with zeros.
    QVERIFY(!f.records.Save_ini(QStringLiteral("文字工作者"), QString(), QString()));
    QCOMPARE(f.store.writes, 0);

    f.records.readSettings(kDesignCaption);
    f.state.ModeIndex = "2";
    f.state.AutoStart = 1;
    f.state.LastModeName = "文字工作者";
    f.state.LastModeId = "2";
    f.clock.advanceMs(90 * 60 * 1000);
    QVERIFY(f.records.Save_ini(QStringLiteral("文字工作者"), QStringLiteral("13800000000"), QString()));
    QCOMPARE(f.store.writes, 1);
    const QStringList expected{QStringLiteral("2020.12.10.1"), kProgram, QStringLiteral("46083.4375"),
                               QStringLiteral("3600_600_900_2"), QStringLiteral("文字工作者"), QStringLiteral("2"),
                               QStringLiteral("1"), QStringLiteral("文字工作者"), QStringLiteral("2"),
                               QStringLiteral("13800000000_")};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(f.line(i), expected[i]);

    // Without a box the caption says so; the record keeps the mode caption it had.
    QVERIFY(f.records.Save_ini(Records::kNoBoxCaption, QString(), QString()));
    QCOMPARE(f.line(4), QStringLiteral("文字工作者"));
    QCOMPARE(f.store.writes, 2);

    // A store that cannot be written is reported, and the lines in memory still follow.
    f.store.failWrites = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be written"));
    f.state.ExerciseCount = 3;
    QVERIFY(!f.records.Save_ini(kDesignCaption, QString(), QString()));
    QCOMPARE(f.records.settingsLines().at(3), QStringLiteral("3600_600_900_3"));
}

void RecordsTest::unchangedSavesWithinAMinuteAreLeftOut()
{
    RecordsFixture f;
    f.records.readSettings(kDesignCaption);
    const int start = f.store.writes;
    QVERIFY(f.records.Save_ini(kDesignCaption, QStringLiteral("13800000000"), QStringLiteral("pw")));
    const QString savedAt = f.line(2);
    for (int i = 0; i < 11; ++i) {   // a status report every 5 s
        f.clock.advanceMs(5000);
        QVERIFY(f.records.Save_ini(kDesignCaption, QStringLiteral("13800000000"), QStringLiteral("pw")));
    }
    QCOMPARE(f.store.writes, start + 1);
    QCOMPARE(f.records.settingsLines().at(2), savedAt);   // memory says what the store holds

    f.clock.advanceMs(5000);   // a minute after the write: the save time goes in again
    QVERIFY(f.records.Save_ini(kDesignCaption, QStringLiteral("13800000000"), QStringLiteral("pw")));
    QCOMPARE(f.store.writes, start + 2);
    QVERIFY(f.line(2) != savedAt);

    // Any other change goes in at once: a caption, a counter, a new password.
    QVERIFY(f.records.Save_ini(QStringLiteral("综合工作者"), QStringLiteral("13800000000"), QStringLiteral("pw")));
    f.state.MoistEyeSeconds += 60;
    QVERIFY(f.records.Save_ini(QStringLiteral("综合工作者"), QStringLiteral("13800000000"), QStringLiteral("pw")));
    QVERIFY(f.records.Save_ini(QStringLiteral("综合工作者"), QStringLiteral("13800000000"), QStringLiteral("pw2")));
    QCOMPARE(f.store.writes, start + 5);
    QCOMPARE(f.line(4), QStringLiteral("综合工作者"));
}

void RecordsTest::rememberedLoginIsProtected()
{
    RecordsFixture f;
    // An earlier version wrote the password in the clear.
    f.storeSettings(QStringLiteral("46083.2916666667"), QStringLiteral("0_0_0_0"), QStringLiteral("13800000000_pass_word"));
    f.records.readSettings(kDesignCaption);
    QCOMPARE(f.state.SavedMobile, QStringLiteral("13800000000"));
    QCOMPARE(f.state.SavedPassword, QStringLiteral("pass"));   // every "_" separates

    // The automatic login fills the dialog from the remembered values; the next save protects them.
    const QString password = QStringLiteral("密码pass");
    QVERIFY(f.records.Save_ini(kDesignCaption, f.state.SavedMobile, password));
    const QString line9 = f.line(9);
    QVERIFY(line9.startsWith(QStringLiteral("13800000000_")));
    QVERIFY(!line9.contains(password));

    // The next run reads the protected password back.
    AppState next;
    Records again(next, f.store, f.clock, f.protector, kProgram);
    again.readSettings(kDesignCaption);
    QCOMPARE(next.SavedMobile, QStringLiteral("13800000000"));
    QCOMPARE(next.SavedPassword, password);

    // An empty password stays empty.
    QVERIFY(f.records.Save_ini(kDesignCaption, QStringLiteral("13800000000"), QString()));
    QCOMPARE(f.line(9), QStringLiteral("13800000000_"));

    // A line without a password part gives the mobile alone, and the rest of the record is still read.
    RecordsFixture g;
    g.storeSettings(QStringLiteral("46083.2916666667"), QStringLiteral("5000_600_900_2"), QStringLiteral("13800000000"));
    g.clock.setUptimeMs(13 * kHourMs);
    g.records.readSettings(kDesignCaption);
    QCOMPARE(g.state.SavedMobile, QStringLiteral("13800000000"));
    QVERIFY(g.state.SavedPassword.isEmpty());
    QCOMPARE(g.state.ExerciseCount, 2);
}

void RecordsTest::loginLineIsReadByItsForm_data()
{
    QTest::addColumn<QString>("login");      // line 9; "%1" stands for a password protected as `sealed` says
    QTest::addColumn<QString>("sealed");     // by whom the password is protected, and what became of the key
    QTest::addColumn<QString>("password");   // SavedPassword
    QTest::addColumn<bool>("kept");          // the line stays as it is through saves without a password

    QTest::newRow("nothing remembered") << "_" << "" << "" << false;
    QTest::newRow("plain, earlier version") << "13800000000_pass" << "" << "pass" << false;
    QTest::newRow("plain in the Base64 alphabet, too short to be protected") << "13800000000_YWJjZA==" << ""
                                                                            << "YWJjZA==" << false;
    QTest::newRow("plain, not Base64") << "13800000000_pa$$+word" << "" << "pa$$+word" << false;
    QTest::newRow("protected") << "13800000000_%1" << "this key" << "密码pass" << false;
    // Protected, but no longer with the key there is: not a password to send, nor to drop.
    QTest::newRow("key replaced") << "13800000000_%1" << "another key" << "" << true;
    QTest::newRow("key file cut short") << "13800000000_%1" << "key cut short" << "" << true;
    QTest::newRow("key file lost") << "13800000000_%1" << "key lost" << "" << true;
}

void RecordsTest::loginLineIsReadByItsForm()
{
    QFETCH(QString, login);
    QFETCH(QString, sealed);
    QFETCH(QString, password);
    QFETCH(bool, kept);
    RecordsFixture f;
    const QString keyFile = f.dir.filePath(QStringLiteral("protector.key"));
    if (!sealed.isEmpty()) {
        SodiumDataProtector sealer(sealed == "another key" ? f.dir.filePath(QStringLiteral("other.key")) : keyFile);
        login = login.arg(QString::fromLatin1(sealer.protect(QStringLiteral("密码pass").toUtf8()).toBase64()));
    }
    if (sealed == "key cut short")
        QVERIFY(QFile(keyFile).resize(16));
    if (sealed == "key lost")
        QVERIFY(QFile::remove(keyFile));
    f.storeSettings(QStringLiteral("46083.2916666667"), QStringLiteral("0_0_0_0"), login);
    if (kept)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("remembered password does not open"));

    f.records.readSettings(kDesignCaption);
    QCOMPARE(f.state.SavedMobile, login.section(u'_', 0, 0));
    QCOMPARE(f.state.SavedPassword, password);

    // Saves without a password (the login dialog still empty) keep a line that does not open as it is.
    f.state.ExerciseCount = 1;
    QVERIFY(f.records.Save_ini(kDesignCaption, QString(), QString()));
    f.state.ExerciseCount = 2;
    QVERIFY(f.records.Save_ini(kDesignCaption, QString(), QString()));
    QCOMPARE(f.store.writes, 2);
    QCOMPARE(f.line(9), kept ? login : QStringLiteral("_"));

    // A login brings a password of its own, which replaces the line.
    QVERIFY(f.records.Save_ini(kDesignCaption, QStringLiteral("13900000000"), QStringLiteral("new")));
    QVERIFY(f.line(9).startsWith(QStringLiteral("13900000000_")));
    QVERIFY(f.records.Save_ini(kDesignCaption, QString(), QString()));
    QCOMPARE(f.line(9), QStringLiteral("_"));
}

void RecordsTest::passwordIsNeverWrittenInTheClear()
{
    RecordsFixture f;
    // A key file that is damaged: nothing can be protected.
    const QString keyFile = f.dir.filePath(QStringLiteral("damaged.key"));
    QFile k(keyFile);
    QVERIFY(k.open(QIODevice::WriteOnly));
    k.write("short");
    k.close();
    QVERIFY(k.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    SodiumDataProtector broken(keyFile);
    Records records(f.state, f.store, f.clock, broken, kProgram);
    records.readSettings(kDesignCaption);

    QVERIFY(records.Save_ini(kDesignCaption, QStringLiteral("13800000000"), QStringLiteral("secret")));
    QCOMPARE(f.line(9), QStringLiteral("13800000000_"));
}

void RecordsTest::recordWriteReplacesTheFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Ravossa.ini"));
    IniSettingsStore store(file);
    AppState state;
    FakeClock clock;
    SodiumDataProtector protector(dir.filePath(QStringLiteral("protector.key")));
    Records records(state, store, clock, protector, kProgram);
    records.readSettings(kDesignCaption);

    // The file is never rewritten in place: each record goes to a new file that then takes the old one's
    // name, so a crash during a write leaves the complete old record.
    for (int round = 1; round <= 3; ++round) {
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);
        state.ExerciseCount = round;
        QVERIFY(records.Save_ini(kDesignCaption, QString(), QString()));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino);

        // What is on disk is the whole new record (read from a copy, past the store's cache of the file).
        const QString copy = dir.filePath(QStringLiteral("copy%1.ini").arg(round));
        QVERIFY(QFile::copy(file, copy));
        IniSettingsStore reader(copy);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(decodeRecordLine(reader.value(QStringLiteral("iniQorvex_%1").arg(i))), records.settingsLines().at(i));
        QVERIFY(QFile::remove(copy));
    }
    QCOMPARE(records.settingsLines().at(3), QStringLiteral("3600_0_0_3"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Ravossa.ini"});   // no leftovers
}

void RecordsTest::failedSaveIsToldOnceThenAGoodSaveGoesIn()
{
    // The store's folder cannot be made while a file stands in its place (this holds for root too).
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Ravossa"));
    const QString file = QDir(folder).filePath(QStringLiteral("Ravossa.ini"));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniSettingsStore store(file);
    AppState state;
    FakeClock clock;
    SodiumDataProtector protector(dir.filePath(QStringLiteral("protector.key")));
    Records records(state, store, clock, protector, kProgram);
    struct Told : Notices {
        void showNotice(const QString& title, const QString& text) override { shown << title + text; }
        QStringList shown;
    } told;
    records.setNotices(&told);

    // The first run's record does not go in: logged and told once, however often it is tried again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be written"));
    records.readSettings(kDesignCaption);
    state.ExerciseCount = 1;
    QVERIFY(!records.Save_ini(kDesignCaption, QString(), QString()));
    QVERIFY(!records.save_record(BallOptions::defaultLines()));
    QCOMPARE(told.shown, QStringList{QStringLiteral("Mirel提醒您：设置无法保存，请检查磁盘空间和文件夹权限。")});

    // The folder can be made now: the next save goes in, and the one after it, with nothing changed,
    // is left out again.
    QVERIFY(QFile::remove(folder));
    QVERIFY(records.Save_ini(kDesignCaption, QString(), QString()));
    QCOMPARE(decodeRecordLine(IniSettingsStore(file).value(QStringLiteral("iniQorvex_3"))), QStringLiteral("3600_0_0_1"));
    struct stat written {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &written), 0);
    QCOMPARE(written.st_mode & 07777, mode_t(0600));   // it holds the mobile number
    clock.advanceMs(5000);
    QVERIFY(records.Save_ini(kDesignCaption, QString(), QString()));
    struct stat again {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &again), 0);
    QCOMPARE(again.st_ino, written.st_ino);
    state.ExerciseCount = 2;
    QVERIFY(records.Save_ini(kDesignCaption, QString(), QString()));
    QVERIFY(records.save_record(BallOptions::defaultLines()));
    QCOMPARE(told.shown.size(), 1);
}

void RecordsTest::ballOptionsDefaultsAndRoundTrip()
{
    RecordsFixture f;
    const QStringList defaults{"17", "18", "18", "0"};
    QCOMPARE(f.records.readBallOptions(), defaults);
    QCOMPARE(f.store.writes, 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.option(i), defaults[i]);

    const QStringList chosen{"18", "17", "17", "55"};
    QVERIFY(f.records.save_record(chosen));
    QCOMPARE(f.store.writes, 2);
    QCOMPARE(f.records.ballOptions(), chosen);

    AppState next;
    Records again(next, f.store, f.clock, f.protector, kProgram);
    QCOMPARE(again.readBallOptions(), chosen);
    QCOMPARE(f.store.writes, 2);
}

void RecordsTest::ballOptionLinesApplyOneByOne_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("expected");   // hide, dock, hot key, transparency; -1 = not applied
    QTest::addColumn<double>("opacity");        // -1 = unchanged
    QTest::newRow("defaults") << QStringList{"17", "18", "18", "0"} << QList<int>{17, 18, 18, 0} << 1.0;
    QTest::newRow("55 percent") << QStringList{"18", "17", "17", "55"} << QList<int>{18, 17, 17, 55} << 0.45;
    QTest::newRow("62 is no step") << QStringList{"17", "18", "18", "62"} << QList<int>{17, 18, 18, -1} << -1.0;
    QTest::newRow("7 is no step") << QStringList{"17", "18", "18", "7"} << QList<int>{17, 18, 18, -1} << -1.0;
    QTest::newRow("60 is the most") << QStringList{"17", "18", "18", "60"} << QList<int>{17, 18, 18, 60} << 0.4;
    QTest::newRow("65 is too much") << QStringList{"17", "18", "18", "65"} << QList<int>{17, 18, 18, -1} << -1.0;
    QTest::newRow("bad lines skipped")
        << QStringList{"1", "18", "", "5"} << QList<int>{-1, 18, -1, 5} << 0.95;
    QTest::newRow("three lines apply nothing") << QStringList{"18", "18", "18"} << QList<int>{-1, -1, -1, -1} << -1.0;
}

void RecordsTest::ballOptionLinesApplyOneByOne()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, expected);
    QFETCH(double, opacity);
    const BallOptions o = load_record(lines);
    auto shown = [](std::optional<int> v) { return v.value_or(-1); };
    QCOMPARE((QList<int>{shown(o.hideBall), shown(o.dockAtEdge), shown(o.hotKey), shown(o.transparency)}), expected);
    QCOMPARE(o.hidesBall(), expected[0] == 18);
    if (opacity < 0)
        QVERIFY(!o.ballOpacity());
    else
        QCOMPARE(*o.ballOpacity(), opacity);
}
