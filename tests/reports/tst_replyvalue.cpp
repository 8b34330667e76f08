/*
 * Checks how a value in a service reply is read as a signed 64-bit whole number, and how a reply's
 * error code becomes text. Each table row gives the JSON of a value and the expected outcome; the
 * test puts that JSON into a small reply, parses it and asks the reading functions about it in
 * several ways, which must agree. A second test covers replies that have nothing to read.
 */
#include "tst_reports.h"

#include "service/ReplyReader.h"
#include "service/ReplyValue.h"

#include <QTest>

#include <limits>

void ReplyValueTest::wholeNumbers_data()
{
    QTest::addColumn<QString>("value");   // the JSON of the value as the service sent it
    QTest::addColumn<bool>("whole");
    QTest::addColumn<qint64>("number");
    QTest::newRow("integer") << "2" << true << qint64(2);
    QTest::newRow("negative integer") << "-1" << true << qint64(-1);
    QTest::newRow("digits in a string") << R"("2")" << true << qint64(2);
    QTest::newRow("zero in a string") << R"("0")" << true << qint64(0);
    QTest::newRow("leading zeros") << R"("007")" << true << qint64(7);
    QTest::newRow("signs in a string") << R"("-5")" << true << qint64(-5);
    QTest::newRow("plus sign") << R"("+5")" << true << qint64(5);
    // Both ends of the qint64 range are read exactly. One step further, 9223372036854775808, no
    // longer fits and is refused, not wrapped or clamped.
    QTest::newRow("largest") << R"("9223372036854775807")" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << R"("-9223372036854775808")" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("past 64 bits in a string") << R"("9223372036854775808")" << false << qint64(0);
    QTest::newRow("past 64 bits") << "18446744073709551616" << false << qint64(0);
    QTest::newRow("unsigned past the signed range") << "9223372036854775808" << false << qint64(0);
    // 1.0 and 1e2 are whole in value, but the notation decides: a fraction or an exponent makes
    // them floats.
    QTest::newRow("fraction") << "1.0" << false << qint64(0);
    QTest::newRow("exponent") << "1e2" << false << qint64(0);
    QTest::newRow("fraction in a string") << R"("1.5")" << false << qint64(0);
    QTest::newRow("spaces in a string") << R"(" 1")" << false << qint64(0);
    QTest::newRow("trailing space") << R"("1 ")" << false << qint64(0);
    QTest::newRow("empty string") << R"("")" << false << qint64(0);
    QTest::newRow("sign alone") << R"("-")" << false << qint64(0);
    QTest::newRow("two signs") << R"("--1")" << false << qint64(0);
    QTest::newRow("hex") << R"("0x10")" << false << qint64(0);
    QTest::newRow("full-width digit") << R"("１")" << false << qint64(0);
    // The string's content is itself quoted, so its first character is a quote mark and not a
    // digit.
    QTest::newRow("string of a string") << R"("\"1\"")" << false << qint64(0);
    QTest::newRow("true") << "true" << false << qint64(0);
    QTest::newRow("null") << "null" << false << qint64(0);
    QTest::newRow("array") << "[1]" << false << qint64(0);
    QTest::newRow("object") << R"({"n":1})" << false << qint64(0);
}

// The same value reads the same whether it stands alone, in an object, or as the reply's error code.
void ReplyValueTest::wholeNumbers()
{
    QFETCH(QString, value);
    QFETCH(bool, whole);
    QFETCH(qint64, number);
    // arg() replaces both %1 at once, so "007" gives {"error_code":"007","v":"007"}.
    const auto reply = parseJsonText(QStringLiteral(R"({"error_code":%1,"v":%1})").arg(value).toUtf8());
    QVERIFY(reply);

    const std::optional<qint64> alone = replyvalue::number(reply->at("v"));
    QCOMPARE(alone.has_value(), whole);
    const std::optional<qint64> member = replyvalue::number(*reply, "v");
    QCOMPARE(member.has_value(), whole);
    // The code is the number written afresh: "007" gives 7 and "+5" gives 5. An unreadable code
    // gives the same -1 as a code that really is -1.
    QCOMPARE(replyvalue::code(reply), whole ? QString::number(number) : QStringLiteral("-1"));
    if (!whole)
        return;
    QCOMPARE(*alone, number);
    QCOMPARE(*member, number);
    QVERIFY(replyvalue::is(*reply, "v", number));
    // A neighbouring number must not match. The smallest qint64 has none below it, and subtracting
    // there would overflow, so that row goes up by one.
    QVERIFY(!replyvalue::is(*reply, "v", number == std::numeric_limits<qint64>::min() ? number + 1 : number - 1));
}

// No reply, no object, no error code or no such key: nothing to compare.
void ReplyValueTest::missingValues()
{
    QCOMPARE(replyvalue::code(std::nullopt), QStringLiteral("-1"));
    QCOMPARE(replyvalue::code(parseJsonText("[0]")), QStringLiteral("-1"));
    QCOMPARE(replyvalue::code(parseJsonText(R"({"msg":"ok"})")), QStringLiteral("-1"));
    const auto reply = parseJsonText(R"({"data":{"count":"3"}})");
    // The key stands one level down, inside data, and the lookup does not descend by itself.
    QVERIFY(!replyvalue::number(*reply, "count"));
    QVERIFY(replyvalue::number(reply->at("data"), "count") == std::optional<qint64>(3));
    // The value asked here is the string "3", not an object, so it gives no number instead of
    // throwing.
    QVERIFY(!replyvalue::number(reply->at("data").at("count"), "count"));
}
