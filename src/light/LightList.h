#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// A programme list as the service sends it (and as the built-in list is written):
//   {"error_code":0,"msg":"…","data":{"light_count":n,"info":[{"light_id":…,"light_name":…,
//    "is_download":"1","is_used":"1","mode_count":m,"mode":[{"id":…,"mode_name":…,"type":…,"desc":…,
//    "profession":…,"curve":"SLD=…","use_time":…}, …]}, …]}}
// The reply is kept parsed as it came; rendering reads only the values it needs, in its own order, so
// that a bad value stops it exactly where that value is read.
struct LightList {
    std::shared_ptr<const nlohmann::ordered_json> reply;
    int light_count = 0;

    // The i-th programme, or nothing when info holds fewer.
    const nlohmann::ordered_json* programme(int i) const;
};

// The list in a parsed reply; nothing when it has no data object with an integer light_count.
std::optional<LightList> readLightList(std::shared_ptr<const nlohmann::ordered_json> reply);
std::optional<LightList> readLightList(const QString& text);

// A value of a programme or mode as text (its JSON text form with the quotes taken out and "\/"
// turned back into "/"); nothing where the key is missing or `object` is not an object.
std::optional<QString> listText(const nlohmann::ordered_json& object, const char* key);
// The i-th mode of a programme, or nothing.
const nlohmann::ordered_json* listMode(const nlohmann::ordered_json& programme, int j);

// A list value read as a whole number: optional sign and decimal digits, nothing else.
std::optional<int> listInteger(const QString& text);

// The programme the program carries itself: "职业" with its seven modes, held and in use. It fills the
// page and the ball's mode list before the service has answered.
const QString& builtInLightListText();
