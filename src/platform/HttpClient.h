#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class ByteBudget;

// The outcome of one HTTP exchange. `ok` is set only when the transfer completed and the status is
// 2xx; everything else (no network, refused, time-out, broken transfer, an error status, a body past
// its cap, a cancel) leaves it false and says why in `error`. `status` is 0 when no reply arrived.
struct HttpResult {
    enum class Failure {
        None,
        Unreachable,   // no connection could be made (refused, no route, name not found, connect time-out)
        TimedOut,      // connected, but the whole exchange took too long
        Other,         // an error status, a body past its cap, a broken transfer, a cancel, a local error
    };

    bool ok = false;
    int status = 0;
    QByteArray contentType;      // the reply's Content-Type header as sent, e.g. "text/html; charset=GBK"
    qint64 contentLength = -1;   // the announced Content-Length, negative when absent
    QByteArray body;             // empty for HEAD and downloads into a file
    QString error;               // empty when ok
    Failure failure = Failure::None;
};

// A multipart/form-data body with one text field and one file part, as a picture upload sends it.
// The file's bytes are read by the caller, so a file that cannot be read fails before any exchange.
struct HttpMultipartForm {
    QString fieldName;
    QString fieldValue;
    QString fileFieldName;
    QString fileName;            // the file name sent in the part's header
    QByteArray fileContentType;  // e.g. "image/jpg"
    QByteArray fileData;
};

// How long an exchange may take before it counts as failed.
struct HttpTimeouts {
    int connectMs = 4000;
    int totalMs = 10000;         // for downloads into a file: the longest stall without any data
};

// Replies are gathered in memory, so each has a ceiling; past it the exchange fails.
constexpr qint64 kServiceReplyCap = 4 * 1024 * 1024;
constexpr qint64 kPictureCap = 16 * 1024 * 1024;

struct HttpRequest {
    enum class Method { Get, Head, PostMultipart };

    Method method = Method::Get;
    QString url;
    bool followRedirects = false;
    HttpMultipartForm form;      // PostMultipart only
    HttpTimeouts timeouts;
    qint64 maxBodyBytes = kServiceReplyCap;
    // Shared with other transfers: the body is held within it too, and fails like one past its cap.
    std::shared_ptr<ByteBudget> budget;
};

// A running exchange. Destroying the handle ends the transfer at once, waits for its worker and drops
// every callback not yet delivered.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
    // Asks the worker to stop; the finished callback still comes, with ok false.
    virtual void cancel() = 0;
};
using HttpDownload = HttpTransfer;

// HTTP for the service, pictures and the self-update. Every request uses a fresh connection: no
// cookies, connections or headers survive it. Only http and https addresses are fetched.
class HttpClient {
public:
    enum class Redirects { Refuse, Follow };

    // Bytes received so far and the announced total (negative when unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;
    // For downloads into a file, the file is closed by the time this runs.
    using Finished = std::function<void(const HttpResult& result)>;

    virtual ~HttpClient() = default;

    // Runs the exchange on a worker thread; `finished` is delivered on the calling thread's event loop,
    // once, unless the handle is destroyed first. This is how the program's windows talk HTTP.
    virtual std::unique_ptr<HttpTransfer> start(const HttpRequest& request, Finished finished) = 0;

    // The same exchange on the calling thread, which it blocks: for tools and tests.
    virtual HttpResult perform(const HttpRequest& request) = 0;

    // GET into the file at `filePath` (created or overwritten) on a worker thread. `progress` and
    // `finished` are delivered on the calling thread's event loop, progress coalesced: a slow UI sees
    // fewer calls but always the latest count, and never a call after `finished`.
    virtual std::unique_ptr<HttpDownload> download(const QString& url, const QString& filePath,
                                                   Progress progress, Finished finished) = 0;

    // Blocking conveniences over perform(), with the client's time-outs and the service reply cap.
    HttpResult get(const QString& url, Redirects redirects = Redirects::Refuse)
    {
        return perform(request(HttpRequest::Method::Get, url, redirects));
    }
    HttpResult postMultipart(const QString& url, const HttpMultipartForm& form)
    {
        HttpRequest r = request(HttpRequest::Method::PostMultipart, url, Redirects::Refuse);
        r.form = form;
        return perform(r);
    }
    HttpResult head(const QString& url, Redirects redirects = Redirects::Follow)
    {
        return perform(request(HttpRequest::Method::Head, url, redirects));
    }

    void setTimeouts(HttpTimeouts timeouts) { timeouts_ = timeouts; }
    HttpTimeouts timeouts() const { return timeouts_; }

    // A request with this client's time-outs.
    HttpRequest request(HttpRequest::Method method, const QString& url, Redirects redirects) const
    {
        HttpRequest r;
        r.method = method;
        r.url = url;
        r.followRedirects = redirects == Redirects::Follow;
        r.timeouts = timeouts_;
        return r;
    }

protected:
    explicit HttpClient(HttpTimeouts timeouts = {}) : timeouts_(timeouts) {}

private:
    HttpTimeouts timeouts_;
};
