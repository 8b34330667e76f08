#pragma once

#include "service/Service.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class ByteBudget;

class Clock;
class HttpClient;
class WaitLoop;

// The web service over HTTP. A request text is appended to the base address (scheme, host and the
// service path, ending in "/"); a text that starts with "http://" or "https://" is an address of its
// own. Each request is a fresh exchange, waited for in the wait loop.
//
// A host that could not be reached, or that let a request run into its time-out, is left to rest for
// kRestMs: requests to it fail at once meanwhile, so a dead service costs one wait, not one per report.
class ServiceClient : public Service {
public:
    ServiceClient(HttpClient& http, QString baseUrl, WaitLoop& waits, Clock& clock);

    QString idhttp_get(const QString& request) override;
    // A complete address is fetched with a GET and the form is not sent; uploads go to request texts.
    QString idhttp_get(const QString& request, const HttpMultipartForm& form) override;
    QString idhttp_get_within(const QString& request, int totalMs) override;
    // Pictures in flight share kPictureBudget between them, however many waits are nested: one that
    // would pass it fails as a picture past its own cap does, and a finished one gives its part back.
    QByteArray getPicture(const QString& address) override;
    void setAnsweredHook(AnsweredHook hook) override { answered_ = std::move(hook); }

    QString baseUrl() const { return baseUrl_; }

    static constexpr int kRestMs = 30000;
    static constexpr qint64 kPictureBudget = 32 * 1024 * 1024;
    const ByteBudget& pictureBudget() const { return *pictures_; }
    // From this size on, the memory a reply took is handed back to the system after its handler.
    static constexpr qint64 kLargeReplyBytes = 256 * 1024;

    // Only these are taken as complete addresses: a value typed by the user that merely contains
    // "http" must not send the request, and what it carries, somewhere else.
    static bool isCompleteAddress(const QString& request);
    // The body as text in the charset the reply declares (UTF-8 when none or unknown), without
    // leading and trailing white space and control characters.
    static QString replyText(const QByteArray& body, const QByteArray& contentType);

private:
    QString exchange(const QString& request, const HttpMultipartForm* form, int totalMs, bool closing = false);
    // `closing`: the report of the closing, which still goes out after a quit.
    HttpResult send(const HttpRequest& request, bool closing = false);

    HttpClient& http_;
    QString baseUrl_;
    WaitLoop& waits_;
    Clock& clock_;
    std::shared_ptr<ByteBudget> pictures_;
    QHash<QString, qint64> restingUntil_;   // by scheme, host and port: the clock's tick
    AnsweredHook answered_;   // told of every request text that got a readable reply
};
