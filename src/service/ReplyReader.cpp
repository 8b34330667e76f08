/*
 * Turns reply text into a JSON tree, checks the envelope and hands its values out as plain text.
 * json_info drives the main path: ISJSON parses the text through parseJsonText, member finds each
 * key, and jsonTextForm followed by jsontostr produces the text. The parser and the printer depend
 * on each other, because a number whose literal would be lost is stored as tagged binary that only
 * appendTextForm prints back correctly. Failures travel as an empty optional, a null pointer or
 * the code "-1".
 */
#include "service/ReplyReader.h"

#include "core/AppState.h"
#include "core/ShowMessages.h"
#include "service/ReplyValue.h"

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Builds the document like nlohmann's own parser does, except that numbers keep their literal. Nesting
// is bounded: the printer recurses, and no real reply comes near the limit.
class LiteralKeepingBuilder : public nlohmann::json_sax<Json> {
public:
    static constexpr std::size_t kMaxDepth = 512;

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool v) override { return put(Json(v)); }
    bool number_integer(number_integer_t v) override { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t& literal) override
    {
        Json number(v);
        // A number stays a float only if it prints back identically: 1.5 does, while 1.10 would
        // print as 1.1 and is therefore kept as its literal. Integers too large for 64 bits also
        // arrive here.
        if (number.dump() == literal)
            return put(std::move(number));
        return put(Json::binary(binary_t::container_type(literal.begin(), literal.end()), kNumberLiteralSubtype));
    }
    bool string(string_t& v) override { return put(Json(std::move(v))); }
    bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override
    {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    // Returning false stops the parse, and parseJsonText reports it as no value instead of an
    // exception.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    Json root;

private:
    // Puts a value where the parse currently stands and returns its address, so open can push a
    // container that already sits in the tree.
    Json* place(Json&& v)
    {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        // A repeated key overwrites the earlier value but keeps its position: {"a":1,"b":2,"a":3}
        // gives a = 3, then b = 2. One key_ is enough, as it is used before any nested key
        // replaces it.
        Json& slot = top[key_];
        slot = std::move(v);
        return &slot;
    }
    bool put(Json&& v)
    {
        place(std::move(v));
        return true;
    }
    // The containers on the stack stay put: only the innermost one grows while it is open.
    bool open(Json&& container)
    {
        // 512 containers may be open at once; the 513th makes the whole parse fail, like malformed
        // text.
        if (stack_.size() >= kMaxDepth)
            return false;
        stack_.push_back(place(std::move(container)));
        return true;
    }
    bool close()
    {
        stack_.pop_back();
        return true;
    }

    // The open containers, outermost first, as pointers into root. When it is empty, the next
    // value becomes root itself.
    std::vector<Json*> stack_;
    std::string key_;
};

void appendString(std::string& out, const std::string& s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        // The slash is escaped too, so a/b prints as "a\/b"; jsontostr undoes this.
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (uchar(c) < 0x20) {
                out += "\\u00";
                out += hex[uchar(c) >> 4];
                out += hex[uchar(c) & 0x0F];
            } else {
                out += c;  // UTF-8 bytes of every other character stay as they are
            }
        }
    }
    out += '"';
}

void appendTextForm(std::string& out, const Json& v)
{
    switch (v.type()) {
    case Json::value_t::null: out += "null"; break;
    case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: out += std::to_string(v.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(v.get<std::uint64_t>()); break;
    case Json::value_t::number_float: out += v.dump(); break;
    case Json::value_t::string: appendString(out, v.get_ref<const std::string&>()); break;
    case Json::value_t::binary: {
        const auto& b = v.get_binary();
        // The stored literal goes out without quotes, so it reads as a number again.
        if (b.has_subtype() && b.subtype() == kNumberLiteralSubtype)
            out.append(b.begin(), b.end());
        else
            out += v.dump();
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& e : v) {
            if (!first)
                out += ',';
            first = false;
            appendTextForm(out, e);
        }
        out += ']';
        break;
    }
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v.items()) {
            if (!first)
                out += ',';
            first = false;
            appendString(out, key);
            out += ':';
            appendTextForm(out, value);
        }
        out += '}';
        break;
    }
    case Json::value_t::discarded: break;
    }
}

// The pointer refers into `object` and is valid only while that lives. A key holding JSON null
// still gives a pointer, so null counts as present and a missing key does not.
const Json* member(const Json& object, const QString& key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key.toStdString());
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<nlohmann::ordered_json> parseJsonText(const QByteArray& utf8)
{
    LiteralKeepingBuilder builder;
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.constData());
    // The whole input must be one JSON value; anything but whitespace after it fails the parse.
    if (!Json::sax_parse(begin, begin + utf8.size(), &builder))
        return std::nullopt;
    return std::move(builder.root);
}

std::optional<nlohmann::ordered_json> ISJSON(AppState& state, Windows& windows, const QString& text)
{
    std::optional<Json> v = parseJsonText(text.toUtf8());
    if (!v)
        return std::nullopt;
    if (!v->is_object()) {
        state.MessageBoxMode = BoxMode::Plain;
        showmessages(state, windows, QStringLiteral("数据有误，请检查网络！"));
        return std::nullopt;
    }
    return v;
}

QString json_info(AppState& state, Windows& windows, const QString& json_data, const QStringList& arr_info,
                  QStringList& return_info)
{
    const QString failed = QStringLiteral("-1");
    // Callers index the values by key position, so there is always one entry per key.
    return_info = QStringList();
    for (qsizetype i = 0; i < arr_info.size(); ++i)
        return_info.append(QString());

    const std::optional<Json> reply = ISJSON(state, windows, json_data);
    if (!reply)
        return failed;
    const Json* code = member(*reply, QStringLiteral("error_code"));
    if (!code)
        return failed;
    const Json* from = &*reply;
    // An empty key list also stays at the top level, so the call then just returns the code.
    if (arr_info.size() > 1) {
        from = member(*reply, QStringLiteral("data"));
        if (!from || !from->is_object())
            return failed;
    }
    for (qsizetype i = 0; i < arr_info.size(); ++i) {
        const Json* value = member(*from, arr_info[i]);
        if (!value)
            return failed;
        // Filled in key order up to the first gap: for keys a, b, c with b missing, entry 0 holds
        // a's value, entries 1 and 2 stay empty, and the result is "-1".
        return_info[i] = jsontostr(jsonTextForm(*value));
    }
    // Reached only when every key was found. A reply with an error code but without the requested
    // values therefore gives "-1", not its own code.
    return replyvalue::codeOf(*code);
}

QString jsonTextForm(const nlohmann::ordered_json& v)
{
    std::string out;
    appendTextForm(out, v);
    return QString::fromStdString(out);
}

QString jsontostr(const QString& textForm)
{
    QString s = textForm;
    // Only quotes and escaped slashes are undone: "a\/b" becomes a/b, while an escaped line break
    // stays a backslash and an n.
    s.remove(u'"');
    s.replace(QLatin1String("\\/\\/"), QLatin1String("//"));
    s.replace(QLatin1String("\\/"), QLatin1String("/"));
    return s;
}

QStringList splitText(const QString& text, const QString& separator)
{
    QStringList pieces;
    if (text.isEmpty())
        return pieces;
    qsizetype from = 0;
    // An empty separator would match at the same place forever, so the text is then returned as
    // one trimmed piece.
    if (!separator.isEmpty()) {
        for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, from)) {
            pieces.append(text.mid(from, at - from));
            from = at + separator.size();
        }
    }
    // The rest after the last separator is added even when empty: "a," gives "a" and "", and " a ,
    // b " gives " a " and "b".
    pieces.append(text.mid(from).trimmed());
    return pieces;
}
