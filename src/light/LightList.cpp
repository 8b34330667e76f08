#include "light/LightList.h"

#include "service/ReplyReader.h"

#include <QLocale>

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace {
using Json = nlohmann::ordered_json;

struct BuiltInMode {
    int id;
    const char* name;
    const char* type;
    const char* curve;
    const char* desc;
    const char* profession;
};

const BuiltInMode kBuiltInModes[] = {
    {1, "色彩工作者", "(设计、影视类)", "SLD=1,3,0F0F003C0F0F000C3232000C,00F4,01,02,01",
     "适用于长期进行平面图像设计、视频剪辑等职业。恒定不变的色温不会影响使用者对色彩的感知，还能帮助视频图片还原真本“色”。",
     "适用职业：UI 设计师、平面设计、网页设计、工业设计、插画师、摄影师、后期制作、剪辑等。"},
    {2, "文字工作者", "(律师、专利类)", "SLD=1,3,1315003C131500082B2F0008,00F6,01,02,02",
     "适用于日常以文字为主的职业工作者。平均色温趋向于暖色且变化平缓，暖色温光线柔和舒适，能有效缓解长期文字工作所造成的疲劳感，因此更适合文字工作者使用。",
     "适用职业：文案、编剧、律师、法务、翻译、审查员、作家等。"},
    {5, "程序工作者", "(程序员类)", "SLD=1,3,1A18003C1A18000734300007,0112,01,02,05",
     "适用于日常需要进行代码编程等职业使用。偏冷色温+高照度的设定，让使用者注意力更集中视野更清晰。同时特别设计的长期平缓+短时急速的变化速率让使用者长时间用眼中更好地放松双眼，缓解视疲劳。",
     "适用职业：Java 开发、Web 前端、PHP、Python、Android、运维工程师、算法工程师、人工智能等"},
    {6, "财会工作者", "(数字敏感类)", "SLD=1,3,1A18000A1A18000A3935000A,00F0,01,02,01",
     "适用于日常处理数据、报表等职业。平均偏冷的色温+高照度的设定，能让使用者注意力更集中且视野更清晰。同时较为平缓的变换速率，更能帮助使用者冷静而严谨地处理复杂的信息。",
     "适用职业：交易员、精算师、会计、审计、统计师、出纳等。"},
    {7, "动态工作者", "(市场销售类)", "SLD=1,3,1414003C1414000B3C3C000B,011A,01,02,07",
     "适用于要切换工作场景，有外勤工作需要的职业。较为接近户外光线变化的速率与照度，能让使用者更容易适应室内外环境的切换以及视觉光线的强烈变化。",
     "适用职业：销售、商务、市场等。"},
    {8, "多边工作者", "(边写边看类)", "SLD=1,3,1919003C1919000A4141000A,0136,01,02,08",
     "适用于需要办公桌面操作与电脑屏幕同时使用的职业。较高照度的设定能让使用者在办公桌面操作与电脑屏幕控制时都拥有清晰的视野，加上平滑变化的动态光源，能让眼睛视野更清晰，眼睛状态更舒适。",
     "适用职业：资料录入员、教师等。"},
    {10, "综合工作者", "(运营、客服类)", "SLD=1,3,1414003C1414000932320009,0102,01,02,0A",
     "适用于工作需处理的信息多元化，如包含图片、文字、数据分析等职能的职业。冷暖色温与照度的平缓变化更有利于使用者缓解眼睛疲劳，保护眼睛的健康。",
     "适用职业：策划、广告、运营、人力资源、产品、行政、秘书、客服等。"},
};

QString makeBuiltInText()
{
    Json modes = Json::array();
    for (const BuiltInMode& m : kBuiltInModes)
        modes.push_back({{"id", m.id}, {"mode_name", m.name}, {"type", m.type}, {"desc", m.desc},
                         {"profession", m.profession}, {"curve", m.curve}, {"use_time", 0}});
    Json programme = {{"light_id", 1},  {"light_name", "职业"},         {"is_download", 1}, {"is_used", 1},
                      {"mode_count", int(std::size(kBuiltInModes))}, {"mode", modes}};
    Json list = {{"error_code", 0},
                 {"msg", "操作成功"},
                 {"data", {{"light_count", 1}, {"info", Json::array({programme})}}}};
    return QString::fromStdString(list.dump());
}


// A string's JSON text form (as the reply reader prints it: quote, backslash, slash and control
// characters escaped) with its quotes removed and "\\/" turned back into "/".
QString unquoted(std::string_view utf8)
{
    const QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (utf8.find_first_of("\"\\/") == std::string_view::npos
        && std::none_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x20; }))
        return s;
    QString form;
    form.reserve(s.size() + 8);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': form += QLatin1String("\\\""); break;
        case '\\': form += QLatin1String("\\\\"); break;
        case '/': form += QLatin1String("\\/"); break;
        case '\b': form += QLatin1String("\\b"); break;
        case '\f': form += QLatin1String("\\f"); break;
        case '\n': form += QLatin1String("\\n"); break;
        case '\r': form += QLatin1String("\\r"); break;
        case '\t': form += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                form += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                form += c;
        }
    }
    return jsontostr(form);
}

QString textOf(simdjson::dom::element v)
{
    using simdjson::dom::element_type;
    switch (v.type()) {
    case element_type::STRING: return unquoted(std::string_view(v));
    case element_type::INT64: return QString::number(qint64(int64_t(v)));
    case element_type::UINT64: return QString::number(quint64(uint64_t(v)));
    case element_type::DOUBLE: {
        const double d = double(v);
        if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case element_type::BOOL: return bool(v) ? QStringLiteral("true") : QStringLiteral("false");
    case element_type::NULL_VALUE: return QStringLiteral("null");
    case element_type::ARRAY:
    case element_type::OBJECT: return jsontostr(QString::fromStdString(simdjson::minify(v)));
    }
    return QString();
}

std::optional<QString> member(simdjson::dom::element object, const char* key)
{
    simdjson::dom::element v;
    if (!object.is_object() || object.get_object().at_key(key).get(v) != simdjson::SUCCESS)
        return std::nullopt;
    return textOf(v);
}
}  // namespace

// The parser owns the parsed reply; the programmes are indexed once, as info is read in order.
struct LightList::Parsed {
    simdjson::dom::parser parser;
    std::vector<simdjson::dom::element> programmes;
};

namespace {
std::optional<simdjson::dom::element> modeOf(const LightList::Parsed& d, int i, int j)
{
    simdjson::dom::array modes;
    simdjson::dom::element mode;
    if (i < 0 || size_t(i) >= d.programmes.size() || j < 0 || !d.programmes[size_t(i)].is_object()
        || d.programmes[size_t(i)].get_object().at_key("mode").get(modes) != simdjson::SUCCESS
        || modes.at(size_t(j)).get(mode) != simdjson::SUCCESS)
        return std::nullopt;
    return mode;
}
}  // namespace

bool LightList::hasProgramme(int i) const { return d_ && i >= 0 && size_t(i) < d_->programmes.size(); }

bool LightList::hasMode(int i, int j) const { return d_ && modeOf(*d_, i, j); }

std::optional<QString> LightList::programmeText(int i, const char* key) const
{
    if (!hasProgramme(i))
        return std::nullopt;
    return member(d_->programmes[size_t(i)], key);
}

std::optional<QString> LightList::modeText(int i, int j, const char* key) const
{
    const std::optional<simdjson::dom::element> mode = d_ ? modeOf(*d_, i, j) : std::nullopt;
    return mode ? member(*mode, key) : std::nullopt;
}

ParsedList parseLightList(const QString& text)
{
    auto d = std::make_shared<LightList::Parsed>();
    const QByteArray utf8 = text.toUtf8();
    simdjson::dom::element reply;
    if (d->parser.parse(utf8.constData(), size_t(utf8.size())).get(reply) != simdjson::SUCCESS)
        return {ListReply::NotJson, std::nullopt};
    if (!reply.is_object())
        return {ListReply::NotObject, std::nullopt};
    simdjson::dom::element data;
    if (reply.get_object().size() == 0 || reply.get_object().at_key("data").get(data) != simdjson::SUCCESS)
        return {ListReply::NoList, std::nullopt};
    const std::optional<QString> count = member(data, "light_count");
    const std::optional<int> n = count ? listInteger(*count) : std::nullopt;
    if (!n)
        return {ListReply::NoList, std::nullopt};
    simdjson::dom::array info;
    if (data.is_object() && data.get_object().at_key("info").get(info) == simdjson::SUCCESS)
        for (simdjson::dom::element p : info)
            d->programmes.push_back(p);
    LightList list;
    list.light_count = *n;
    list.d_ = std::move(d);
    return {ListReply::List, std::move(list)};
}

std::optional<int> listInteger(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    return v;
}

const QString& builtInLightListText()
{
    static const QString text = makeBuiltInText();
    return text;
}
