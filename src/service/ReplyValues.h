#pragma once

#include "service/ReplyReader.h"

// A value of a service reply as the pages show it: its text form without quotes.
inline QString replyText(const nlohmann::ordered_json& value) { return jsontostr(jsonTextForm(value)); }
