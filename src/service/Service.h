#pragma once

#include "platform/HttpClient.h"

#include <QString>

// The web service as the windows use it: one request in, the reply text out.
class Service {
public:
    virtual ~Service() = default;

    // Sends `request` (path segments after the base address, as RequestText builds them, or a complete
    // http:// or https:// address) and returns the reply body, trimmed. Every failure gives empty text.
    virtual QString idhttp_get(const QString& request) = 0;

    // The same with a multipart form: a POST of the form to the request text (uploads). A service that
    // takes no uploads keeps this default, which fails like a missing network.
    virtual QString idhttp_get(const QString& request, const HttpMultipartForm& form)
    {
        (void)request;
        (void)form;
        return QString();
    }
};
