/*
 * Turns JSON integers and digit strings from a reply into one 64-bit value, so that both forms
 * compare alike. Member look-ups hand the value they find to the type switch, which passes strings
 * on to the digit parser. A failure on the way comes back as an empty optional, which the
 * error-code functions turn into "-1".
 */
#include "service/ReplyValue.h"

#include <limits>

namespace replyvalue {

using Json = nlohmann::ordered_json;

std::optional<qint64> number(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    // Refuses empty text and a lone sign, which would otherwise skip the loop and come out as 0.
    if (i == text.size())
        return std::nullopt;
    // Counted towards the negative side, which holds one more than the positive one.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    qint64 n = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Division rounds towards zero, so this refuses exactly the digits that would pass kMin:
        // after -922337203685477580 an 8 still fits, a 9 does not.
        if (n < (kMin + digit) / 10)
            return std::nullopt;
        n = n * 10 - digit;
    }
    if (!negative) {
        // kMin has no positive counterpart: 9223372036854775808 is refused, but accepted with a
        // leading "-".
        if (n == kMin)
            return std::nullopt;
        n = -n;
    }
    return n;
}

std::optional<qint64> number(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::number_integer: return value.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        const std::uint64_t u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case Json::value_t::string: {
        const std::string& s = value.get_ref<const std::string&>();
        // Only ASCII can be digits, so the bytes are read as they are.
        return number(QString::fromLatin1(s.data(), qsizetype(s.size())));
    }
    default: return std::nullopt;
    }
}

std::optional<qint64> number(const Json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    return number(*it);
}

bool is(const Json& object, const char* key, qint64 n)
{
    const std::optional<qint64> v = number(object, key);
    return v && *v == n;
}

QString codeOf(const Json& errorCode)
{
    const std::optional<qint64> n = number(errorCode);
    // Printing the parsed number evens out spellings: "+0", "00" and 0 all give "0".
    return n ? QString::number(*n) : QStringLiteral("-1");
}

QString code(const Json* reply)
{
    if (!reply || !reply->is_object())
        return QStringLiteral("-1");
    const auto it = reply->find("error_code");
    return it == reply->end() ? QStringLiteral("-1") : codeOf(*it);
}

}  // namespace replyvalue
