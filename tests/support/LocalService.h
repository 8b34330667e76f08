#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// A real web service on 127.0.0.1 for tests: an HTTP server on its own thread and a free port, whose
// replies the test scripts per request path and which records every request it received.
//
//   LocalService web;
//   web.reply("user/login/*", {R"({"error_code":0,"msg":"ok","data":{}})"});
//   ServiceClient client(http, web.serviceUrl());
//   ... web.requests().last().path ...
//
// Paths are matched as sent, percent-encoding untouched. A path without a leading "/" lies under the
// service path (serviceUrl()); a path ending in "*" matches every path that starts with what comes
// before it. An exact match wins over prefixes, a longer prefix over a shorter one. Requests that
// match nothing get the fallback reply, by default status 404 with an empty body.
class LocalService {
public:
    struct Reply {
        QByteArray body;
        int status = 200;
        QByteArray contentType = "application/json; charset=utf-8";
        int delayMs = 0;           // wait this long before answering
        bool neverAnswer = false;  // accept the request and hold it, unanswered, until the service ends
        bool chunked = false;      // send the body without a Content-Length
        bool held = false;         // hold the request unanswered until releaseHeld(), then answer
        bool endless = false;      // send the body over and over without end (no Content-Length)
        int trickleMs = 0;         // with endless: one byte every this many milliseconds
        QMap<QByteArray, QByteArray> headers;  // further reply headers, e.g. "Location", "Set-Cookie"
    };

    struct FilePart {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    struct Request {
        QString method;
        QString target;                        // path and query as sent
        QString path;                          // target without the query
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        QMap<QString, QString> fields;         // multipart text fields
        QList<FilePart> files;                 // multipart file parts
    };

    static inline const QString kServicePath = QStringLiteral("/screen_qorvex/public/index.php/index/");

    LocalService();
    ~LocalService();  // releases held requests, then stops the server
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // The service gone and back, on the same port: stop() ends the server (held requests are let go),
    // so connections are refused; start() listens again. Scripted replies and the requests received
    // so far stay.
    void stop();
    void start();

    int port() const;
    QString baseUrl() const;     // "http://127.0.0.1:<port>/"
    QString serviceUrl() const;  // baseUrl() followed by the service path, ending in "/"

    void reply(const QString& path, const Reply& reply);
    void setFallback(const Reply& reply);

    // Answers every request held so far (replies with `held`).
    void releaseHeld();

    QList<Request> requests() const;  // in the order they arrived
    // The paths received, in order, each without the service path; those that begin with `prefix`.
    QStringList sent(const QString& prefix = QString()) const;
    void clearRequests();

private:
    void listen(int port);

    struct Impl;
    std::unique_ptr<Impl> d;
};
