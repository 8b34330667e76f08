/*
 * Chains the waiting service call into ISJSON, so a failed request reaches it as empty text.
 */
#include "service/ServiceReply.h"

#include "core/AppContext.h"
#include "service/ReplyReader.h"
#include "service/Service.h"

std::optional<nlohmann::ordered_json> askService(AppContext& ctx, const QString& request)
{
    if (!ctx.service)
        return std::nullopt;
    return ISJSON(ctx.state, ctx.windows, ctx.service->idhttp_get(request));
}
