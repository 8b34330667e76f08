#pragma once

#include "service/ReplyValue.h"
#include "service/ReplyValues.h"

#include <optional>
#include <stdexcept>
#include <string>

// Reading the points centre's replies: a value as text, a value that must be a whole number (anything
// else ends the handler through its guard), a flag compared with a number, and the reply's error code.
// Numbers may come as JSON numbers or as strings of digits; both read the same (replyvalue).
namespace pointsreply {

using Json = nlohmann::ordered_json;

inline QString text(const Json& o, const char* key) { return replyText(o.at(key)); }

inline long long whole(const Json& o, const char* key)
{
    const std::optional<qint64> n = replyvalue::number(o.at(key));
    if (!n)
        throw std::runtime_error(std::string("no whole number in ") + key);
    return *n;
}

// A flag or status kept as text for later comparisons ("0", "1", "2"): the number's digits when it is
// one, whichever way it was sent; the plain text otherwise.
inline QString flag(const Json& o, const char* key)
{
    const Json& v = o.at(key);
    const std::optional<qint64> n = replyvalue::number(v);
    return n ? QString::number(*n) : replyText(v);
}

// "-1" for a reply that could not be read, has no code or a code that is no whole number.
inline QString code(const std::optional<Json>& reply) { return replyvalue::code(reply); }

}  // namespace pointsreply
