#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

struct AppState;
class Windows;

// Reading the service's replies: the JSON envelope {"error_code", "msg", "data"} and the text forms
// of its values.
//
// A number keeps the exact literal the service sent. Where nlohmann would print it differently
// ("1.10", "1e5", integers beyond 64 bits) the parsed value holds the literal as a binary value with
// subtype kNumberLiteralSubtype; jsonTextForm prints it back unchanged. Read values through
// jsonTextForm, not dump().
inline constexpr std::uint64_t kNumberLiteralSubtype = 0x4E;  // 'N'

// Parses UTF-8 JSON text; nothing when it is not well-formed JSON (an empty text included).
std::optional<nlohmann::ordered_json> parseJsonText(const QByteArray& utf8);

// The reply as a JSON object. Not JSON at all: nothing, silently. Well-formed JSON that is not an
// object: the data-error message (mode 0), then nothing.
std::optional<nlohmann::ordered_json> ISJSON(AppState& state, Windows& windows, const QString& text);

// Reads the envelope: returns error_code as its decimal digits ("0" for success; the service may send
// it as a number or as a string of digits, see replyvalue::code), or "-1" for every failure (not an
// object, no error_code or one that is no whole number, a data that is not an object, a missing key). With two keys or more they are looked up in "data", with one key at the top level.
// return_info gets one entry per key, in order: jsontostr of the value's text form, empty where
// nothing was read (the values before a missing key are kept).
QString json_info(AppState& state, Windows& windows, const QString& json_data, const QStringList& arr_info,
                  QStringList& return_info);

// The text form of a value: a string in double quotes with \" \\ \/ and control characters escaped and
// every other character kept; a number as its literal; true, false, null; objects and arrays as compact
// JSON in their original key order.
QString jsonTextForm(const nlohmann::ordered_json& v);

// A text form as plain text: every double quote removed, "\/" turned back into "/".
QString jsontostr(const QString& textForm);

// Cuts `text` at every occurrence of `separator`. Empty pieces between separators are kept; only the
// last piece is trimmed; an empty text gives no pieces.
QStringList splitText(const QString& text, const QString& separator);
