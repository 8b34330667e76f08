#include "platform/linux/CurlHttpClient.h"

#include <QFile>
#include <QMetaObject>
#include <QObject>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// curl_global_init is not safe to race with other threads; do it once before the first handle.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyHandle {
    EasyHandle() : h(curl_easy_init()) {}
    ~EasyHandle()
    {
        if (h)
            curl_easy_cleanup(h);
    }
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;
    CURL* h;
    char error[CURL_ERROR_SIZE] = {};
};

size_t appendToBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Options every request shares. Only http and https are spoken, also after a redirect, so an
// address from a reply cannot make us read a local file or talk another protocol. The path goes out
// as given: curl would otherwise fold "/../" segments and the service would see another path.
void setCommon(EasyHandle& e, const QByteArray& url, const HttpTimeouts& t, HttpClient::Redirects redirects)
{
    curl_easy_setopt(e.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(e.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e.h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e.h, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e.h, CURLOPT_CONNECTTIMEOUT_MS, long(t.connectMs));
    curl_easy_setopt(e.h, CURLOPT_ERRORBUFFER, e.error);
    curl_easy_setopt(e.h, CURLOPT_USERAGENT, "Ravossa");
    if (redirects == HttpClient::Redirects::Follow) {
        curl_easy_setopt(e.h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e.h, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e.h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
}

HttpResult perform(EasyHandle& e)
{
    HttpResult r;
    if (!e.h) {
        r.error = QStringLiteral("no HTTP handle");
        return r;
    }
    const CURLcode rc = curl_easy_perform(e.h);
    long status = 0;
    curl_easy_getinfo(e.h, CURLINFO_RESPONSE_CODE, &status);
    char* contentType = nullptr;
    curl_easy_getinfo(e.h, CURLINFO_CONTENT_TYPE, &contentType);
    curl_off_t length = -1;
    curl_easy_getinfo(e.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);

    r.status = int(status);
    r.contentType = contentType ? QByteArray(contentType) : QByteArray();
    r.contentLength = qint64(length);
    if (rc != CURLE_OK)
        r.error = QString::fromUtf8(e.error[0] ? e.error : curl_easy_strerror(rc));
    else if (status < 200 || status > 299)
        r.error = QStringLiteral("HTTP status %1").arg(status);
    r.ok = r.error.isEmpty();
    return r;
}

// State shared between a download's worker and the thread that started it.
struct DownloadState {
    HttpClient::Progress progress;
    HttpClient::Finished finished;
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> received{0};
    std::atomic<qint64> total{-1};
    std::atomic<bool> progressQueued{false};
    // Touched on the starting thread only.
    bool detached = false;
    bool done = false;
    bool inCallback = false;
};

struct DownloadWorker {
    std::shared_ptr<DownloadState> state;
    QObject* context;          // lives on the starting thread; callbacks run there
    CURL* handle = nullptr;
    qint64 lastSeen = 0;

    void queueProgress()
    {
        if (state->progressQueued.exchange(true))
            return;            // the queued call will read the latest figures
        QMetaObject::invokeMethod(
            context,
            [s = state] {
                s->progressQueued = false;
                if (s->detached || s->done || !s->progress)
                    return;
                s->inCallback = true;
                s->progress(s->received.load(), s->total.load());
                s->inCallback = false;
            },
            Qt::QueuedConnection);
    }

    void queueFinished(const HttpResult& r)
    {
        QMetaObject::invokeMethod(
            context,
            [s = state, r] {
                if (s->detached || s->done)
                    return;
                s->done = true;
                if (!s->finished)
                    return;
                s->inCallback = true;
                s->finished(r);
                s->inCallback = false;
            },
            Qt::QueuedConnection);
    }

    static int onProgress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t)
    {
        auto* w = static_cast<DownloadWorker*>(self);
        if (w->state->cancelled)
            return 1;
        if (qint64(dlnow) != w->lastSeen) {
            w->lastSeen = qint64(dlnow);
            curl_off_t length = -1;
            curl_easy_getinfo(w->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            w->state->total = qint64(length);
            w->state->received = qint64(dlnow);
            w->queueProgress();
        }
        return 0;
    }

    static size_t onData(char* data, size_t size, size_t count, void* file)
    {
        const qint64 n = qint64(size * count);
        return static_cast<QFile*>(file)->write(data, n) == n ? size * count : 0;
    }

    void run(const QByteArray& url, const QString& path, HttpTimeouts t)
    {
        HttpResult r;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            r.error = file.errorString();
            queueFinished(r);
            return;
        }
        EasyHandle e;
        handle = e.h;
        if (!e.h) {
            queueFinished(perform(e));
            return;
        }
        setCommon(e, url, t, HttpClient::Redirects::Follow);
        // A download may take long; what counts is that data keeps coming.
        curl_easy_setopt(e.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e.h, CURLOPT_LOW_SPEED_TIME, long(std::max(1, t.totalMs / 1000)));
        curl_easy_setopt(e.h, CURLOPT_FAILONERROR, 1L);  // an error page is not the file
        curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, &DownloadWorker::onData);
        curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &file);
        curl_easy_setopt(e.h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e.h, CURLOPT_XFERINFOFUNCTION, &DownloadWorker::onProgress);
        curl_easy_setopt(e.h, CURLOPT_XFERINFODATA, this);
        r = perform(e);
        if (state->cancelled && !r.ok)
            r.error = QStringLiteral("cancelled");
        file.close();
        if (r.ok && file.error() != QFileDevice::NoError) {
            r.ok = false;
            r.error = file.errorString();
        }
        queueFinished(r);
    }
};

class CurlDownload : public HttpDownload {
public:
    CurlDownload(const QByteArray& url, const QString& path, HttpTimeouts t, HttpClient::Progress progress,
                 HttpClient::Finished finished)
        : state_(std::make_shared<DownloadState>()), context_(new QObject)
    {
        state_->progress = std::move(progress);
        state_->finished = std::move(finished);
        worker_ = std::thread([w = DownloadWorker{state_, context_}, url, path, t]() mutable { w.run(url, path, t); });
    }

    ~CurlDownload() override
    {
        state_->cancelled = true;
        if (worker_.joinable())
            worker_.join();
        state_->detached = true;
        // When a callback destroys its own download, the context is still dispatching that call.
        if (state_->inCallback)
            context_->deleteLater();
        else
            delete context_;
    }

    void cancel() override { state_->cancelled = true; }

private:
    std::shared_ptr<DownloadState> state_;
    QObject* context_;
    std::thread worker_;
};

}  // namespace

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : timeouts_(timeouts) { initCurlOnce(); }

QByteArray CurlHttpClient::transferableUrl(const QString& url)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = url.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto u = uchar(c);
        if (u <= 0x20 || u >= 0x7F) {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

HttpResult CurlHttpClient::get(const QString& url, Redirects redirects)
{
    EasyHandle e;
    QByteArray body;
    if (e.h) {
        setCommon(e, transferableUrl(url), timeouts_, redirects);
        curl_easy_setopt(e.h, CURLOPT_TIMEOUT_MS, long(timeouts_.totalMs));
        curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, &appendToBody);
        curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &body);
    }
    HttpResult r = perform(e);
    r.body = std::move(body);
    return r;
}

HttpResult CurlHttpClient::postMultipart(const QString& url, const HttpMultipartForm& form)
{
    EasyHandle e;
    if (!e.h)
        return perform(e);
    QByteArray body;
    setCommon(e, transferableUrl(url), timeouts_, Redirects::Refuse);
    curl_easy_setopt(e.h, CURLOPT_TIMEOUT_MS, long(timeouts_.totalMs));
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, &appendToBody);
    curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &body);

    curl_mime* mime = curl_mime_init(e.h);
    curl_mimepart* field = curl_mime_addpart(mime);
    curl_mime_name(field, form.fieldName.toUtf8().constData());
    const QByteArray value = form.fieldValue.toUtf8();
    curl_mime_data(field, value.constData(), size_t(value.size()));
    curl_mimepart* file = curl_mime_addpart(mime);
    curl_mime_name(file, form.fileFieldName.toUtf8().constData());
    curl_mime_data(file, form.fileData.constData(), size_t(form.fileData.size()));
    curl_mime_filename(file, form.fileName.toUtf8().constData());
    curl_mime_type(file, form.fileContentType.constData());
    curl_easy_setopt(e.h, CURLOPT_MIMEPOST, mime);
    // No "Expect: 100-continue": a server that ignores it would cost a second's wait per upload.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(e.h, CURLOPT_HTTPHEADER, headers);

    HttpResult r = perform(e);
    r.body = std::move(body);
    curl_easy_cleanup(e.h);  // the handle refers to the form and the headers until it is gone
    e.h = nullptr;
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    return r;
}

HttpResult CurlHttpClient::head(const QString& url, Redirects redirects)
{
    EasyHandle e;
    if (e.h) {
        setCommon(e, transferableUrl(url), timeouts_, redirects);
        curl_easy_setopt(e.h, CURLOPT_TIMEOUT_MS, long(timeouts_.totalMs));
        curl_easy_setopt(e.h, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, &discardBody);
    }
    return perform(e);
}

std::unique_ptr<HttpDownload> CurlHttpClient::download(const QString& url, const QString& filePath,
                                                       Progress progress, Finished finished)
{
    return std::make_unique<CurlDownload>(transferableUrl(url), filePath, timeouts_, std::move(progress),
                                          std::move(finished));
}
