#pragma once

#include "platform/HttpClient.h"

// HttpClient over libcurl: one easy handle per request, cleaned up when the request ends, so no
// connection, cookie or header survives it. Synchronous requests block the calling thread for at most
// the time-outs; downloads run on a worker thread of their own.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpTimeouts timeouts = {});

    void setTimeouts(HttpTimeouts timeouts) { timeouts_ = timeouts; }
    HttpTimeouts timeouts() const { return timeouts_; }

    HttpResult get(const QString& url, Redirects redirects = Redirects::Refuse) override;
    HttpResult postMultipart(const QString& url, const HttpMultipartForm& form) override;
    HttpResult head(const QString& url, Redirects redirects = Redirects::Follow) override;
    std::unique_ptr<HttpDownload> download(const QString& url, const QString& filePath, Progress progress,
                                           Finished finished) override;

    // The address as bytes curl accepts: white space, control characters and non-ASCII characters are
    // percent-encoded (UTF-8); everything else, "%" included, is left exactly as given.
    static QByteArray transferableUrl(const QString& url);

private:
    HttpTimeouts timeouts_;
};
