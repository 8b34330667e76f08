#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct AppContext;

// A handler's request and the reply it reads, in one call: sends `request` (RequestText or a complete
// address) and returns the reply as a JSON object, as ISJSON reads it (a reply that is JSON but not an
// object shows the data-error message). Nothing without a service, on a failed request, or for a reply
// that cannot be read. The reply text is not kept: a handler whose later step reads AppState.LastReply
// sets it itself.
std::optional<nlohmann::ordered_json> askService(AppContext& ctx, const QString& request);
