/*
 * Checks the account rules as plain functions from input to result: profile values encoded and
 * joined into a request text, eye conditions turned into boxes and back, code replies sorted into
 * kinds, and regions looked up by position. Except for the two region tests, the tests come in
 * pairs: the function ending in _data fills a table, and Qt Test runs its namesake once per row.
 * QFETCH finds a column by the variable's name and type, so a column and its fetch must be changed
 * together.
 */
#include "tst_account.h"

#include "account/AccountRules.h"
#include "account/RegionList.h"

#include <QTest>

using Fields = profile::Fields;
// The test table holds its cells by metatype, so Fields must be declared as one before addColumn
// and QFETCH use it.
Q_DECLARE_METATYPE(Fields)

void AccountRulesTest::profileEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("letters and digits") << "Tom2020" << "Tom2020";
    QTest::newRow("kept signs") << "a!$'()*-.@_z" << "a!$'()*-.@_z";
    // Each space becomes its own plus sign; a run of spaces is not collapsed.
    QTest::newRow("spaces") << "Tom  Lee" << "Tom++Lee";
    // Escapes are made per UTF-8 byte, not per character: 小 is E5 B0 8F, so two characters give
    // six escapes.
    QTest::newRow("chinese, upper-case hex") << "小明" << "%E5%B0%8F%E6%98%8E";
    // A typed plus must become %2B, since a bare plus already stands for a space. The percent sign
    // is escaped too, so "%f" gives "%25f".
    QTest::newRow("path and query signs") << "a/b?c&d=e%f~#,+" << "a%2Fb%3Fc%26d%3De%25f%7E%23%2C%2B";
    QTest::newRow("empty") << "" << "";
}

void AccountRulesTest::profileEncoding()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(profile::encodeValue(text), encoded);
}

void AccountRulesTest::profileParameters_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("text");

    Fields all;
    all.userId = "7";
    all.nickname = "Tom Lee";
    all.mobile = "13800138000";
    all.password = "pw123456";
    all.male = true;
    all.avatarUploaded = true;
    all.birthYear = "1992";
    all.birthMonth = "6";
    all.eyeStatus = "老花,近视";
    all.province = "浙江";
    all.city = "杭州";
    all.area = "西湖区";
    all.mail = "lin@example.com";
    // Keys and values alternate between slashes in a fixed order, with a slash at the end. The eye
    // status shows that its comma is escaped as well, as %2C.
    QTest::newRow("every field")
        << all
        << "user_id/7/nickname/Tom+Lee/mobile/13800138000/password/pw123456/sex/1/head_url/1/birth_year/1992/birth_month/6"
           "/eye_status/%E8%80%81%E8%8A%B1%2C%E8%BF%91%E8%A7%86/province/%E6%B5%99%E6%B1%9F/city/%E6%9D%AD%E5%B7%9E"
           "/area/%E8%A5%BF%E6%B9%96%E5%8C%BA/mail/lin%40example.com/";

    Fields bare = all;
    // An empty optional field must drop its key along with its value, or the alternation of keys
    // and values would shift. A missing avatar likewise drops head_url instead of sending 0, while
    // sex is still sent, as 2.
    bare.nickname.clear();
    bare.male = false;
    bare.avatarUploaded = false;
    bare.eyeStatus.clear();
    bare.province.clear();
    bare.city.clear();
    bare.area.clear();
    bare.mail.clear();
    QTest::newRow("no nickname, province, eye status or mail; female")
        << bare << "user_id/7/mobile/13800138000/password/pw123456/sex/2/birth_year/1992/birth_month/6/";

    // Province, city and area are left out one by one: the province is sent although the other two
    // are empty.
    Fields provinceOnly = bare;
    provinceOnly.province = "浙江";
    QTest::newRow("a province without a city")
        << provinceOnly << "user_id/7/mobile/13800138000/password/pw123456/sex/2/birth_year/1992/birth_month/6/province/%E6%B5%99%E6%B1%9F/";

    Fields chinese = bare;
    chinese.nickname = "小明";
    QTest::newRow("a chinese nickname")
        << chinese << "user_id/7/nickname/%E5%B0%8F%E6%98%8E/mobile/13800138000/password/pw123456/sex/2/birth_year/1992/birth_month/6/";

    // Values sent as typed cannot reach beyond their own path segment.
    Fields slashes = bare;
    slashes.password = "a/b?c";
    QTest::newRow("a password with path signs")
        << slashes << "user_id/7/mobile/13800138000/password/a%2Fb%3Fc/sex/2/birth_year/1992/birth_month/6/";
}

void AccountRulesTest::profileParameters()
{
    QFETCH(Fields, fields);
    QFETCH(QString, text);
    QCOMPARE(profile::parameters(fields), text);
}

void AccountRulesTest::eyeStatusText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("rebuilt");
    QTest::newRow("two conditions") << "老花,近视" << "老花,近视";
    QTest::newRow("stored in another order") << "近视,老花" << "老花,近视";
    QTest::newRow("all five") << "其他眼科疾病,散光,远视,近视,老花" << "老花,近视,远视,散光,其他眼科疾病";
    // Good eyesight has a box but is no condition, so ticking it alone gives back an empty text.
    QTest::newRow("good eyesight alone") << "视力良好" << "";
    QTest::newRow("nothing known") << "" << "";
}

// A stored text ticks the boxes of the captions it holds; the boxes give the conditions back in their order.
void AccountRulesTest::eyeStatusText()
{
    QFETCH(QString, stored);
    QFETCH(QString, rebuilt);
    const std::array<bool, 6> boxes = profile::eyeBoxesFor(stored);
    // Box 0 belongs to good eyesight and is checked here because the rebuilt text cannot show it.
    QCOMPARE(boxes[0], stored.contains("视力良好"));
    QCOMPARE(profile::eyeConditionsText(boxes), rebuilt);
}

void AccountRulesTest::codeReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("kind");
    // The kind is kept as an int so that the enum needs no metatype of its own.
    QTest::newRow("a code") << "246810" << int(codes::Reply::Code);
    QTest::newRow("refused") << "0" << int(codes::Reply::Refused);
    QTest::newRow("bad format") << "1" << int(codes::Reply::BadFormat);
    // Five and seven characters enclose the accepted length of six from both sides.
    QTest::newRow("five characters") << "24681" << int(codes::Reply::Ignored);
    QTest::newRow("seven characters") << "2468101" << int(codes::Reply::Ignored);
    QTest::newRow("failed request") << "" << int(codes::Reply::Ignored);
    QTest::newRow("an error page") << "<html>error</html>" << int(codes::Reply::Ignored);
}

void AccountRulesTest::codeReplies()
{
    QFETCH(QString, reply);
    QFETCH(int, kind);
    QCOMPARE(int(codes::classify(reply)), kind);
}

void AccountRulesTest::regionDocumentKeepsItsSamples()
{
    const RegionList& r = RegionList::builtIn();
    QCOMPARE(r.countries().size(), 1);
    QCOMPARE(r.countries()[0].name, QStringLiteral("中国"));
    QCOMPARE(r.countries()[0].code, QStringLiteral("1"));
    const auto provinces = r.provinces(0);
    QCOMPARE(provinces.size(), 34);

    // Gives the position in the list, which is what cities() and regions() take; codes are
    // separate, as Beijing's "11" shows.
    auto find = [](const QList<const RegionList::Entry*>& list, const QString& name) {
        for (int i = 0; i < list.size(); ++i)
            if (list[i]->name == name)
                return i;
        return -1;
    };
    const int beijing = find(provinces, "北京");
    const int zhejiang = find(provinces, "浙江");
    QVERIFY(beijing >= 0 && zhejiang >= 0);
    QCOMPARE(provinces[beijing]->code, QStringLiteral("11"));
    QCOMPARE(provinces[zhejiang]->code, QStringLiteral("33"));
    for (const char* name : {"香港", "澳门", "台湾"})
        QVERIFY2(find(provinces, name) >= 0, name);

    const auto zhejiangCities = r.cities(0, zhejiang);
    const int hangzhou = find(zhejiangCities, "杭州");
    QVERIFY(hangzhou >= 0);
    QCOMPARE(zhejiangCities[hangzhou]->code, QStringLiteral("1"));
    const auto hangzhouDistricts = r.regions(0, zhejiang, hangzhou);
    QCOMPARE(hangzhouDistricts[find(hangzhouDistricts, "上城区")]->code, QStringLiteral("2"));

    // The municipalities hold their districts at the city level.
    const auto beijingCities = r.cities(0, beijing);
    QCOMPARE(beijingCities[find(beijingCities, "东城")]->code, QStringLiteral("1"));
    QCOMPARE(beijingCities[find(beijingCities, "西城")]->code, QStringLiteral("2"));
    QCOMPARE(beijingCities[find(beijingCities, "朝阳")]->code, QStringLiteral("5"));
    // With the districts already listed as cities, nothing is left for the third level.
    QVERIFY(r.regions(0, beijing, 0).isEmpty());
}

void AccountRulesTest::countryWithoutProvincesListsItsCities()
{
    const RegionList r = RegionList::fromXml(R"(<Location>
        <CountryRegion Name="中国" Code="1"><State Name="浙江" Code="33"><City Name="杭州" Code="1"/></State></CountryRegion>
        <CountryRegion Name="新加坡" Code="65"><State><City Name="中区" Code="1"/><City Name="东区" Code="2"/></State></CountryRegion>
        <Other Name="x" Code="9"/>
        </Location>)");
    QCOMPARE(r.countries().size(), 2);   // only elements named like the first child count
    // Starts as true so that the check below proves the call itself clears it.
    bool citiesInstead = true;
    QCOMPARE(r.provinces(0, &citiesInstead).size(), 1);
    QVERIFY(!citiesInstead);
    // The second country's only State has no name, so its two cities are returned in place of
    // provinces and the flag is set.
    const auto listed = r.provinces(1, &citiesInstead);
    QVERIFY(citiesInstead);
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed[1]->name, QStringLiteral("东区"));
    // The cities already stand at the province level, so the level below must be empty rather than
    // repeat them.
    QVERIFY(r.cities(1, 0).isEmpty());

    // A document broken half way keeps what came before the fault.
    const RegionList broken = RegionList::fromXml("<Location><CountryRegion Name=\"中国\" Code=\"1\"><State Name=\"浙江\"");
    // The text ends inside the State tag, after the country's own tag was complete, so that
    // country still counts.
    QCOMPARE(broken.countries().size(), 1);
}
