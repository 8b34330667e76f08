#include "light/LightList.h"

#include "service/ReplyReader.h"


#include <algorithm>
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


// A value's text: its JSON text form with the quotes taken out and "\\/" turned back into "/", as the
// reply reader gives it. Most values are short strings without escapes: their text is the string itself.
QString textOf(const Json& v)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.find_first_of("\"\\/", 0) == std::string::npos
            && std::none_of(s.begin(), s.end(), [](char c) { return uchar(c) < 0x20; }))
            return QString::fromStdString(s);
    }
    return jsontostr(jsonTextForm(v));
}

const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<QString> memberText(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    return v ? std::optional<QString>(textOf(*v)) : std::nullopt;
}
}  // namespace

// The parsed reply; the programmes are indexed once, as info is read in order.
//
// A list of a few hundred programmes is most of a megabyte, nearly all of it the modes' descriptions,
// and a page shows the modes of one programme. So a reply is first checked by a quick scan that finds
// where each programme's "mode" array lies; the document is then built without those arrays, and a
// programme's modes are built from the reply's text when they are first read. The scan takes only
// what it can vouch for: anything unusual (escapes in the keys that matter, surrogate escapes, numbers
// with an exponent or of great length, deep nesting, a byte-order mark) sends the reply through the
// whole parse, which has the last word on what is JSON.
struct LightList::Parsed {
    Json reply;
    std::vector<const Json*> programmes;

    // Set when the modes were left out of `reply`: the reply's text and, for each element of info,
    // where its mode array lies in it (begin, end; -1 for none).
    QString text;
    std::vector<std::pair<qsizetype, qsizetype>> modeRanges;
    mutable std::vector<std::optional<Json>> modes;   // built on first use
    bool lazyModes = false;
};

namespace {

// The quick scan: checks the reply's grammar and notes the places above. `ok` false means "let the
// whole parse decide", not necessarily "not JSON".
class ListScan {
public:
    explicit ListScan(QStringView text) : s_(text.utf16()), n_(text.size()) {}

    bool run()
    {
        if (n_ > 0 && s_[0] == 0xFEFF)
            return false;
        skipSpace();
        if (i_ >= n_ || s_[i_] != u'{')
            return false;   // not an object: the whole parse says what it is
        if (!value(Role::Top, 0))
            return false;
        skipSpace();
        return i_ == n_;
    }

    // Every mode array met (in order, for cutting), and those of the info array that counts.
    std::vector<std::pair<qsizetype, qsizetype>> cuts;
    std::vector<std::pair<qsizetype, qsizetype>> infoModes;
    bool infoSeen = false;

private:
    enum class Role { Top, Data, Info, Programme, Other };
    static constexpr int kMaxDepth = 400;

    void skipSpace()
    {
        while (i_ < n_ && (s_[i_] == u' ' || s_[i_] == u'\n' || s_[i_] == u'\r' || s_[i_] == u'\t'))
            ++i_;
    }

    static bool isHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

    // A string; `escaped` tells whether it held an escape.
    bool string(bool& escaped)
    {
        escaped = false;
        ++i_;   // the opening quote
        while (i_ < n_) {
            const char16_t c = s_[i_];
            if (c == u'"') {
                ++i_;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == u'\\') {
                escaped = true;
                if (++i_ >= n_)
                    return false;
                const char16_t e = s_[i_];
                if (e == u'u') {
                    if (i_ + 4 >= n_ || !isHex(s_[i_ + 1]) || !isHex(s_[i_ + 2]) || !isHex(s_[i_ + 3]) || !isHex(s_[i_ + 4]))
                        return false;
                    // Surrogate escapes have rules of their own: the whole parse checks them.
                    const char16_t d = s_[i_ + 1];
                    if ((d == u'd' || d == u'D') && !(s_[i_ + 2] >= u'0' && s_[i_ + 2] <= u'7'))
                        return false;
                    i_ += 5;
                    continue;
                }
                if (e != u'"' && e != u'\\' && e != u'/' && e != u'b' && e != u'f' && e != u'n' && e != u'r' && e != u't')
                    return false;
                ++i_;
                continue;
            }
            ++i_;
        }
        return false;
    }

    bool digits()
    {
        const qsizetype from = i_;
        while (i_ < n_ && s_[i_] >= u'0' && s_[i_] <= u'9')
            ++i_;
        return i_ > from;
    }

    bool number()
    {
        const qsizetype from = i_;
        if (s_[i_] == u'-')
            ++i_;
        if (i_ >= n_)
            return false;
        if (s_[i_] == u'0')
            ++i_;
        else if (!digits())
            return false;
        if (i_ < n_ && s_[i_] == u'.') {
            ++i_;
            if (!digits())
                return false;
        }
        if (i_ < n_ && (s_[i_] == u'e' || s_[i_] == u'E'))
            return false;   // may not fit a double: the whole parse decides
        return i_ - from <= 300;
    }

    bool literal(QStringView word)
    {
        if (n_ - i_ < word.size() || QStringView(s_ + i_, word.size()) != word)
            return false;
        i_ += word.size();
        return true;
    }

    bool keyIs(qsizetype from, QStringView name) const
    {
        // from: the opening quote; the key ends at i_ (after its closing quote)
        return i_ - from - 2 == name.size() && QStringView(s_ + from + 1, name.size()) == name;
    }

    bool value(Role role, int depth)
    {
        if (i_ >= n_)
            return false;
        switch (s_[i_]) {
        case u'{': return object(role, depth + 1);
        case u'[': return array(role, depth + 1);
        case u'"': {
            bool escaped;
            return string(escaped);
        }
        case u't': return literal(u"true");
        case u'f': return literal(u"false");
        case u'n': return literal(u"null");
        default: return (s_[i_] == u'-' || (s_[i_] >= u'0' && s_[i_] <= u'9')) && number();
        }
    }

    bool object(Role role, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++i_;
        skipSpace();
        if (i_ < n_ && s_[i_] == u'}') {
            ++i_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (i_ >= n_ || s_[i_] != u'"')
                return false;
            const qsizetype keyFrom = i_;
            bool escaped;
            if (!string(escaped))
                return false;
            // The keys that steer the scan are compared as written; an escaped one goes the long way.
            if (escaped && role != Role::Other)
                return false;
            Role child = Role::Other;
            bool isMode = false;
            if (role == Role::Top && keyIs(keyFrom, u"data")) {
                child = Role::Data;
                // A later "data" replaces an earlier one, and its info with it.
                infoSeen = false;
                infoModes.clear();
            } else if (role == Role::Data && keyIs(keyFrom, u"info")) {
                child = Role::Info;
                infoSeen = true;
                infoModes.clear();
            } else if (role == Role::Programme && keyIs(keyFrom, u"mode")) {
                isMode = true;
            }
            skipSpace();
            if (i_ >= n_ || s_[i_] != u':')
                return false;
            ++i_;
            skipSpace();
            const qsizetype valueFrom = i_;
            if (!value(child, depth))
                return false;
            if (isMode) {
                cuts.emplace_back(valueFrom, i_);
                if (programme_)
                    *programme_ = {valueFrom, i_};   // a later "mode" replaces an earlier one
            }
            skipSpace();
            if (i_ < n_ && s_[i_] == u',') {
                ++i_;
                continue;
            }
            if (i_ < n_ && s_[i_] == u'}') {
                ++i_;
                return true;
            }
            return false;
        }
    }

    bool array(Role role, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++i_;
        skipSpace();
        if (i_ < n_ && s_[i_] == u']') {
            ++i_;
            return true;
        }
        // This array's own elements are the programmes only while it is the info being read.
        const bool programmes = role == Role::Info;
        std::vector<std::pair<qsizetype, qsizetype>> mine;
        for (;;) {
            skipSpace();
            Role child = Role::Other;
            std::pair<qsizetype, qsizetype>* outer = programme_;
            std::pair<qsizetype, qsizetype> slot{-1, -1};
            if (programmes) {
                if (i_ < n_ && s_[i_] == u'{')
                    child = Role::Programme;
                programme_ = &slot;
            } else {
                programme_ = nullptr;
            }
            const bool ok = value(child, depth);
            programme_ = outer;
            if (!ok)
                return false;
            if (programmes)
                mine.push_back(slot);
            skipSpace();
            if (i_ < n_ && s_[i_] == u',') {
                ++i_;
                continue;
            }
            if (i_ < n_ && s_[i_] == u']') {
                ++i_;
                if (programmes)
                    infoModes = std::move(mine);
                return true;
            }
            return false;
        }
    }

    const char16_t* s_;
    qsizetype n_;
    qsizetype i_ = 0;
    std::pair<qsizetype, qsizetype>* programme_ = nullptr;   // the programme whose members are read
};

// The reply without its mode arrays (each left as an empty array), for the document; nullptr when the
// quick scan leaves the reply to the whole parse.
std::shared_ptr<LightList::Parsed> parseWithoutModes(const QString& text)
{
    ListScan scan(text);
    if (!scan.run())
        return nullptr;
    QByteArray skeleton;
    qsizetype at = 0;
    for (const auto& [from, to] : scan.cuts) {
        skeleton += QStringView(text).mid(at, from - at).toUtf8();
        skeleton += "[]";
        at = to;
    }
    skeleton += QStringView(text).mid(at).toUtf8();
    std::optional<Json> parsed = parseJsonText(skeleton);
    if (!parsed)
        return nullptr;
    auto d = std::make_shared<LightList::Parsed>();
    d->reply = std::move(*parsed);
    d->text = text;
    d->modeRanges = scan.infoSeen ? std::move(scan.infoModes) : std::vector<std::pair<qsizetype, qsizetype>>();
    d->modes.resize(d->modeRanges.size());
    d->lazyModes = true;
    return d;
}

const Json* modesOf(const LightList::Parsed& d, size_t i)
{
    if (!d.lazyModes)
        return member(*d.programmes[i], "mode");
    if (i >= d.modeRanges.size() || d.modeRanges[i].first < 0)
        return member(*d.programmes[i], "mode");   // none, or not where the scan looked
    std::optional<Json>& kept = d.modes[i];
    if (!kept) {
        const auto [from, to] = d.modeRanges[i];
        kept = parseJsonText(QStringView(d.text).mid(from, to - from).toUtf8());
        if (!kept)
            kept = Json();   // cannot happen for a text the scan passed; reads as no modes
    }
    return &*kept;
}

const Json* modeOf(const LightList::Parsed& d, int i, int j)
{
    if (i < 0 || size_t(i) >= d.programmes.size() || j < 0)
        return nullptr;
    const Json* modes = modesOf(d, size_t(i));
    if (!modes || !modes->is_array() || size_t(j) >= modes->size())
        return nullptr;
    return &(*modes)[size_t(j)];
}
}  // namespace

bool LightList::hasProgramme(int i) const { return d_ && i >= 0 && size_t(i) < d_->programmes.size(); }

bool LightList::hasMode(int i, int j) const { return d_ && modeOf(*d_, i, j); }

std::optional<QString> LightList::programmeText(int i, const char* key) const
{
    if (!hasProgramme(i))
        return std::nullopt;
    return memberText(*d_->programmes[size_t(i)], key);
}

std::optional<QString> LightList::modeText(int i, int j, const char* key) const
{
    const Json* mode = d_ ? modeOf(*d_, i, j) : nullptr;
    return mode ? memberText(*mode, key) : std::nullopt;
}

namespace {
ParsedList parseList(const QString& text, bool quick)
{
    std::shared_ptr<LightList::Parsed> d = quick ? parseWithoutModes(text) : nullptr;
    if (!d) {
        std::optional<Json> parsed = parseJsonText(text.toUtf8());
        if (!parsed)
            return {ListReply::NotJson, std::nullopt};
        d = std::make_shared<LightList::Parsed>();
        d->reply = std::move(*parsed);
    }
    if (!d->reply.is_object())
        return {ListReply::NotObject, std::nullopt};
    const Json* data = member(d->reply, "data");
    if (d->reply.empty() || !data)
        return {ListReply::NoList, std::nullopt};
    const std::optional<QString> count = memberText(*data, "light_count");
    const std::optional<int> n = count ? listInteger(*count) : std::nullopt;
    if (!n)
        return {ListReply::NoList, std::nullopt};
    if (const Json* info = member(*data, "info"); info && info->is_array())
        for (const Json& p : *info)
            d->programmes.push_back(&p);
    // The scan and the document agree on the programmes, or the modes are not where the scan saw them.
    if (d->lazyModes && d->modeRanges.size() != d->programmes.size() && !d->programmes.empty())
        return parseList(text, false);
    return {ListReply::List, LightList::make(*n, std::move(d))};
}
}  // namespace

ParsedList parseLightList(const QString& text) { return parseList(text, true); }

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
