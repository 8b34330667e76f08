#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The web service as the windows use it: one request in, the reply text out. Each call waits for its
// reply (see WaitLoop) and gives empty text on every failure.
class Service {
public:
    virtual ~Service() = default;

    // Sends `request` (path segments after the base address, as RequestText builds them, or a complete
    // http:// or https:// address) and returns the reply body, trimmed.
    virtual QString idhttp_get(const QString& request) = 0;

    // The same with a multipart form: a POST of the form to the request text (uploads). A service that
    // takes no uploads keeps this default, which fails like a missing network.
    virtual QString idhttp_get(const QString& request, const HttpMultipartForm& form)
    {
        (void)request;
        (void)form;
        return QString();
    }

    // The same request with a shorter limit on the whole exchange, for the report sent while the
    // program closes: it goes out even once a quit has ended the main loop.
    virtual QString idhttp_get_within(const QString& request, int totalMs)
    {
        (void)totalMs;
        return idhttp_get(request);
    }

    // Called after every request text (not a complete address) the service answered with a reply that
    // starts like JSON, on the thread that asked; an empty function removes it. What went wrong the
    // callers see for themselves.
    using AnsweredHook = std::function<void()>;
    virtual void setAnsweredHook(AnsweredHook hook) { (void)hook; }

    // The bytes of the picture at the complete http:// or https:// address `address` (redirects
    // followed, at most kPictureCap); empty on any failure.
    virtual QByteArray getPicture(const QString& address)
    {
        (void)address;
        return QByteArray();
    }
};
