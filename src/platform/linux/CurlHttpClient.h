#pragma once

#include "platform/HttpClient.h"

#include <thread>

// HttpClient over libcurl: one easy handle per request, cleaned up when the request ends, so no
// connection, cookie or header survives it. Each started transfer runs on a worker thread of its own,
// which a cancel wakes at once.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpTimeouts timeouts = {});
    ~CurlHttpClient() override;

    // Loads libcurl on a thread of its own, so the first request (often the automatic login, right after
    // the first frame) does not pay for it. Without this call the first transfer loads it.
    void loadLibraryInBackground();

    std::unique_ptr<HttpTransfer> start(const HttpRequest& request, Finished finished) override;
    HttpResult perform(const HttpRequest& request) override;
    std::unique_ptr<HttpDownload> download(const QString& url, const QString& filePath, Progress progress,
                                           Finished finished) override;

    // The address as bytes curl accepts: white space, control characters and non-ASCII characters are
    // percent-encoded (UTF-8); everything else, "%" included, is left exactly as given.
    static QByteArray transferableUrl(const QString& url);

private:
    std::thread loader_;
};
