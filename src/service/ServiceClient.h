#pragma once

#include "service/Service.h"

#include <QByteArray>
#include <QString>

class HttpClient;

// The web service over HTTP. A request text is appended to the base address (scheme, host and the
// service path, ending in "/"); a text that starts with "http://" or "https://" is an address of its
// own. Each request is a fresh exchange that blocks the caller for at most the client's time-outs.
class ServiceClient : public Service {
public:
    ServiceClient(HttpClient& http, QString baseUrl);

    QString idhttp_get(const QString& request) override;
    // A complete address is fetched with a GET and the form is not sent; uploads go to request texts.
    QString idhttp_get(const QString& request, const HttpMultipartForm& form) override;

    QString baseUrl() const { return baseUrl_; }

    // Only these are taken as complete addresses: a value typed by the user that merely contains
    // "http" must not send the request, and what it carries, somewhere else.
    static bool isCompleteAddress(const QString& request);
    // The body as text in the charset the reply declares (UTF-8 when none or unknown), without
    // leading and trailing white space and control characters.
    static QString replyText(const QByteArray& body, const QByteArray& contentType);

private:
    QString exchange(const QString& request, const HttpMultipartForm* form);

    HttpClient& http_;
    QString baseUrl_;
};
