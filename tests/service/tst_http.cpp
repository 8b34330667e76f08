/*
 * Runs the curl-based HTTP client against a local web server and checks results, files on disk and
 * the requests the server saw. A test first tells the server what to answer, then makes a blocking
 * call such as get, head or perform, or starts a transfer that reports through callbacks. A
 * started transfer belongs to the object returned, so the tests keep it in a variable while the
 * event loop runs; destroying it ends the transfer. Callbacks write into locals of the test.
 */
#include "tst_service.h"

#include "LocalService.h"
#include "platform/ByteBudget.h"
#include "platform/linux/CurlHttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

void HttpClientTest::noCookieSurvivesARequest()
{
    LocalService web;
    LocalService::Reply reply{"ok", 200, "text/plain"};
    reply.headers.insert("Set-Cookie", "sid=abc123; Path=/");
    web.setFallback(reply);
    CurlHttpClient http;

    QVERIFY(http.get(web.baseUrl() + "first").ok);
    // Uses the same client object as before, so a cookie kept inside it from the first reply would
    // go out here.
    QVERIFY(http.get(web.baseUrl() + "second").ok);

    QCOMPARE(web.requests().size(), 2);
    QVERIFY(!web.requests()[1].headers.contains("cookie"));
}

void HttpClientTest::headReportsTheAnnouncedLength_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("length");
    QTest::newRow("length announced") << false << 200 << true << qint64(1234);
    // A chunked reply has no Content-Length header, and -1 stands for the unknown length.
    QTest::newRow("no length") << true << 200 << true << qint64(-1);
    QTest::newRow("error status") << false << 404 << false << qint64(1234);
}

void HttpClientTest::headReportsTheAnnouncedLength()
{
    QFETCH(bool, chunked);
    QFETCH(int, status);
    QFETCH(bool, ok);
    QFETCH(qint64, length);
    LocalService web;
    LocalService::Reply reply{QByteArray(1234, 'x'), status, "application/octet-stream"};
    reply.chunked = chunked;
    web.reply("/download/QorvexDL.exe", reply);
    CurlHttpClient http;

    const HttpResult r = http.head(web.baseUrl() + "download/QorvexDL.exe");

    QCOMPARE(r.ok, ok);
    QCOMPARE(r.status, status);
    // For the 404 row the length column goes unchecked; only ok and the status count there.
    if (ok)
        QCOMPARE(r.contentLength, length);
    // The server was given a body of 1234 bytes, but a HEAD exchange brings only the headers.
    QVERIFY(r.body.isEmpty());
    QCOMPARE(web.requests().value(0).method, "HEAD");
}

void HttpClientTest::downloadWritesTheFileAndReportsOnTheUiThread()
{
    LocalService web;
    QByteArray content(3 * 1024 * 1024, '\0');
    // The pattern repeats every 251 bytes, a prime, so it never lines up with blocks of a power of
    // two. Byte 36 is 252 % 251 = 1, for example. A lost or swapped block of such a size therefore
    // shows in the final comparison.
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 % 251);
    web.reply("/download/QorvexDL.exe", {content, 200, "application/octet-stream"});
    QTemporaryDir dir;
    const QString path = dir.filePath("QorvexDL.exe");
    {
        QFile stale(path);   // an older, longer file is overwritten, not appended to
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // 4 MiB against the 3 MiB to come: without truncation, 1 MiB of z would remain at the end.
        // The enclosing block closes the file before the download starts.
        stale.write(QByteArray(4 * 1024 * 1024, 'z'));
    }
    CurlHttpClient http;
    QList<QPair<qint64, qint64>> progress;
    bool offThread = false;
    bool progressAfterFinish = false;
    std::optional<HttpResult> finished;
    QByteArray onDiskAtFinish;

    auto download = http.download(
        web.baseUrl() + "download/QorvexDL.exe", path,
        [&](qint64 received, qint64 total) {
            // The callbacks only collect flags, which are checked at the end: a failing QVERIFY
            // returns from the function it stands in, which here would be the lambda and not the
            // test.
            offThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            progressAfterFinish |= finished.has_value();
            progress.append({received, total});
        },
        [&](const HttpResult& r) {
            offThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            finished = r;
            // The file is read inside the callback because it must already be complete when the
            // caller is told, not some time later.
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                onDiskAtFinish = f.readAll();
        });

    QTRY_VERIFY_WITH_TIMEOUT(finished.has_value(), 10000);
    QVERIFY2(finished->ok, qPrintable(finished->error));
    QVERIFY(!offThread);
    QVERIFY(!progressAfterFinish);
    QVERIFY(!progress.isEmpty());
    // The last report must say 3145728 of 3145728, so a caller's progress bar reaches its end.
    QCOMPARE(progress.last(), (QPair<qint64, qint64>(content.size(), content.size())));
    // Strictly growing: reporting the same count twice would fail as well as going back.
    for (qsizetype i = 1; i < progress.size(); ++i)
        QVERIFY(progress[i].first > progress[i - 1].first);
    QCOMPARE(onDiskAtFinish, content);
}

void HttpClientTest::failedDownloadIsReported()
{
    LocalService web;
    CurlHttpClient http;
    QTemporaryDir dir;
    std::optional<HttpResult> finished;

    // No reply was set for this path. The progress callback is left empty, which the client has to
    // accept.
    auto download = http.download(web.baseUrl() + "download/none.exe", dir.filePath("QorvexDL.exe"), {},
                                  [&](const HttpResult& r) { finished = r; });

    QTRY_VERIFY(finished.has_value());
    QVERIFY(!finished->ok);
    // An HTTP error keeps its status beside the error text, so a caller can tell it from a broken
    // connection.
    QCOMPARE(finished->status, 404);
    QVERIFY(!finished->error.isEmpty());
}

void HttpClientTest::destroyingADownloadStopsItSilently()
{
    LocalService web;
    LocalService::Reply hang;
    hang.neverAnswer = true;
    web.setFallback(hang);
    CurlHttpClient http;
    QTemporaryDir dir;
    // One counter for both callbacks: neither progress nor the end may be reported once the object
    // is gone.
    int calls = 0;

    auto download = http.download(web.baseUrl() + "download/QorvexDL.exe", dir.filePath("QorvexDL.exe"),
                                  [&](qint64, qint64) { ++calls; }, [&](const HttpResult&) { ++calls; });
    // Waits until the server has the request, so that the reset below meets a transfer under way
    // and not one still to begin.
    QTRY_COMPARE(web.requests().size(), 1);

    QElapsedTimer clock;
    clock.start();
    download.reset();
    // The server never answers, so a destructor that waited for the transfer to end by itself
    // would overrun this limit.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    // Lets the event loop run on, giving a callback that was already queued the chance to show up
    // in the counter.
    QTest::qWait(200);
    QCOMPARE(calls, 0);
}

void HttpClientTest::bodiesInFlightShareOneBudget()
{
    LocalService web;
    LocalService::Reply slow;   // holds what it received so far while it goes on
    slow.endless = true;
    slow.trickleMs = 5;
    web.reply("/slow.png", slow);
    web.reply("/small.png", {QByteArray(40 * 1024, 'p'), 200, "image/png"});
    web.reply("/large.png", {QByteArray(300 * 1024, 'p'), 200, "image/png"});
    CurlHttpClient http;
    auto budget = std::make_shared<ByteBudget>(100 * 1024);
    auto picture = [&](const char* path) {
        HttpRequest r = http.request(HttpRequest::Method::Get, web.baseUrl() + path, HttpClient::Redirects::Follow);
        r.maxBodyBytes = kPictureCap;
        // Every request made here shares the same budget object, so their bodies count together
        // against the 100 KiB, while maxBodyBytes limits each one alone.
        r.budget = budget;
        return r;
    };

    // Within its own cap but past the budget: refused like a picture past its cap.
    const HttpResult large = http.perform(picture("large.png"));
    QVERIFY(!large.ok);
    QVERIFY2(large.error.contains("larger than"), qPrintable(large.error));
    // The refused transfer must have returned whatever it had taken, or the later ones would start
    // with less.
    QCOMPARE(budget->inUse(), 0);

    // While one transfer holds part of the budget, the next gets only the rest.
    std::optional<HttpResult> slowResult;
    std::unique_ptr<HttpTransfer> holding = http.start(picture("slow.png"), [&](const HttpResult& r) { slowResult = r; });
    QTRY_VERIFY_WITH_TIMEOUT(budget->inUse() > 0, 10000);
    QVERIFY(!http.perform(picture("small.png")).ok);
    // Refusing the small picture must not end the transfer that holds the budget.
    QVERIFY(!slowResult);

    // Ended either way, a transfer gives its part back.
    holding.reset();
    QCOMPARE(budget->inUse(), 0);
    // The same request that was refused above now succeeds, as 40 KiB fits into the free 100 KiB.
    // The refusal was therefore due to the budget and not to the picture.
    const HttpResult small = http.perform(picture("small.png"));
    QVERIFY(small.ok);
    QCOMPARE(small.body.size(), 40 * 1024);
    // The result still holds its 40 KiB, but the budget counts only bodies in flight, so nothing
    // is in use any more.
    QCOMPARE(budget->inUse(), 0);
}

void HttpClientTest::quickReplyStillComesThroughTheEventLoop()
{
    LocalService web;
    web.setFallback({"ok", 200, "text/plain"});
    CurlHttpClient http;

    // However fast the reply, the caller hears of it from the event loop, once.
    QList<HttpResult> results;
    auto first = http.start(http.request(HttpRequest::Method::Get, web.baseUrl() + "a", HttpClient::Redirects::Refuse),
                            [&](const HttpResult& r) { results << r; });
    // The event loop has not run since start(), so a callback made from within start() would
    // already show here.
    QVERIFY(results.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 10000);
    QVERIFY(results[0].ok);
    QCOMPARE(results[0].body, QByteArray("ok"));

    // A cancel before that still fails it, also when the exchange itself was already over.
    auto second = http.start(http.request(HttpRequest::Method::Get, web.baseUrl() + "b", HttpClient::Redirects::Refuse),
                             [&](const HttpResult& r) { results << r; });
    // Cancelled without a turn of the event loop in between, so the result cannot have been
    // delivered yet.
    second->cancel();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 10000);
    QVERIFY(!results[1].ok);
    QVERIFY(results[1].body.isEmpty());
    // One more turn, in which a second report for the cancelled request would raise the count to
    // 3.
    QCoreApplication::processEvents();
    QCOMPARE(results.size(), 2);
}
