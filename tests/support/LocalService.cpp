/*
 * Runs an HTTP server on a thread of its own and answers each request from replies scripted by
 * path. The handler copies the request, picks the reply and logs the request under one mutex, then
 * waits if the reply says so, and sends it. The test's thread changes the scripts and reads the
 * log under the same mutex. One condition variable wakes the waiting handlers, both for a release
 * and for the end of the service. Stopping has to wake them before it joins the server thread.
 */
#include "LocalService.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct LocalService::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    // Guards the members below it, which the server's threads and the test's thread share.
    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    int releases = 0;   // releaseHeld() calls so far
    QMap<QString, Reply> exact;
    QMap<QString, Reply> prefixes;
    Reply fallback{QByteArray(), 404, "text/plain"};
    QList<Request> received;

    // The caller must hold the mutex. With the prefixes "/a/" and "/a/b/", the path "/a/b/c"
    // matches both, and the second wins with length 5 over 3. The reply is returned as a copy, so
    // it stays valid after the lock is gone.
    Reply replyFor(const QString& path) const
    {
        if (auto it = exact.find(path); it != exact.end())
            return *it;
        qsizetype best = -1;
        Reply r = fallback;
        for (auto it = prefixes.begin(); it != prefixes.end(); ++it) {
            if (path.startsWith(it.key()) && it.key().size() > best) {
                best = it.key().size();
                r = it.value();
            }
        }
        return r;
    }

    static Request record(const httplib::Request& req)
    {
        Request r;
        r.method = QString::fromStdString(req.method);
        r.target = QString::fromStdString(req.target);
        r.path = r.target.section(u'?', 0, 0);
        // A header sent more than once keeps one value, as each insert replaces the one before.
        for (const auto& [name, value] : req.headers)
            r.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
        r.body = QByteArray::fromStdString(req.body);
        for (const auto& [name, part] : req.files) {
            // A part with neither a file name nor a content type is a text field; having either
            // one makes it a file.
            if (part.filename.empty() && part.content_type.empty()) {
                r.fields.insert(QString::fromStdString(name), QString::fromStdString(part.content));
            } else {
                r.files.append({QString::fromStdString(name), QString::fromStdString(part.filename),
                                QByteArray::fromStdString(part.content_type),
                                QByteArray::fromStdString(part.content)});
            }
        }
        return r;
    }

    void handle(const httplib::Request& req, httplib::Response& res)
    {
        Request r = record(req);
        std::unique_lock lock(mutex);
        const Reply reply = replyFor(r.path);
        // Logged before any waiting, so a test can see a request that is still held. The path was
        // needed for the lookup above, so the move comes after it.
        received.append(std::move(r));
        if (reply.neverAnswer) {
            // Looks at the stop flag alone, so releaseHeld() does not end this wait.
            released.wait(lock, [this] { return stopping; });
            return;
        }
        if (reply.held) {
            // Remembers the count instead of testing a flag, so a release frees just the requests
            // already waiting. If the count is 2 on arrival, the next release makes it 3 and this
            // one goes on; a request arriving later starts from 3 and waits again.
            const int seen = releases;
            released.wait(lock, [this, seen] { return stopping || releases != seen; });
        }
        // Stopping the service cuts the delay short.
        if (reply.delayMs > 0)
            released.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
        lock.unlock();

        res.status = reply.status;
        for (auto it = reply.headers.begin(); it != reply.headers.end(); ++it)
            res.set_header(it.key().toStdString(), it.value().toStdString());
        const std::string type = reply.contentType.toStdString();
        if (reply.endless) {
            // Shared with the lambda because the server calls the provider after this method has
            // returned. An empty body is replaced by 64 KiB of "x", so there is something to send.
            auto body = std::make_shared<std::string>(reply.body.isEmpty() ? std::string(64 * 1024, 'x')
                                                                           : reply.body.toStdString());
            const int trickle = reply.trickleMs;
            res.set_chunked_content_provider(type, [this, body, trickle](size_t, httplib::DataSink& sink) {
                if (trickle > 0) {
                    std::unique_lock wait(mutex);
                    // True means the service is stopping; returning false then ends the stream, so
                    // its thread can finish.
                    if (released.wait_for(wait, std::chrono::milliseconds(trickle), [this] { return stopping; }))
                        return false;
                    wait.unlock();
                    return sink.write(body->data(), 1);
                }
                return sink.write(body->data(), body->size());
            });
        } else if (reply.chunked) {
            auto body = std::make_shared<std::string>(reply.body.toStdString());
            res.set_chunked_content_provider(type, [body](size_t, httplib::DataSink& sink) {
                sink.write(body->data(), body->size());
                sink.done();
                return true;
            });
        } else {
            res.set_content(reply.body.toStdString(), type);
        }
    }
};

LocalService::LocalService() : d(std::make_unique<Impl>()) { listen(0); }

// port 0: any free port.
void LocalService::listen(int port)
{
    d->server = std::make_unique<httplib::Server>();
    httplib::Server& server = *d->server;
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res); };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    // Without it every keep-alive round trip waits for delayed acknowledgements.
    server.set_tcp_nodelay(true);
    // In seconds; keeps an idle connection from occupying a server thread for long.
    server.set_keep_alive_timeout(1);
    if (port == 0)
        d->port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        qFatal("the local service could not listen on its port again");
    // The thread uses the server by reference, so the server may be destroyed only after the join
    // in stop().
    d->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so a service ended at once would never stop.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LocalService::stop()
{
    if (!d->server)
        return;
    {
        std::lock_guard lock(d->mutex);
        // Set under the mutex, so a handler that has just checked the flag and is about to sleep
        // cannot miss the wake-up.
        d->stopping = true;
    }
    d->released.notify_all();
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
    d->server.reset();
    std::lock_guard lock(d->mutex);
    // Cleared only after the join, when no handler is left waiting; otherwise replies after a
    // restart would not be held.
    d->stopping = false;
}

void LocalService::start()
{
    if (!d->server)
        listen(d->port);
}

LocalService::~LocalService() { stop(); }

int LocalService::port() const { return d->port; }

QString LocalService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(d->port); }

// baseUrl() ends in "/" and the service path begins with one, so the first character is dropped.
QString LocalService::serviceUrl() const { return baseUrl() + kServicePath.mid(1); }

void LocalService::reply(const QString& path, const Reply& reply)
{
    QString p = path.startsWith(u'/') ? path : kServicePath + path;
    std::lock_guard lock(d->mutex);
    if (p.endsWith(u'*')) {
        p.chop(1);
        d->prefixes.insert(p, reply);
    } else {
        d->exact.insert(p, reply);
    }
}

void LocalService::setFallback(const Reply& reply)
{
    std::lock_guard lock(d->mutex);
    d->fallback = reply;
}

void LocalService::releaseHeld()
{
    {
        std::lock_guard lock(d->mutex);
        ++d->releases;
    }
    d->released.notify_all();
}

QList<LocalService::Request> LocalService::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->received;
}

QStringList LocalService::sent(const QString& prefix) const
{
    QStringList out;
    for (const Request& r : requests()) {
        // The prefix is compared after the service path is cut off; a path outside it stays whole,
        // with its leading "/".
        const QString path = r.path.startsWith(kServicePath) ? r.path.mid(kServicePath.size()) : r.path;
        if (path.startsWith(prefix))
            out << path;
    }
    return out;
}

void LocalService::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->received.clear();
}
