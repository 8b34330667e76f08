#pragma once

#include "reports/ReplyValues.h"

#include <optional>
#include <stdexcept>
#include <string>

// Reading the points centre's replies: a value as text, a value that must be a whole number (anything
// else ends the handler through its guard), and the reply's error code.
namespace pointsreply {

using Json = nlohmann::ordered_json;

inline QString text(const Json& o, const char* key) { return replyText(o.at(key)); }

inline long long whole(const Json& o, const char* key)
{
    bool ok = false;
    const long long n = text(o, key).toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(std::string("no whole number in ") + key);
    return n;
}

// "-1" for a reply that could not be read or has no code.
inline QString code(const std::optional<Json>& reply)
{
    if (!reply)
        return QStringLiteral("-1");
    const auto it = reply->find("error_code");
    return it == reply->end() ? QStringLiteral("-1") : replyText(*it);
}

}  // namespace pointsreply
