#pragma once

#include <QString>
#include <QStringView>

#include <nlohmann/json.hpp>

#include <optional>

// Whole numbers in the service's replies. Some installations of the service send every number as a
// string ("error_code":"0", "last_result":"2", "is_message":"1"), others as JSON numbers; wherever the
// program compares a value with a number (codes, flags, levels, counts) both mean the same.
namespace replyvalue {

// A plain text that is a whole number: ASCII digits with an optional leading "+" or "-", nothing else
// (no spaces, no fraction, no exponent) and within 64 bits.
std::optional<qint64> number(QStringView text);

// A value that is a whole number: a JSON integer, or a string as above. Fractions, exponents, true,
// null, objects, arrays and integers past 64 bits are none.
std::optional<qint64> number(const nlohmann::ordered_json& value);

// The member `key` of `object` as a whole number; none when `object` is no object or has no `key`.
std::optional<qint64> number(const nlohmann::ordered_json& object, const char* key);

// Whether the member `key` of `object` is the whole number `n`.
bool is(const nlohmann::ordered_json& object, const char* key, qint64 n);

// The reply's error code as callers compare it ("0" success, "1030" …): the code's decimal digits, or
// "-1" when there is no reply object, no error_code, or a code that is no whole number.
QString code(const nlohmann::ordered_json* reply);
inline QString code(const std::optional<nlohmann::ordered_json>& reply) { return code(reply ? &*reply : nullptr); }
// The same for the value of error_code itself.
QString codeOf(const nlohmann::ordered_json& errorCode);

}  // namespace replyvalue
