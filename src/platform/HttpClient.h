#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The outcome of one HTTP exchange. `ok` is set only when the transfer completed and the status is
// 2xx; everything else (no network, refused, time-out, broken transfer, an error status) leaves it
// false and says why in `error`. `status` is 0 when no reply arrived.
struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray contentType;      // the reply's Content-Type header as sent, e.g. "text/html; charset=GBK"
    qint64 contentLength = -1;   // the announced Content-Length, negative when absent
    QByteArray body;             // empty for HEAD and downloads into a file
    QString error;               // empty when ok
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

// How long an exchange may take before it counts as failed. Requests block the UI thread, so a dead
// or hung service must not freeze the program for long.
struct HttpTimeouts {
    int connectMs = 5000;
    int totalMs = 20000;         // for downloads into a file: the longest stall without any data
};

// A running download into a file. Destroying the handle cancels the download, waits for its worker
// to end and drops every callback not yet delivered.
class HttpDownload {
public:
    virtual ~HttpDownload() = default;
    // Asks the worker to stop; the finished callback still comes, with ok false.
    virtual void cancel() = 0;
};

// HTTP for the service, pictures and the self-update. Every request uses a fresh connection: no
// cookies, connections or headers survive it. Only http and https addresses are fetched.
class HttpClient {
public:
    enum class Redirects { Refuse, Follow };

    // Bytes received so far and the announced total (negative when unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;
    // The file is closed by the time this runs.
    using Finished = std::function<void(const HttpResult& result)>;

    virtual ~HttpClient() = default;

    // GET into memory.
    virtual HttpResult get(const QString& url, Redirects redirects = Redirects::Refuse) = 0;
    // POST of a multipart form; the Content-Type carries the form's boundary.
    virtual HttpResult postMultipart(const QString& url, const HttpMultipartForm& form) = 0;
    // HEAD; the announced length is in contentLength (negative when absent).
    virtual HttpResult head(const QString& url, Redirects redirects = Redirects::Follow) = 0;
    // GET into the file at `filePath` (created or overwritten) on a worker thread. `progress` and
    // `finished` are delivered on the calling thread's event loop, progress coalesced: a slow UI sees
    // fewer calls but always the latest count, and never a call after `finished`.
    virtual std::unique_ptr<HttpDownload> download(const QString& url, const QString& filePath,
                                                   Progress progress, Finished finished) = 0;
};
