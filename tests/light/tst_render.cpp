/*
 * Checks the rules behind the library and dimming pages with plain values, no widget involved. A
 * reply text goes through parseLightList, then through renderLibrary, and the resulting view is
 * flattened to one line so that a table row can state it whole. Where the list's own reader could
 * drift from the service's general JSON reader, the expected value is computed by that general
 * reader instead of being written down. The remaining tests feed numbers or short texts to the
 * small functions for integers, strip shares, pending commands and knobs. Qt Test runs a slot once
 * per row of the slot named the same plus "_data", so the two names must change together.
 */
#include "tst_light.h"

#include "light/DimmingRules.h"
#include "light/LibraryRender.h"
#include "light/PendingCommands.h"
#include "LightFixture.h"
#include "service/ReplyReader.h"


#include <QTest>

namespace {
// A view as one line: my library's slots, the popular slots, then counts, the programme in use, the
// strip's columns, the modes and whether it went through.
//   "职业* | - | -  //  职业~ | - | -  //  1/1 used 1 strip 7 modes 7"
QString describe(const LibraryView& v)
{
    // An empty slot is written "-" so that the position of the filled ones stays visible. "A~ |
    // B#21 | -" reads: A is also held, B is not held and has id 21, the third slot is empty.
    QStringList held, popular;
    for (const auto& s : v.held)
        held << (!s ? QStringLiteral("-") : s->name + (s->inUse ? QStringLiteral("*") : QString()));
    for (const auto& s : v.popular)
        popular << (!s ? QStringLiteral("-") : s->held ? s->name + QStringLiteral("~") : QStringLiteral("%1#%2").arg(s->name).arg(s->lightId));
    QString text = held.join(QStringLiteral(" | ")) + QStringLiteral("  //  ") + popular.join(QStringLiteral(" | "))
                   + QStringLiteral("  //  %1/%2 used %3").arg(v.heldCount).arg(v.popularCount).arg(v.usedLightId.isEmpty() ? "-" : v.usedLightId);
    // A missing value and a zero are different results here: a programme with an empty mode array
    // gives "strip 0 modes 0", while "-" means the view carries no value at all.
    text += v.stripColumns ? QStringLiteral(" strip %1").arg(*v.stripColumns) : QStringLiteral(" strip -");
    text += v.modes ? QStringLiteral(" modes %1").arg(v.modes->size()) : QStringLiteral(" modes -");
    // Appended last and only for an incomplete view, so a row without "stopped" also asserts that
    // rendering went through.
    if (!v.complete)
        text += QStringLiteral(" stopped");
    return text;
}

QStringList held(const QStringList& names, int usedIndex, int firstId = 11)
{
    // Ids count up from firstId, which lets a row name a programme by its place: with the default
    // of 11 and usedIndex 2 the third name is in use and has id 13. An index outside the list
    // leaves no programme in use.
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << programme(firstId + i, names[i], true, i == usedIndex, 2, 100 + 10 * i);
    return out;
}
}  // namespace

void LightRenderTest::listNeedsDataAndCount_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    const int list = int(ListReply::List), notJson = int(ListReply::NotJson), notObject = int(ListReply::NotObject),
              noList = int(ListReply::NoList);
    // The rows climb through the stages of reading: text that does not parse, JSON that is no
    // object, an object without a usable data and light_count, and finally a list. Each failure
    // has its own kind, so a change that merges two of them shows up here.
    QTest::newRow("not JSON") << "<html>502</html>" << notJson << 0;
    QTest::newRow("cut off") << R"({"error_code":0,"data":{"light_count":1,)" << notJson << 0;
    QTest::newRow("an array") << "[1,2]" << notObject << 0;
    QTest::newRow("a lone number") << "42" << notObject << 0;
    QTest::newRow("an empty object") << "{}" << noList << 0;
    QTest::newRow("no data") << R"({"error_code":0,"msg":"ok"})" << noList << 0;
    QTest::newRow("no count") << R"({"error_code":0,"data":{"info":[]}})" << noList << 0;
    // Together with the next row this fixes what a count may look like: a string is accepted if it
    // holds a number, so "2" gives 2, while "two" makes the whole reply no list.
    QTest::newRow("count not a number") << R"({"error_code":0,"data":{"light_count":"two","info":[]}})" << noList << 0;
    QTest::newRow("count as a string") << R"({"data":{"light_count":"2","info":[]}})" << list << 2;
    QTest::newRow("built in") << builtInLightListText() << list << 1;
}

void LightRenderTest::listNeedsDataAndCount()
{
    QFETCH(QString, reply);
    QFETCH(int, kind);
    QFETCH(int, count);
    const ParsedList parsed = parseLightList(reply);
    QCOMPARE(int(parsed.kind), kind);
    // The list must be there exactly when the kind says List; callers may test either one. The
    // count is compared only in that case, so the 0 in the failing rows is a filler.
    QCOMPARE(parsed.list.has_value(), kind == int(ListReply::List));
    if (parsed.list)
        QCOMPARE(parsed.list->light_count, count);
}

// The list is read with another parser than the service's other replies; its texts must come out the same.
void LightRenderTest::listTextsAsTheReplyReaderReadsThem_data()
{
    // The column holds a piece of JSON source, not the decoded text: strings bring their own
    // quotes and escapes, numbers and literals stand bare.
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << R"("职业")";
    QTest::newRow("slash") << R"("http:\/\/a.invalid\/p.jpg")";
    QTest::newRow("quote") << R"("说\"明\"")";
    QTest::newRow("backslash") << R"("a\\b")";
    QTest::newRow("backslash before a slash") << R"("a\\\/b")";
    QTest::newRow("line break and tab") << R"("一\n二\t三")";
    QTest::newRow("other control character") << R"("a\u0001b")";
    QTest::newRow("integer") << "12";
    QTest::newRow("negative integer") << "-7";
    QTest::newRow("fraction") << "12.5";
    QTest::newRow("true") << "true";
    QTest::newRow("null") << "null";
    // The key order matters because b comes before a: a JSON object type that sorts its keys would
    // return a first and change the text.
    QTest::newRow("an object, keys in their order") << R"({"b":"x\/y","a":[1,2]})";
}

void LightRenderTest::listTextsAsTheReplyReaderReadsThem()
{
    QFETCH(QString, value);
    // The value becomes the field v of a single programme, inserted without quoting, so a row must
    // be valid JSON by itself.
    const QString reply = QStringLiteral(R"({"data":{"light_count":1,"info":[{"v":%1}]}})").arg(value);
    const std::optional<nlohmann::ordered_json> general = parseJsonText(reply.toUtf8());
    QVERIFY(general);
    const std::optional<LightList> list = parseLightList(reply).list;
    QVERIFY(list);
    // The expected text comes from the general reader at run time. If that reader's text form
    // changes, the list's reader has to follow or this comparison fails.
    QCOMPARE(list->programmeText(0, "v"), jsontostr(jsonTextForm((*general)["data"]["info"][0]["v"])));
    // A missing key and an index past the last programme both give no value, which differs from an
    // empty text.
    QVERIFY(!list->programmeText(0, "w"));
    QVERIFY(!list->programmeText(1, "v"));
}

namespace {
// Both readOut functions walk these keys in this order, so a key added here is compared on both
// sides. "x" lets a row put a nested value beside the real fields.
const char* const kProgrammeKeys[] = {"light_id", "light_name", "is_download", "is_used", "mode_count", "x"};
const char* const kModeKeys[] = {"id", "mode_name", "type", "desc", "profession", "curve", "use_time"};

// Every programme and mode value a page could read, one per line, as the list gives them.
QStringList readOut(const ParsedList& parsed)
{
    // The kind comes first and stands alone when there is no list, so a refused reply yields a
    // single line.
    QStringList out{QStringLiteral("kind %1").arg(int(parsed.kind))};
    if (!parsed.list)
        return out;
    const LightList& l = *parsed.list;
    for (int i = 0; l.hasProgramme(i); ++i) {
        for (const char* key : kProgrammeKeys)
            out << QStringLiteral("%1.%2=%3").arg(i).arg(key, l.programmeText(i, key).value_or(QStringLiteral("<none>")));
        // The bound is inclusive so that a programme with ten modes reaches index 10, finds
        // nothing there and still writes "has 10 modes". With an eleventh mode the loop would end
        // without a count line.
        for (int j = 0; j <= 10; ++j) {
            if (!l.hasMode(i, j)) {
                out << QStringLiteral("%1 has %2 modes").arg(i).arg(j);
                break;
            }
            for (const char* key : kModeKeys)
                out << QStringLiteral("%1.%2.%3=%4").arg(i).arg(j).arg(key, l.modeText(i, j, key).value_or(QStringLiteral("<none>")));
        }
    }
    return out;
}

// The same from the reply reader's document of the whole reply.
QStringList readOutWhole(const QString& reply)
{
    using Json = nlohmann::ordered_json;
    // These checks must stay in this order, with the same kind numbers as parseLightList: first
    // whether the text is JSON, then whether it is an object.
    const std::optional<Json> doc = parseJsonText(reply.toUtf8());
    if (!doc)
        return {QStringLiteral("kind %1").arg(int(ListReply::NotJson))};
    if (!doc->is_object())
        return {QStringLiteral("kind %1").arg(int(ListReply::NotObject))};
    auto text = [](const Json& o, const char* key) {
        if (!o.is_object())
            return QStringLiteral("<none>");
        const auto it = o.find(key);
        return it == o.end() ? QStringLiteral("<none>") : jsontostr(jsonTextForm(*it));
    };
    // An object is reported as a list without looking at data or light_count. A row whose reply is
    // an object must therefore carry both, or parseLightList would answer NoList and the two would
    // differ.
    QStringList out{QStringLiteral("kind %1").arg(int(ListReply::List))};
    const auto data = doc->find("data");
    // Without an info the pointer stays null and the loop below ends at once, leaving just the
    // kind line.
    const Json* info = data != doc->end() && data->is_object() && data->contains("info") ? &(*data)["info"] : nullptr;
    for (size_t i = 0; info && info->is_array() && i < info->size(); ++i) {
        const Json& p = (*info)[i];
        for (const char* key : kProgrammeKeys)
            out << QStringLiteral("%1.%2=%3").arg(i).arg(key, text(p, key));
        // A mode that is missing or no array counts as zero modes, so the programme's own fields
        // are still compared and followed by "has 0 modes".
        const Json* modes = p.is_object() && p.contains("mode") ? &p["mode"] : nullptr;
        for (size_t j = 0; j <= 10; ++j) {
            if (!modes || !modes->is_array() || j >= modes->size()) {
                out << QStringLiteral("%1 has %2 modes").arg(i).arg(j);
                break;
            }
            for (const char* key : kModeKeys)
                out << QStringLiteral("%1.%2.%3=%4").arg(i).arg(j).arg(key, text((*modes)[j], key));
        }
    }
    return out;
}
}  // namespace

// A programme's modes are read from the reply's text when first needed: what they read, and whether
// the reply counts as JSON at all, must be what the whole reply's document says, whatever stands in
// the parts read later.
void LightRenderTest::modesReadLaterAsTheWholeReplyHasThem_data()
{
    QTest::addColumn<QString>("reply");
    auto list = [](const QString& info) { return QStringLiteral(R"({"error_code":0,"data":{"light_count":3,"info":[%1]}})").arg(info); };
    const QString p2 = programme(12, "乙", true, true, 3, 200);
    QTest::newRow("built in") << builtInLightListText();
    QTest::newRow("three programmes") << listReply({programme(11, "甲", true, false, 2), p2, programme(13, "丙", false, false, 10, 300)});
    // With a repeated key the last value wins: the mode read must have id 2, not 1. A reader that
    // stops at the first "mode" it meets fails here.
    QTest::newRow("mode twice: the later counts")
        << list(R"({"light_id":1,"mode":[{"id":1}],"mode_count":1,"mode":[{"id":2,"desc":"后"}]})");
    QTest::newRow("mode not an array") << list(R"({"light_id":1,"mode":{"id":1}},{"light_id":2,"mode":"[]"})");
    // The three odd entries keep their indexes, so the real programme is number 3. Skipping them
    // would shift its values to another index.
    QTest::newRow("info entries that are no programme") << list(QStringLiteral(R"(7,null,[{"mode":[1]}],)") + p2);
    // The mode array inside x must not be taken for the programme's own; the expected id is 3,
    // while x still returns its nested content as text.
    QTest::newRow("a mode deeper down is no programme's") << list(R"({"light_id":1,"x":{"mode":[{"id":9}]},"mode":[{"id":3}]})");
    QTest::newRow("data twice: the later counts")
        << QStringLiteral(R"({"data":{"light_count":1,"info":[{"mode":[{"id":1}]}]},"data":{"light_count":1,"info":[{"mode":[{"id":2}]},{"mode":[]}]}})");
    QTest::newRow("info twice") << QStringLiteral(R"({"data":{"light_count":1,"info":[{"mode":[{"id":1}]}],"info":[{"mode":[{"id":2}]}]}})");
    QTest::newRow("escaped key") << list(R"({"light_id":1,"mo\u0064e":[{"id":4}]})");
    // Brackets, braces and quoted key names inside a string are plain text. Finding the end of the
    // mode array by counting brackets alone would stop at the "]" within desc.
    QTest::newRow("mode inside a text") << list(R"({"light_name":"\"mode\":[","mode":[{"desc":"]}\"mode\":","id":5}]})");
    // The spelling of a number is at stake: 1.50, -0 and 1E2 must come out as the general reader
    // writes them, not as they happen to stand in the reply.
    QTest::newRow("number literals") << list(R"({"light_id":1.50,"mode":[{"id":-0,"use_time":12.50},{"use_time":1E2,"id":0.1e-3}]})");
    QTest::newRow("escapes in modes") << list(R"({"mode":[{"desc":"\u4e2d\ud83d\ude00\/\\\"\n","curve":"SLD=1\r\n"}]})");
    QTest::newRow("white space everywhere")
        << QStringLiteral(" {\n\t\"data\" : { \"light_count\" : 1 , \"info\" : [ { \"mode\" : [ { \"id\" : 1 } ] } ] } } \r\n");
    QTest::newRow("byte order mark") << QChar(0xFEFF) + list(R"({"mode":[{"id":1}]})");
    QTest::newRow("empty info and modes") << list(R"({"mode":[]},{})");

    // From here most faults sit inside a mode array, the part read later. They must already decide
    // the kind when the reply is parsed, since a page would otherwise show a programme from a
    // reply that is not valid JSON.
    QTest::newRow("bad: a stray comma in a mode") << list(QStringLiteral(R"({"mode":[{"id":1,}]},)") + p2);
    QTest::newRow("bad: an unpaired surrogate") << list(R"({"mode":[{"desc":"\ud83d"}]})");
    QTest::newRow("bad: a lone low surrogate") << list(R"({"mode":[{"desc":"\ude00x"}]})");
    // This is an ordinary string literal, unlike its neighbours, so \t puts a real tab into the
    // JSON text. In a raw literal it would be a valid escape and the row would test nothing new.
    QTest::newRow("bad: a raw control character") << list(QStringLiteral("{\"mode\":[{\"desc\":\"a\tb\"}]}"));
    QTest::newRow("bad: a bad escape") << list(R"({"mode":[{"desc":"\x41"}]})");
    QTest::newRow("bad: a number that overflows") << list(R"({"mode":[{"use_time":1e999}]})");
    QTest::newRow("bad: a leading zero") << list(R"({"mode":[{"use_time":012}]})");
    QTest::newRow("bad: a cut-off literal") << list(R"({"mode":[tru]})");
    QTest::newRow("bad: too deep") << list(QStringLiteral(R"({"mode":[%1%2]})").arg(QString(600, u'['), QString(600, u']')));
    QTest::newRow("bad: something after the reply") << list(R"({"mode":[]})") + QStringLiteral(" x");
    QTest::newRow("bad: a mode array left open") << QStringLiteral(R"({"data":{"light_count":1,"info":[{"mode":[{"id":1})");
    QTest::newRow("an array") << QStringLiteral(R"([{"data":{"light_count":1,"info":[{"mode":[]}]}}])");
}

void LightRenderTest::modesReadLaterAsTheWholeReplyHasThem()
{
    QFETCH(QString, reply);
    // Neither side is a fixed expectation: a row passes when both readers agree, whatever its name
    // says. QCOMPARE on string lists reports the first differing line, which names programme, mode
    // and key.
    QCOMPARE(readOut(parseLightList(reply)), readOutWhole(reply));
}

void LightRenderTest::listIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");   // -99: not a number
    QTest::newRow("digits") << "360" << 360;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("fraction") << "1.5" << -99;
    QTest::newRow("empty") << "" << -99;
    // The text must be a number as a whole; surrounding space is not skipped. The last row exceeds
    // the range of int and must give no value instead of a wrapped one.
    QTest::newRow("space before") << " 7" << -99;
    QTest::newRow("word") << "abc" << -99;
    QTest::newRow("too large") << "99999999999" << -99;
}

void LightRenderTest::listIntegers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<int> n = listInteger(text);
    // The empty optional is folded into -99, so a row cannot use -99 as a real number.
    QCOMPARE(n.value_or(-99), value);
}

void LightRenderTest::renderDecidesSlotsCountsAndModes_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("heldOffset");
    QTest::addColumn<int>("popularOffset");
    QTest::addColumn<QString>("usedBefore");
    QTest::addColumn<QString>("view");

    QTest::newRow("built in") << builtInLightListText() << 0 << 0 << "" << "职业* | - | -  //  职业~ | - | -  //  1/1 used 1 strip 7 modes 7";
    // Ids run from 11 to 15 and C is in use. The offset of 2 moves my library to C, D, E, while
    // the popular list still starts at A; the counts cover all five, not the visible ones.
    QTest::newRow("five held, my library from the third")
        << listReply(held({"A", "B", "C", "D", "E"}, 2)) << 2 << 0 << ""
        << "C* | D | E  //  A~ | B~ | C~  //  5/5 used 13 strip 2 modes 2";
    // The programme in use has no visible slot: the page keeps the one it knew, with its modes.
    QTest::newRow("in use paged away keeps the programme known")
        << listReply(held({"A", "B", "C", "D", "E"}, 0)) << 2 << 0 << "12"
        << "C | D | E  //  A~ | B~ | C~  //  5/5 used 12 strip 2 modes 2";
    // Without a known programme there are no modes to show, yet the strip still gets its 2
    // columns.
    QTest::newRow("in use paged away, none known yet")
        << listReply(held({"A", "B", "C", "D", "E"}, 0)) << 2 << 0 << ""
        << "C | D | E  //  A~ | B~ | C~  //  5/5 used - strip 2 modes -";
    // W is skipped by the offset although A, held, is counted in the popular list too: five
    // entries minus the first two leave X, Y and Z.
    QTest::newRow("popular list from the third")
        << listReply({programme(11, "A", true, true, 1), programme(21, "W", false, false), programme(22, "X", false, false),
                      programme(23, "Y", false, false), programme(24, "Z", false, false)})
        << 0 << 2 << "" << "A* | - | -  //  X#22 | Y#23 | Z#24  //  1/5 used 11 strip 1 modes 1";
    // Numbers may be quoted and flags may be bare. The empty mode array still yields a modes value
    // of size 0, not a missing one.
    QTest::newRow("flags and numbers as the service may write them")
        << R"({"data":{"light_count":"1","info":[{"light_id":"7","light_name":"夜\/读","is_download":1,"is_used":"1","mode_count":"0","mode":[]}]}})"
        << 0 << 0 << "" << "夜/读* | - | -  //  夜/读~ | - | -  //  1/1 used 7 strip 0 modes 0";
    // What was read before the bad entry stays: A and B are shown and counted, giving 1/2, but D
    // after it is neither shown nor counted.
    QTest::newRow("a bad id stops the list there")
        << listReply({programme(11, "A", true, true, 1), programme(21, "B", false, false),
                      R"({"light_id":"x3","light_name":"C","is_download":"0","is_used":"0","mode_count":1,"mode":[]})",
                      programme(23, "D", false, false)})
        << 0 << 0 << "" << "A* | - | -  //  A~ | B#21 | -  //  1/2 used 11 strip 1 modes 1 stopped";
    QTest::newRow("a missing name stops the list there")
        << listReply({programme(11, "A", true, true, 1), R"({"light_id":5,"is_download":"0","is_used":"0","mode_count":1})"})
        << 0 << 0 << "" << "A* | - | -  //  A~ | - | -  //  1/1 used 11 strip 1 modes 1 stopped";
    // The count drives the reading, not the array's length: A is taken, the second of three is not
    // there, and the view is marked as stopped.
    QTest::newRow("more counted than listed")
        << R"({"data":{"light_count":3,"info":[)" + programme(11, "A", true, true, 1) + "]}}" << 0 << 0 << ""
        << "A* | - | -  //  A~ | - | -  //  1/1 used 11 strip 1 modes 1 stopped";
    // The strip takes the programme's count of 11 unchanged while the tiles end at ten. Stopping
    // there also keeps B out of the popular list, hence 1/1.
    QTest::newRow("eleven modes: ten tiles, then it stops")
        << listReply({programme(11, "A", true, true, 11), programme(21, "B", false, false)}) << 0 << 0 << ""
        << "A* | - | -  //  A~ | - | -  //  1/1 used 11 strip 11 modes 10 stopped";
    // The strip follows mode_count, 3, and the tiles follow what the array holds, 1.
    QTest::newRow("fewer modes than counted")
        << R"({"data":{"light_count":1,"info":[{"light_id":11,"light_name":"A","is_download":"1","is_used":"1","mode_count":3,"mode":[)"
               R"({"id":1,"mode_name":"m","type":"t","desc":"d","profession":"p","curve":"c","use_time":0}]}]}})"
        << 0 << 0 << "" << "A* | - | -  //  A~ | - | -  //  1/1 used 11 strip 3 modes 1 stopped";
}

void LightRenderTest::renderDecidesSlotsCountsAndModes()
{
    QFETCH(QString, reply);
    QFETCH(int, heldOffset);
    QFETCH(int, popularOffset);
    QFETCH(QString, usedBefore);
    QFETCH(QString, view);
    const std::optional<LightList> list = parseLightList(reply).list;
    QVERIFY(list);
    QCOMPARE(describe(renderLibrary(*list, {heldOffset, popularOffset}, usedBefore)), view);
}

void LightRenderTest::stripColumns_data()
{
    QTest::addColumn<int>("modes");
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("columns");
    QTest::newRow("one") << 1 << 100.0 << 1;
    // Shares are 100 divided by the number of modes, rounded to two decimals: 100 / 3 gives 33.33
    // and 100 / 7 gives 14.29.
    QTest::newRow("three, two decimals") << 3 << 33.33 << 3;
    QTest::newRow("seven") << 7 << 14.29 << 7;
    QTest::newRow("ten") << 10 << 10.0 << 10;
    // The share still divides by all twelve, 100 / 12 = 8.33, so the ten columns together do not
    // fill the strip.
    QTest::newRow("twelve: ten columns") << 12 << 8.33 << 10;
    QTest::newRow("none") << 0 << 0.0 << 0;
}

void LightRenderTest::stripColumns()
{
    QFETCH(int, modes);
    QFETCH(double, share);
    QFETCH(int, columns);
    const auto shares = stripShares(modes);
    // QCOMPARE allows doubles only a tiny relative difference, so an unrounded 33.3333 fails
    // against 33.33, and columns past the last mode must be exactly 0.
    for (int i = 0; i < kStripTiles; ++i)
        QCOMPARE(shares[size_t(i)], i < columns ? share : 0.0);
}

void LightRenderTest::pendingPieces_data()
{
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("two") << "A/B" << QStringList{"A", "B"};
    QTest::newRow("one") << "A" << QStringList{"A"};
    QTest::newRow("trailing separator: an empty last command") << "A/" << QStringList{"A", ""};
    // The split comes before the trimming: the spaces around A survive, while the last piece loses
    // its space and line end.
    QTest::newRow("only the last piece is trimmed") << " A / B \r\n" << QStringList{" A ", "B"};
    QTest::newRow("empty: sent as it is") << "" << QStringList{""};
}

void LightRenderTest::pendingPieces()
{
    QFETCH(QString, pending);
    QFETCH(QStringList, sent);
    QCOMPARE(pendingCommandPieces(pending), sent);
}

void LightRenderTest::knobValuesAndCommand_data()
{
    QTest::addColumn<double>("brightnessKnob");
    QTest::addColumn<double>("colourKnob");
    QTest::addColumn<QString>("command");
    // A knob travels 235 units, from 220 to 455, or 2.35 per percent, and the two run in opposite
    // directions: 220 is full brightness but colour 0. Values go out as two hexadecimal digits,
    // brightness scaled to 70 (46 hex) and colour to 100 (64 hex).
    QTest::newRow("brightest, coolest") << 220.0 << 455.0 << "SCD=3,2,46,64,01";
    QTest::newRow("darkest, warmest") << 455.0 << 220.0 << "SCD=3,2,00,00,01";
    QTest::newRow("both at the middle") << 337.5 << 337.5 << "SCD=3,2,23,32,01";
    // The knob stands at 335.15, which is colour (335.15 - 220) / 2.35 = 49, and the command
    // carries 50 (32 hex). One step further, 48 goes out unchanged as 30 hex.
    QTest::newRow("colour 51 % up is sent as 50") << 337.5 << 455 - 51 * 2.35 << "SCD=3,2,23,32,01";
    QTest::newRow("colour 52 % up stays 48") << 337.5 << 455 - 52 * 2.35 << "SCD=3,2,23,30,01";
    // Both values are 10 percent: brightness becomes 7 of 70, and colour 10 is written 0A, with a
    // leading zero and a capital letter.
    QTest::newRow("a tenth of the way") << 455 - 23.5 << 220 + 23.5 << "SCD=3,2,07,0A,01";
}

void LightRenderTest::knobValuesAndCommand()
{
    QFETCH(double, brightnessKnob);
    QFETCH(double, colourKnob);
    QFETCH(QString, command);
    QCOMPARE(Dimming::staticLightCommand(Dimming::brightnessFromKnob(brightnessKnob), Dimming::colourFromKnob(colourKnob)), command);
}

void LightRenderTest::knobPlacesFromTheBox_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("colour");
    QTest::addColumn<double>("brightnessKnob");
    QTest::addColumn<double>("colourKnob");
    QTest::newRow("static, full and warmest") << 3 << 100 << 0 << 220.0 << 220.0;
    QTest::newRow("static, dark and coolest") << 3 << 0 << 100 << 455.0 << 455.0;
    // Brightness 60 lands at 455 - 60 * 2.35 = 314. A colour of 230 is held at the end of the
    // travel instead of pushing the knob beyond 455.
    QTest::newRow("static, colour past the scale") << 3 << 60 << 230 << 314.0 << 455.0;
    // In state 1 the reported 100 and 0 are ignored and both knobs go to the middle, (220 + 455) /
    // 2 = 337.5.
    QTest::newRow("a programme plays") << 1 << 100 << 0 << 337.5 << 337.5;
}

void LightRenderTest::knobPlacesFromTheBox()
{
    QFETCH(int, state);
    QFETCH(int, brightness);
    QFETCH(int, colour);
    QFETCH(double, brightnessKnob);
    QFETCH(double, colourKnob);
    const Dimming::KnobPlaces at = Dimming::knobPlaces(state, brightness, colour);
    QCOMPARE(at.brightness, brightnessKnob);
    QCOMPARE(at.colour, colourKnob);
}
