#include "platform/linux/CurlHttpClient.h"

#include "platform/ByteBudget.h"
#include "platform/linux/CurlLibrary.h"

#include <QFile>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

constexpr std::chrono::microseconds kInlineExchange{1500};

// Where the body goes: memory up to a cap, or a file. Called from libcurl's write callback, so
// nothing in here may throw past it.
struct Sink {
    QByteArray* memory = nullptr;
    QFile* file = nullptr;
    qint64 cap = kServiceReplyCap;
    bool overCap = false;
    bool writeFailed = false;
    // Memory bodies within a shared budget: the room reserved for the body, taken from the budget
    // before the body grows into it.
    std::shared_ptr<ByteBudget> budget;
    qint64 taken = 0;

    // Makes room for `n` more bytes in memory; false when that would pass the cap or the budget.
    bool room(qint64 n)
    {
        const qint64 needed = memory->size() + n;
        if (needed > cap)
            return false;
        if (!budget || needed <= taken)
            return true;
        // Grow in steps, as the array would, but within the cap and paid for before it is held.
        const qint64 step = std::min(cap, std::max(needed, std::max<qint64>(taken * 2, 64 * 1024)));
        if (!budget->take(step - taken))
            return false;
        taken = step;
        memory->reserve(qsizetype(step));
        return true;
    }
};

// One exchange: an easy handle driven through a multi handle, so that another thread can end the
// wait at once (curl_multi_wakeup) instead of at libcurl's next progress call, which can be a second
// away. Built on the thread that starts it; runs on one thread at a time.
class Exchange {
public:
    using Progress = std::function<void(qint64 received, qint64 total)>;

    Exchange(const QByteArray& url, const HttpRequest& r, Sink sink, Progress progress = {})
        : lib_(CurlLibrary::get()), sink_(sink), progress_(std::move(progress)), method_(r.method)
    {
        if (!lib_.loaded)
            return;
        easy_ = lib_.easy_init();
        multi_ = lib_.multi_init();
        if (!easy_ || !multi_)
            return;
        lib_.easy_setopt(easy_, CURLOPT_URL, url.constData());
        lib_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Only http and https are spoken, also after a redirect, so an address from a reply cannot make
        // us read a local file or talk another protocol. The path goes out as given: curl would
        // otherwise fold "/../" segments and the service would see another path.
        lib_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        lib_.easy_setopt(easy_, CURLOPT_PATH_AS_IS, 1L);
        lib_.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, long(r.timeouts.connectMs));
        lib_.easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
        lib_.easy_setopt(easy_, CURLOPT_USERAGENT, "Ravossa");
        if (r.followRedirects) {
            lib_.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
            lib_.easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
            lib_.easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        }
        lib_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Exchange::onData);
        lib_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (sink_.file) {
            // A download may take long; what counts is that data keeps coming.
            lib_.easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
            lib_.easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, long(std::max(1, r.timeouts.totalMs / 1000)));
            lib_.easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);   // an error page is not the file
        } else {
            lib_.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, long(r.timeouts.totalMs));
            // Refused up front when the announced length is past the cap; onData holds the rest to it.
            lib_.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink_.cap));
        }
        if (progress_) {
            lib_.easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
            lib_.easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &Exchange::onProgress);
            lib_.easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
        }
        if (r.method == HttpRequest::Method::Head) {
            lib_.easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        } else if (r.method == HttpRequest::Method::PostMultipart) {
            mime_ = lib_.mime_init(easy_);
            curl_mimepart* field = lib_.mime_addpart(mime_);
            lib_.mime_name(field, r.form.fieldName.toUtf8().constData());
            const QByteArray value = r.form.fieldValue.toUtf8();
            lib_.mime_data(field, value.constData(), size_t(value.size()));
            curl_mimepart* file = lib_.mime_addpart(mime_);
            lib_.mime_name(file, r.form.fileFieldName.toUtf8().constData());
            lib_.mime_data(file, r.form.fileData.constData(), size_t(r.form.fileData.size()));
            lib_.mime_filename(file, r.form.fileName.toUtf8().constData());
            lib_.mime_type(file, r.form.fileContentType.constData());
            lib_.easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
            // No "Expect: 100-continue": a server that ignores it would cost a second's wait per upload.
            headers_ = lib_.slist_append(nullptr, "Expect:");
            lib_.easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        }
        lib_.multi_add_handle(multi_, easy_);
    }

    ~Exchange()
    {
        if (sink_.budget)
            sink_.budget->give(sink_.taken);
        if (multi_ && easy_)
            lib_.multi_remove_handle(multi_, easy_);
        if (easy_)
            lib_.easy_cleanup(easy_);   // the handle refers to the form and the headers until it is gone
        if (multi_)
            lib_.multi_cleanup(multi_);
        if (mime_)
            lib_.mime_free(mime_);
        if (headers_)
            lib_.slist_free_all(headers_);
    }

    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // Safe from any thread while the exchange exists.
    void wake() const
    {
        if (multi_)
            lib_.multi_wakeup(multi_);
    }

    // Runs the exchange to its end, or until `cancelled` is set (and wake() called).
    HttpResult run(const std::atomic<bool>* cancelled) { return *drive(cancelled, nullptr); }

    // Runs it for at most `limit`: the result if it ended by then, nothing if it is still going (it can
    // be run on from where it stands, on another thread too).
    std::optional<HttpResult> runFor(std::chrono::microseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        return drive(nullptr, &until);
    }

private:
    std::optional<HttpResult> drive(const std::atomic<bool>* cancelled, const std::chrono::steady_clock::time_point* until)
    {
        HttpResult r;
        if (!easy_ || !multi_) {
            r.error = QStringLiteral("no HTTP handle");
            r.failure = HttpResult::Failure::Other;
            return r;
        }
        CURLcode rc = CURLE_OK;
        bool done = false;
        bool stopped = false;
        while (!done) {
            if (cancelled && cancelled->load()) {
                stopped = true;
                break;
            }
            int running = 0;
            if (lib_.multi_perform(multi_, &running) != CURLM_OK) {
                rc = CURLE_FAILED_INIT;
                break;
            }
            int queued = 0;
            while (CURLMsg* m = lib_.multi_info_read(multi_, &queued)) {
                if (m->msg == CURLMSG_DONE) {
                    rc = m->data.result;
                    done = true;
                }
            }
            if (done || running == 0)
                break;
            if (until && std::chrono::steady_clock::now() >= *until)
                return std::nullopt;
            // The time-outs are libcurl's; this only bounds one wait for sockets or a wake-up.
            lib_.multi_poll(multi_, nullptr, 0, until ? 1 : 1000, nullptr);
        }
        return result(rc, stopped);
    }

    HttpResult result(CURLcode rc, bool stopped)
    {
        HttpResult r;
        long status = 0;
        lib_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        char* contentType = nullptr;
        lib_.easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &contentType);
        curl_off_t length = -1;
        lib_.easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        r.status = int(status);
        r.contentType = contentType ? QByteArray(contentType) : QByteArray();
        r.contentLength = qint64(length);

        if (stopped) {
            r.error = QStringLiteral("cancelled");
            r.failure = HttpResult::Failure::Other;
        } else if (sink_.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
            r.error = QStringLiteral("reply larger than %1 bytes").arg(sink_.cap);
            r.failure = HttpResult::Failure::Other;
        } else if (rc != CURLE_OK) {
            r.error = QString::fromUtf8(error_[0] ? error_ : lib_.easy_strerror(rc));
            r.failure = classify(rc);
        } else if (status < 200 || status > 299) {
            r.error = QStringLiteral("HTTP status %1").arg(status);
            r.failure = HttpResult::Failure::Other;
        }
        r.ok = r.error.isEmpty();
        return r;
    }

    HttpResult::Failure classify(CURLcode rc) const
    {
        switch (rc) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpResult::Failure::Unreachable;
        case CURLE_OPERATION_TIMEDOUT: {
            curl_off_t connected = 0;
            lib_.easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connected);
            return connected > 0 ? HttpResult::Failure::TimedOut : HttpResult::Failure::Unreachable;
        }
        default:
            return HttpResult::Failure::Other;
        }
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) noexcept
    {
        auto* x = static_cast<Exchange*>(self);
        const size_t n = size * count;
        try {
            if (x->sink_.file)
                return x->sink_.file->write(data, qint64(n)) == qint64(n) ? n : 0;
            if (x->sink_.memory) {
                if (!x->sink_.room(qint64(n))) {
                    x->sink_.overCap = true;
                    return 0;   // ends the transfer as a write error
                }
                x->sink_.memory->append(data, qsizetype(n));
            }
            return n;
        } catch (...) {
            x->sink_.writeFailed = true;
            return 0;
        }
    }

    static int onProgress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t) noexcept
    {
        auto* x = static_cast<Exchange*>(self);
        try {
            if (qint64(dlnow) != x->lastSeen_) {
                x->lastSeen_ = qint64(dlnow);
                curl_off_t length = -1;
                x->lib_.easy_getinfo(x->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
                x->progress_(qint64(dlnow), qint64(length));
            }
            return 0;
        } catch (...) {
            return 1;   // aborts the transfer
        }
    }

    const CurlLibrary& lib_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    curl_mime* mime_ = nullptr;
    curl_slist* headers_ = nullptr;
    char error_[CURL_ERROR_SIZE] = {};
    Sink sink_;
    Progress progress_;
    HttpRequest::Method method_;
    qint64 lastSeen_ = 0;
};

// State shared between a transfer's worker and the thread that started it.
struct TransferState {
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

// Delivers a worker's news to the starting thread through `context`, which lives there.
void queueProgress(const std::shared_ptr<TransferState>& state, QObject* context)
{
    if (state->progressQueued.exchange(true))
        return;   // the queued call will read the latest figures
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

HttpResult cancelledResult()
{
    HttpResult r;
    r.error = QStringLiteral("cancelled");
    r.failure = HttpResult::Failure::Other;
    return r;
}

// `ended` is the result of an exchange that ended before it was queued: a cancel made meanwhile still
// turns it into a failure, as it would a running one.
void queueFinished(const std::shared_ptr<TransferState>& state, QObject* context, HttpResult r, bool ended = false)
{
    QMetaObject::invokeMethod(
        context,
        [s = state, r = std::move(r), ended] {
            if (s->detached || s->done)
                return;
            s->done = true;
            if (!s->finished)
                return;
            s->inCallback = true;
            s->finished(ended && s->cancelled ? cancelledResult() : r);
            s->inCallback = false;
        },
        Qt::QueuedConnection);
}

// A transfer on a worker thread of its own. The exchange is built here, on the starting thread, and
// outlives the worker, so a cancel can always wake it.
class CurlTransfer : public HttpTransfer {
public:
    using Work = std::function<HttpResult(Exchange*, const std::atomic<bool>*)>;

    using Build = std::function<std::unique_ptr<Exchange>(QObject* context)>;
    // Tries to end the exchange on the starting thread; nothing when it takes longer.
    using Inline = std::function<std::optional<HttpResult>(Exchange*)>;

    CurlTransfer(std::shared_ptr<TransferState> state, const Build& build, Work work, const Inline& tryInline = {})
        : state_(std::move(state)), context_(new QObject)
    {
        exchange_ = build(context_);
        if (tryInline) {
            if (std::optional<HttpResult> r = tryInline(exchange_.get())) {
                queueFinished(state_, context_, std::move(*r), true);
                return;
            }
        }
        worker_ = std::thread([s = state_, ctx = context_, x = exchange_.get(), work = std::move(work)] {
            queueFinished(s, ctx, work(x, &s->cancelled));
        });
    }

    ~CurlTransfer() override
    {
        cancel();
        if (worker_.joinable())
            worker_.join();
        exchange_.reset();
        state_->detached = true;
        // When a callback destroys its own transfer, the context is still dispatching that call.
        if (state_->inCallback)
            context_->deleteLater();
        else
            delete context_;
    }

    void cancel() override
    {
        state_->cancelled = true;
        // Only a worker waits to be woken; an exchange that ended on this thread has nobody to wake.
        if (exchange_ && worker_.joinable())
            exchange_->wake();
    }

private:
    std::shared_ptr<TransferState> state_;
    QObject* context_;
    std::unique_ptr<Exchange> exchange_;
    std::thread worker_;
};

Sink memorySink(QByteArray* body, const HttpRequest& request)
{
    Sink s;
    s.memory = body;
    s.cap = request.maxBodyBytes;
    s.budget = request.budget;
    return s;
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : HttpClient(timeouts) {}

CurlHttpClient::~CurlHttpClient()
{
    if (loader_.joinable())
        loader_.join();
}

void CurlHttpClient::loadLibraryInBackground()
{
    if (!loader_.joinable())
        loader_ = std::thread([] { CurlLibrary::get(); });
}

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

HttpResult CurlHttpClient::perform(const HttpRequest& request)
{
    QByteArray body;
    Exchange x(transferableUrl(request.url), request, memorySink(&body, request));
    HttpResult r = x.run(nullptr);
    if (r.ok)
        r.body = std::move(body);
    return r;
}

std::unique_ptr<HttpTransfer> CurlHttpClient::start(const HttpRequest& request, Finished finished)
{
    auto state = std::make_shared<TransferState>();
    state->finished = std::move(finished);
    auto body = std::make_shared<QByteArray>();
    const QByteArray url = transferableUrl(request.url);
    return std::make_unique<CurlTransfer>(
        state,
        [url, request, body](QObject*) { return std::make_unique<Exchange>(url, request, memorySink(body.get(), request)); },
        [body](Exchange* x, const std::atomic<bool>* cancelled) {
            HttpResult r = x->run(cancelled);
            if (r.ok)
                r.body = std::move(*body);
            return r;
        },
        // A reply that is there at once (the local network, a refused connection) needs no worker:
        // starting one and waking this thread again cost about as much as the exchange itself.
        // The wait is short enough not to be felt; what takes longer goes on on a worker.
        [body](Exchange* x) {
            std::optional<HttpResult> r = x->runFor(kInlineExchange);
            if (r && r->ok)
                r->body = std::move(*body);
            return r;
        });
}

std::unique_ptr<HttpDownload> CurlHttpClient::download(const QString& url, const QString& filePath, Progress progress,
                                                       Finished finished)
{
    auto state = std::make_shared<TransferState>();
    state->progress = std::move(progress);
    state->finished = std::move(finished);
    HttpRequest request = this->request(HttpRequest::Method::Get, url, Redirects::Follow);
    auto file = std::make_shared<QFile>(filePath);
    const QByteArray address = transferableUrl(url);
    return std::make_unique<CurlTransfer>(
        state,
        [address, request, file, state](QObject* context) {
            Sink sink;
            sink.file = file.get();
            return std::make_unique<Exchange>(address, request, sink, [state, context](qint64 received, qint64 total) {
                state->received = received;
                state->total = total;
                queueProgress(state, context);
            });
        },
        [file](Exchange* x, const std::atomic<bool>* cancelled) {
            HttpResult r;
            if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                r.error = file->errorString();
                r.failure = HttpResult::Failure::Other;
                return r;
            }
            r = x->run(cancelled);
            file->close();
            if (r.ok && file->error() != QFileDevice::NoError) {
                r.ok = false;
                r.error = file->errorString();
                r.failure = HttpResult::Failure::Other;
            }
            return r;
        });
}
