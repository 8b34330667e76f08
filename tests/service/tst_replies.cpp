/*
 * Checks how the text of a service reply is turned into values: whether it is a JSON object at
 * all, which error code and members json_info takes from it, and how values are written back as
 * text. The tests are table-driven and call the functions directly, with fake windows whose
 * message box records what would have been shown. json_info builds on the other steps, so the
 * expectations for objects, text forms and error codes meet again in its table. Splitting of plain
 * text is tested last.
 */
#include "tst_service.h"

#include "core/AppState.h"
#include "FakePorts.h"
#include "FakeWindows.h"
#include "service/ReplyReader.h"

#include <QTest>

namespace {

const QString kDataError = QStringLiteral("0:数据有误，请检查网络！");

// Holds what ISJSON and json_info need besides the reply. The fake windows point at the box inside
// the same object, so a Reader must not be copied or moved: the copy's windows would still use the
// old box.
struct Reader {
    Reader()
    {
        windows.box = &box;
        state.MessageBoxMode = BoxMode::GiftExchanged;   // whatever the previous caller left
    }
    AppState state;
    FakeMessageBox box;
    FakeWindows windows;
};

}  // namespace

void ReplyReaderTest::isjson_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("object");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("object") << R"( {"error_code":0} )" << true << QStringList();
    // Valid JSON that is not an object is refused with a message to the user.
    QTest::newRow("array") << R"([{"error_code":0}])" << false << QStringList{kDataError};
    QTest::newRow("string") << R"("ok")" << false << QStringList{kDataError};
    QTest::newRow("number") << "12" << false << QStringList{kDataError};
    QTest::newRow("null") << "null" << false << QStringList{kDataError};
    // Text that cannot be parsed as JSON is refused as well, but silently.
    QTest::newRow("html error page") << "<html><body>502 Bad Gateway</body></html>" << false << QStringList();
    QTest::newRow("plain text") << "ok" << false << QStringList();
    QTest::newRow("empty") << "" << false << QStringList();
    QTest::newRow("cut short") << R"({"error_code":0,"data":{)" << false << QStringList();
}

void ReplyReaderTest::isjson()
{
    QFETCH(QString, reply);
    QFETCH(bool, object);
    QFETCH(QStringList, shown);
    Reader r;

    const auto parsed = ISJSON(r.state, r.windows, reply);

    QCOMPARE(parsed.has_value(), object);
    if (object)
        QVERIFY(parsed->is_object());
    QCOMPARE(r.box.shown, shown);
}

void ReplyReaderTest::jsonInfo_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("messages");

    // The number of keys decides where they are looked up: several keys are read from the data
    // object, a single one from the top level.
    QTest::newRow("two keys read data")
        << R"({"error_code":0,"msg":"ok","data":{"version":"2020.12.10.1","content":"修复;提速"}})"
        << QStringList{"version", "content"} << "0" << QStringList{"2020.12.10.1", "修复;提速"} << 0;
    QTest::newRow("one key reads the top level")
        << R"({"error_code":0,"msg":"ok","data":"http:\/\/pics.invalid\/a.jpg"})" << QStringList{"data"} << "0"
        << QStringList{"http://pics.invalid/a.jpg"} << 0;
    // Quotes and escaped slashes are dropped inside nested values too, so {"u":"a\/b","k":[1,"x"]}
    // becomes {u:a/b,k:[1,x]}. The number 1.10 keeps its last zero.
    QTest::newRow("values as their text forms")
        << R"({"error_code":0,"data":{"n":12,"f":1.10,"b":true,"z":null,"o":{"u":"a\/b","k":[1,"x"]}}})"
        << QStringList{"n", "f", "b", "z", "o"} << "0"
        << QStringList{"12", "1.10", "true", "null", "{u:a/b,k:[1,x]}"} << 0;
    // A code other than 0 does not stop the reading: the values are still delivered.
    QTest::newRow("own error code") << R"({"error_code":1013,"msg":"密码错误","data":{"a":"1","b":"2"}})"
                                    << QStringList{"a", "b"} << "1013" << QStringList{"1", "2"} << 0;
    QTest::newRow("code sent as a string") << R"({"error_code":"1030","data":{}})" << QStringList() << "1030"
                                           << QStringList() << 0;
    // The space after the 0 makes the code unreadable, so the caller gets -1 and not a success.
    QTest::newRow("code that is no whole number") << R"({"error_code":"0 ","data":{}})" << QStringList() << "-1"
                                                  << QStringList() << 0;
    // Reading stops at the first missing key: a is kept, b is missing, and c stays empty although
    // the reply has it. The code turns to -1 even though the service sent 0.
    QTest::newRow("missing key keeps the earlier values")
        << R"({"error_code":0,"data":{"a":"1","c":"3"}})" << QStringList{"a", "b", "c"} << "-1"
        << QStringList{"1", "", ""} << 0;
    // Without an error code nothing is read, although data has both keys.
    QTest::newRow("no error code") << R"({"data":{"a":"1","b":"2"}})" << QStringList{"a", "b"} << "-1"
                                   << QStringList{"", ""} << 0;
    QTest::newRow("data not an object") << R"({"error_code":0,"data":[{"a":"1"}]})" << QStringList{"a", "b"}
                                        << "-1" << QStringList{"", ""} << 0;
    // The service's own 1018 is lost here: when data cannot be read, -1 takes its place.
    QTest::newRow("data null") << R"({"error_code":1018,"msg":"x","data":null})" << QStringList{"a", "b"} << "-1"
                               << QStringList{"", ""} << 0;
    // The one message is the one shown for JSON that is not an object.
    QTest::newRow("array reply") << R"([1,2])" << QStringList{"a"} << "-1" << QStringList{""} << 1;
    QTest::newRow("html reply") << "<html>404</html>" << QStringList{"a"} << "-1" << QStringList{""} << 0;
    QTest::newRow("empty reply") << "" << QStringList{"a"} << "-1" << QStringList{""} << 0;
    // 200000 nested arrays must be refused like unreadable text, without a message. Following them
    // by recursion could use up the stack.
    QTest::newRow("nesting deeper than any reply")
        << R"({"error_code":0,"v":)" + QString(200000, u'[') + QString(200000, u']') + "}" << QStringList{"v"}
        << "-1" << QStringList{""} << 0;
}

void ReplyReaderTest::jsonInfo()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, keys);
    QFETCH(QString, code);
    QFETCH(QStringList, values);
    QFETCH(int, messages);
    Reader r;
    // Old entries that must not survive: the list comes back with exactly one entry for each key,
    // so one key turns these four into one, and no keys leave it empty.
    QStringList info{"left", "over", "from", "before"};

    QCOMPARE(json_info(r.state, r.windows, reply, keys, info), code);

    QCOMPARE(info, values);
    QCOMPARE(r.box.shown.size(), messages);
}

void ReplyReaderTest::textForms_data()
{
    QTest::addColumn<QString>("value");   // the JSON of the value as the service sent it
    QTest::addColumn<QString>("form");
    // A slash is written as \/ even where the service sent it plain, and control characters go
    // back to their escapes.
    QTest::newRow("escapes") << R"("q\"b\\s/c\n\t\r\b\f\u0001")" << R"("q\"b\\s\/c\n\t\r\b\f\u0001")";
    QTest::newRow("other characters kept") << R"("护眼\u706f é ☀")" << "\"护眼灯 é ☀\"";
    QTest::newRow("escaped slash stays escaped") << R"("http:\/\/x\/a.jpg")" << R"("http:\/\/x\/a.jpg")";
    QTest::newRow("integer") << "-42" << "-42";
    QTest::newRow("largest unsigned") << "18446744073709551615" << "18446744073709551615";
    // Too large for any 64-bit type, yet every digit is kept; passing through a double would round
    // it.
    QTest::newRow("beyond 64 bits") << "123456789012345678901234567890" << "123456789012345678901234567890";
    QTest::newRow("float as sent") << "1.10" << "1.10";
    QTest::newRow("exponent as sent") << "-2.5E-3" << "-2.5E-3";
    QTest::newRow("plain float") << "0.5" << "0.5";
    QTest::newRow("literals") << "[true,false,null]" << "[true,false,null]";
    // The members stay in the order z, a, m and are not sorted, while the spaces between tokens
    // go.
    QTest::newRow("key order kept, compact")
        << R"({ "z" : 1, "a" : { "y" : "/p", "b" : [ 1.0, "x", {} ] }, "m" : [] })"
        << R"({"z":1,"a":{"y":"\/p","b":[1.0,"x",{}]},"m":[]})";
}

void ReplyReaderTest::textForms()
{
    QFETCH(QString, value);
    QFETCH(QString, form);
    // The value is placed under a key because it has to stand inside an object, as in a reply;
    // at() then takes it out again.
    const auto parsed = parseJsonText(QStringLiteral("{\"v\":%1}").arg(value).toUtf8());
    QVERIFY(parsed.has_value());

    QCOMPARE(jsonTextForm(parsed->at("v")), form);
}

void ReplyReaderTest::jsontostr_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("text");
    QTest::newRow("string") << R"("abc")" << "abc";
    QTest::newRow("address") << R"("http:\/\/x\/a.jpg")" << "http://x/a.jpg";
    QTest::newRow("number") << "12" << "12";
    // This is no JSON decoding: quotes are removed and \/ becomes a slash, but \n stays a
    // backslash and an n.
    QTest::newRow("other escapes stay") << R"("a\nb\\c")" << R"(a\nb\\c)";
    // The quotes go and their backslashes stay, so \"hi\" ends up as \hi\.
    QTest::newRow("inner quotes go too") << R"("say \"hi\"")" << R"(say \hi\)";
    QTest::newRow("object") << R"({"a":"\/p"})" << "{a:/p}";
}

void ReplyReaderTest::jsontostr()
{
    QFETCH(QString, form);
    QFETCH(QString, text);
    // The leading :: is needed: inside this method the plain name would find the test method
    // itself.
    QCOMPARE(::jsontostr(form), text);
}

void ReplyReaderTest::splitter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("pieces");
    const QString r = QStringLiteral("\\r");   // backslash and the letter r, as the gift details use it
    QTest::newRow("commands") << "SLD=1/SLD=2/SKC=0" << "/" << QStringList{"SLD=1", "SLD=2", "SKC=0"};
    // A separator at the end yields one more, empty piece, so a caller that counts pieces gets
    // three here.
    QTest::newRow("ends with the separator") << "a/b/" << "/" << QStringList{"a", "b", ""};
    QTest::newRow("two separators in a row") << "a//b" << "/" << QStringList{"a", "", "b"};
    // A text without the separator is a single piece and therefore also the last one, which is
    // trimmed.
    QTest::newRow("no separator, trimmed") << "  abc \r\n" << "/" << QStringList{"abc"};
    QTest::newRow("only the last piece trimmed") << " a / b " << "/" << QStringList{" a ", "b"};
    QTest::newRow("empty text") << "" << "/" << QStringList();
    // The separator is matched as two characters. Of the three pieces only the last has spaces
    // around it, and it loses them.
    QTest::newRow("two-character separator") << "满100减10" + r + "限新品" + r + " 每人一张 " << r
                                             << QStringList{"满100减10", "限新品", "每人一张"};
    // Neither character splits alone: a\b\rr is cut only at the \r, which leaves a\b and r.
    QTest::newRow("lone backslash or r kept") << "a\\b" + r + "r" << r << QStringList{"a\\b", "r"};
    QTest::newRow("empty separator") << " a/b " << "" << QStringList{"a/b"};
}

void ReplyReaderTest::splitter()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, pieces);
    QCOMPARE(splitText(text, separator), pieces);
}
