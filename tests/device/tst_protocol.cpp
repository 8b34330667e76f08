/*
 * Checks how commands are cut into reports and how the bytes coming back are read, with no box or
 * simulator involved. Commands go through frameCommand and are compared byte for byte. Replies
 * pass from replyText to classifyReply and, for a serial number, on to serialFromReply; status
 * texts go to decodeStatus. Each test function runs once per row of the function of the same name
 * ending in _data, and the column names there must match the QFETCH names.
 */
#include "tst_device.h"

#include "device/BoxProtocol.h"
#include "DeviceFixture.h"

#include <QTest>

using namespace BoxProtocol;

namespace {
QByteArray zeros(int n) { return QByteArray(n, '\0'); }
// The six steps are groups of eight hex digits, and 0167 is the sum of their bytes: 08 + 2B + 6F +
// 2B + 6F + 2B. At 70 characters the text cannot fit the 64 data bytes of one report.
const QString kExercise = QStringLiteral("SLD=7,6,010100061414000336360003141400033636000314140003,0167,01,01,01");
}  // namespace

void ProtocolTest::framing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<QByteArray>>("reports");

    // A report is 65 bytes: a zero id byte and 64 data bytes. Here 1 + 5 characters + CR LF + 57
    // zeros make 65, so a changed text needs its padding recounted.
    QTest::newRow("RSN=1 fits one report")
        << QStringLiteral("RSN=1") << QList<QByteArray>{zeros(1) + "RSN=1\r\n" + zeros(57)};

    const QString c63 = QString(63, u'A');
    QTest::newRow("63 characters: CR ends the first report, LF starts the second")
        << c63 << QList<QByteArray>{zeros(1) + c63.toLatin1() + "\r", zeros(1) + "\n" + zeros(63)};

    // The first report is filled by 64 characters with no terminator. The remaining 6 go into the
    // second with CR LF and 56 zeros, so only the last report shows where the command ends.
    QTest::newRow("the exercise, 70 characters")
        << kExercise
        << QList<QByteArray>{zeros(1) + kExercise.left(64).toLatin1(),
                             zeros(1) + kExercise.mid(64).toLatin1() + "\r\n" + zeros(56)};

    // U+0142 keeps its low byte 0x42, the letter B. A Latin-1 conversion could not be used for the
    // expected bytes, as it would put a replacement character there.
    QTest::newRow("a character beyond 8 bits goes out as its low byte")
        << QStringLiteral("A\u0142") << QList<QByteArray>{zeros(1) + "A\x42\r\n" + zeros(60)};
}

void ProtocolTest::framing()
{
    QFETCH(QString, command);
    QFETCH(QList<QByteArray>, reports);
    QCOMPARE(frameCommand(command), reports);
    for (const QByteArray& r : reports)
        QCOMPARE(r.size(), 65);
}

void ProtocolTest::replies_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("serial");

    // The kinds travel as int because the column is declared as int; the test casts the result of
    // classifyReply the same way.
    const int sldOk = int(Reply::SldOk), serial = int(Reply::Serial), ack = int(Reply::Acknowledged),
              status = int(Reply::Status), other = int(Reply::Other);
    QTest::newRow("SLD=OK") << reportData("SLD=OK") << sldOk << QString();
    QTest::newRow("SLD=OK with spaces around") << reportData("  SLD=OK   ") << sldOk << QString();
    QTest::newRow("SLD=OK with CR LF and tab") << reportData("SLD=OK\r\n\t") << sldOk << QString();
    // The length 11 is given because the literal holds a zero byte; without it the array would end
    // after SLD=OK and the junk would never be tested.
    QTest::newRow("SLD=OK, junk after the zero byte") << QByteArray("SLD=OK\0junk", 11) << sldOk << QString();
    QTest::newRow("SLD=OK followed by a character") << reportData("SLD=OKx") << other << QString();
    QTest::newRow("SLD=OK then a word") << reportData("SLD=OK 1") << other << QString();
    QTest::newRow("FSV") << reportData("FSV1.02") << int(Reply::Version) << QString();
    QTest::newRow("FPF") << reportData("FPF") << int(Reply::Fpf) << QString();
    QTest::newRow("SPF") << reportData("SPF=1") << int(Reply::Spf) << QString();
    QTest::newRow("FSN of 12 characters") << reportData("FSN=ABCD1234") << serial << QStringLiteral("ABCD1234");
    QTest::newRow("FSN of 20 characters") << reportData("FSN=RV20201210000001") << serial << QStringLiteral("RV20201210000001");
    // 4 + 60 characters fill all 64 bytes, so the text must end at the end of the data when no
    // zero byte is found. The serial number is cut to 16 characters.
    QTest::newRow("FSN filling the whole report, no zero byte")
        << QByteArray("FSN=" + QByteArray(60, '7')) << serial << QString(16, u'7');
    // A bare FSN is still classed as a serial reply, and the serial number read from it is empty.
    QTest::newRow("FSN alone") << reportData("FSN") << serial << QString();
    QTest::newRow("SCD=OK") << reportData("SCD=OK\r\n") << ack << QString();
    QTest::newRow("SKC=1") << reportData("SKC=1") << ack << QString();
    QTest::newRow("SKC=0") << reportData("SKC=0") << ack << QString();
    QTest::newRow("SCD=OK with junk") << reportData("SCD=OK!") << other << QString();
    QTest::newRow("RBV") << reportData("RBV=1,00000,46,32,0A,00") << status << QString();
    QTest::newRow("lower-case rbv is something else") << reportData("rbv=1,00000,46,32,0A,00") << other << QString();
    QTest::newRow("empty report") << zeros(64) << other << QString();
}

void ProtocolTest::replies()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QString, serial);
    const QString text = replyText(data);
    QCOMPARE(int(classifyReply(text)), kind);
    // The serial column has a meaning only for serial replies; the other rows leave it empty and
    // it is not compared.
    if (kind == int(Reply::Serial))
        QCOMPARE(serialFromReply(text), serial);
}

void ProtocolTest::statusFields_data()
{
    // Expected fields as "mode|levelA|levelB|modeIndex|key", "-" for a field not decoded.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("fields");

    // Level A is sent in units of which 70 make 100 percent: hex 46 is 70, so 100. Level B is
    // taken as it stands (hex 32 is 50), and the mode id becomes decimal text (0A is 10).
    QTest::newRow("46 is 70 units: 100 percent") << "RBV=1,00000,46,32,0A,00" << "1|100|50|10|0";
    QTest::newRow("47 is capped at 100") << "RBV=2,00000,47,00,01,00" << "2|100|0|1|0";
    // One unit is 100 / 70 = 1.43 percent and gives 2, so fractions are rounded up and not to the
    // nearest number.
    QTest::newRow("01 rounds up to 2") << "RBV=1,00000,01,00,05,00" << "1|2|0|5|0";
    QTest::newRow("15 (21 units) is exactly 30") << "RBV=1,00000,15,64,0D,00" << "1|30|100|13|0";
    QTest::newRow("lower-case hexadecimal") << "RBV=3,00000,2a,ff,0b,01" << "3|60|255|11|1";
    // The fields are found by position alone: state at 4, level A at 12, level B at 15, mode at 18
    // and key at 21. The separators may be any character.
    QTest::newRow("other positions are not read") << "RBVx1yyyyyyy00z00z00z01" << "1|0|0|0|1";
    QTest::newRow("too short after level A") << "RBV=1,00000,46" << "1|100|-|-|-";
    // Decoding stops at the first bad field: level A stays, while mode and key are left undecoded
    // although their digits are good.
    QTest::newRow("level B not hexadecimal") << "RBV=1,00000,46,G2,0A,00" << "1|100|-|-|-";
    QTest::newRow("no key field") << "RBV=1,00000,46,32,0A" << "1|100|50|10|-";
    QTest::newRow("half a key field") << "RBV=1,00000,46,32,0A,0" << "1|100|50|10|-";
    QTest::newRow("state not hexadecimal") << "RBV=x,00000,46,32,0A,00" << "-|-|-|-|-";
    // Number parsers commonly accept +6 as 6; here both characters must be hex digits.
    QTest::newRow("a sign is not a digit") << "RBV=1,00000,+6,32,0A,00" << "1|-|-|-|-";
}

void ProtocolTest::statusFields()
{
    QFETCH(QString, report);
    QFETCH(QString, fields);
    const StatusFields f = decodeStatus(report);
    auto n = [](const std::optional<quint16>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    const QString got = QStringList{n(f.mode), n(f.levelA), n(f.levelB), f.modeIndex.value_or(QStringLiteral("-")), n(f.key)}
                            .join(u'|');
    QCOMPARE(got, fields);
    // The key is decoded last, so a status is complete exactly when the expected text does not end
    // in a dash.
    QCOMPARE(f.complete(), !fields.endsWith(u'-'));
}
