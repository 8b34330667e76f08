/*
 * Sends real HTTP requests through ServiceClient and the curl client to a LocalService on this
 * machine, then checks both ends: the text or image the caller gets, and the requests the service
 * recorded. Each test or data row builds its own Fixture, so no reply, record or failed host
 * carries over to the next. The order inside a test matters: replies are registered first, then
 * the request is made, then the record is read. The tests ending in _data supply the rows that the
 * test of the same name fetches by column name.
 */
#include "tst_service.h"

#include "core/AppState.h"
#include "Fakes.h"
#include "LocalService.h"
#include "platform/linux/CurlHttpClient.h"
#include "service/Pictures.h"
#include "service/RequestText.h"
#include "service/ServiceClient.h"
#include "service/WaitLoop.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kEnvelope = R"({"error_code":0,"msg":"ok","data":{}})";

// The 4 x 3 size differs from the 2 x 2 image in savepicsFillsOrLeavesTheImage, so the size alone
// tells there whether the picture was replaced. The returned array shares or copies the buffer's
// data and stays valid after the buffer is gone.
QByteArray pngBytes(QColor colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// One local service and a client with short time-outs, so failures show quickly.
struct Fixture {
    // Members are built in the order they stand here. The client takes the service's address and
    // the three objects above it, so it has to come last, and it is destroyed first.
    LocalService web;
    // The second value, 1500 ms, is the total time-out that failuresGiveEmptyText counts on; its
    // late reply waits 2500 ms and must stay beyond it.
    CurlHttpClient http{HttpTimeouts{1000, 1500}};
    FakeClock clock;
    WaitLoop waits{clock};
    ServiceClient client{http, web.serviceUrl(), waits, clock};
};

}  // namespace

void RequestLayerTest::requestsLandAtTheirPaths()
{
    Fixture f;
    f.web.reply("light/getModeRecord/*", {kEnvelope});

    const QString reply = f.client.idhttp_get(
        RequestText("light/getModeRecord").add("user_id", "1007").add("light_id", "3").text());

    QCOMPARE(reply, QString::fromUtf8(kEnvelope));
    const auto requests = f.web.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, "GET");
    // Each add appends a name and a value as two path segments in call order: user_id 1007, then
    // light_id 3, gives /user_id/1007/light_id/3.
    QCOMPARE(requests[0].target, LocalService::kServicePath + "light/getModeRecord/user_id/1007/light_id/3");
}

void RequestLayerTest::uploadSendsFieldAndPicture()
{
    Fixture f;
    f.web.reply("user/updateHeadUrl/*", {R"({"error_code":0,"msg":"ok","data":"http:\/\/pics\/a.jpg"})"});
    QTemporaryDir dir;
    // Chinese characters and a space in the name show whether it passes through the form's part
    // header unchanged.
    const QString file = dir.filePath("头像 1.jpg");
    const QByteArray picture = pngBytes(Qt::red);
    {
        // The inner block closes the file, which flushes it; without that postpicture could read
        // an incomplete picture.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(picture);
    }
    AppState state;
    state.UserId = "1007";
    QStringList errors;

    const QString reply = postpicture(state, f.client, file, "user/updateHeadUrl/user_id/1007",
                                      [&](const QString& m) { errors << m; });

    QVERIFY(reply.contains("pics"));
    QVERIFY(errors.isEmpty());
    const auto requests = f.web.requests();
    QCOMPARE(requests.size(), 1);
    const LocalService::Request& r = requests[0];
    QCOMPARE(r.method, "POST");
    QCOMPARE(r.path, LocalService::kServicePath + "user/updateHeadUrl/user_id/1007");
    // The boundary is not known beforehand, so only the text in front of it is compared.
    QVERIFY(r.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(r.fields, (QMap<QString, QString>{{"user_id", "1007"}}));
    QCOMPARE(r.files.size(), 1);
    QCOMPARE(r.files[0].name, "image");
    QCOMPARE(r.files[0].fileName, "头像 1.jpg");
    // The bytes are a PNG under a .jpg name, so this type does not follow the content.
    QCOMPARE(r.files[0].contentType, "image/jpg");
    QCOMPARE(r.files[0].data, picture);
}

// A request counts as a complete address only if it begins with the scheme, in either case.
// Everything else goes below the service path, even with "http" further inside.
void RequestLayerTest::onlyAnAddressWithSchemeIsTakenAsIs_data()
{
    QTest::addColumn<QString>("request");   // "{host}" stands for the local service's host and port
    QTest::addColumn<QString>("expectedPath");
    const QString service = LocalService::kServicePath;
    QTest::newRow("complete address") << "http://{host}/elsewhere/pic.png" << "/elsewhere/pic.png";
    QTest::newRow("upper-case scheme") << "HTTP://{host}/elsewhere" << "/elsewhere";
    // The value's "://" is sent as %3A%2F%2F, so it stays one path segment and its host is not
    // contacted.
    QTest::newRow("value holding an address")
        << RequestText("message/getNews").add("search", "http://other.invalid/x").text()
        << service + "message/getNews/search/http%3A%2F%2Fother.invalid%2Fx";
    QTest::newRow("value containing http") << RequestText("user/login").add("password", "myhttpword").text()
                                           << service + "user/login/password/myhttpword";
}

void RequestLayerTest::onlyAnAddressWithSchemeIsTakenAsIs()
{
    QFETCH(QString, request);
    QFETCH(QString, expectedPath);
    Fixture f;
    // The fallback answers whatever path arrives, so a misdirected request shows up as a wrong
    // path in the record and not just as an empty reply.
    f.web.setFallback({"fetched"});
    // The port belongs to this run's service and is not known when the rows are made. Rows without
    // the mark stay as they are.
    request.replace("{host}", QStringLiteral("127.0.0.1:%1").arg(f.web.port()));

    QCOMPARE(f.client.idhttp_get(request), "fetched");
    QCOMPARE(f.web.requests().size(), 1);
    QCOMPARE(f.web.requests()[0].path, expectedPath);
}

// Each value holds something with a meaning of its own in an address: "/" splits segments, "?"
// starts the query, "#" the fragment and "%" an escape. An unprotected ".." could swallow the
// segment before it, turning search/../page/1 into page/1.
void RequestLayerTest::valuesReachTheServiceAsTyped_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("path and query characters") << "a/b?c#d";
    QTest::newRow("percent and space") << "100% sure";
    QTest::newRow("dot segment") << "..";
    QTest::newRow("chinese") << "护眼 灯";
}

void RequestLayerTest::valuesReachTheServiceAsTyped()
{
    QFETCH(QString, value);
    Fixture f;
    f.web.setFallback({kEnvelope});

    QVERIFY(!f.client.idhttp_get(RequestText("message/getNews").add("search", value).add("page", 1)).isEmpty());

    // value(0) gives an empty request if none was recorded, so the check below fails with a
    // message instead of reading past the list.
    const QString path = f.web.requests().value(0).path;
    const QString prefix = LocalService::kServicePath + "message/getNews/search/";
    QVERIFY2(path.startsWith(prefix) && path.endsWith("/page/1"), qPrintable(path));
    // What remains between the prefix and the seven characters of "/page/1" is the value as sent,
    // for example a%2Fb%3Fc%23d for a/b?c#d.
    const QString sent = path.mid(prefix.size()).chopped(QStringLiteral("/page/1").size());
    // Decoding alone would not notice a bare slash, since "a/b" decodes to itself, yet it would
    // split the value into two segments.
    QVERIFY2(!sent.contains(u'/'), qPrintable(sent));
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(sent.toLatin1())), value);
}

void RequestLayerTest::replyBodiesAreDecodedAndTrimmed_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("expected");
    const QString words = QStringLiteral("护眼灯 ok");
    QTest::newRow("no charset is utf-8") << words.toUtf8() << QByteArray("text/html") << words;
    // These bytes are not the UTF-8 form of the words, so the row passes only if the declared
    // charset is used.
    QTest::newRow("declared gbk") << QByteArray(QStringEncoder("GBK").encode(words)) << QByteArray("text/plain; charset=GBK")
                                  << words;
    // The byte E9 is é in Latin-1 but incomplete as UTF-8; the quotes must not count as part of
    // the charset's name.
    QTest::newRow("quoted latin-1") << QByteArray("caf\xe9") << QByteArray("text/plain;charset=\"ISO-8859-1\"")
                                    << QStringLiteral("café");
    QTest::newRow("unknown charset is utf-8") << words.toUtf8() << QByteArray("text/plain; charset=x-nonesuch")
                                              << words;
    // Trimming takes control characters such as 01 as well as white space, but only at the ends:
    // the blanks inside " x " stay.
    QTest::newRow("padding trimmed") << QByteArray("\r\n \t{\"a\":\" x \"}\x01\n  ") << QByteArray("application/json")
                                     << QStringLiteral("{\"a\":\" x \"}");
    // Nothing is left after trimming. QCOMPARE treats null and empty strings as equal, so this
    // result looks just like a failure's.
    QTest::newRow("only spaces and line breaks") << QByteArray("  \r\n \n\t ") << QByteArray("text/plain")
                                                 << QString();
}

void RequestLayerTest::replyBodiesAreDecodedAndTrimmed()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, expected);
    Fixture f;
    LocalService::Reply reply{body};
    reply.contentType = contentType;
    f.web.reply("user/sendSms/*", reply);

    QCOMPARE(f.client.idhttp_get("user/sendSms/mobile/13800001111"), expected);
}

void RequestLayerTest::failuresGiveEmptyText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("error status with a body") << "status 500";
    QTest::newRow("not found") << "status 404";
    QTest::newRow("refused") << "refused";
    QTest::newRow("never answers") << "hang";
    QTest::newRow("answers too late") << "late";
}

void RequestLayerTest::failuresGiveEmptyText()
{
    QFETCH(QString, kind);
    Fixture f;
    QString base = f.web.serviceUrl();
    // The error statuses carry a valid envelope too, so an empty result shows that the status
    // decides and the body is dropped.
    LocalService::Reply reply{kEnvelope};
    if (kind == "status 500")
        reply.status = 500;
    else if (kind == "status 404")
        reply.status = 404;
    else if (kind == "hang")
        reply.neverAnswer = true;
    else if (kind == "late")
        reply.delayMs = 2500;
    else if (kind == "refused")
        base = "http://127.0.0.1:1/";
    f.web.reply("message/getVersion", reply);
    // The fixture's client was built with the real service address; the refused row needs another
    // base, so the test makes its own client from the same parts.
    ServiceClient client(f.http, base, f.waits, f.clock);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(client.idhttp_get("message/getVersion"), QString());
    // A dead service costs at most the total time-out.
    QVERIFY2(clock.elapsed() < 1500 + 1000, qPrintable(QString::number(clock.elapsed())));
}

// The offline state ends on an answer of the service; a captive portal's page or another host's reply
// must not end it.
void RequestLayerTest::onlyReadableServiceRepliesCountAsAnswered_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("answered");
    QTest::newRow("envelope") << "message/getVersion" << kEnvelope << 200 << true;
    // An array is accepted like an object, and the blanks around it do no harm.
    QTest::newRow("array") << "message/getVersion" << QByteArray(" [1] ") << 200 << true;
    QTest::newRow("portal page") << "message/getVersion" << QByteArray("<html>login</html>") << 200 << false;
    QTest::newRow("plain text") << "message/getVersion" << QByteArray("ok") << 200 << false;
    QTest::newRow("error status") << "message/getVersion" << kEnvelope << 500 << false;
    // The same host, path and body as in the first row, yet a request written as a complete
    // address does not count.
    QTest::newRow("complete address") << "{base}message/getVersion" << kEnvelope << 200 << false;
}

void RequestLayerTest::onlyReadableServiceRepliesCountAsAnswered()
{
    QFETCH(QString, request);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, answered);
    Fixture f;
    f.web.reply("message/getVersion", {body, status});
    int calls = 0;
    f.client.setAnsweredHook([&] { ++calls; });
    f.client.idhttp_get(request.replace("{base}", f.web.serviceUrl()));
    QCOMPARE(calls, answered ? 1 : 0);
}

void RequestLayerTest::unreadablePictureIsReportedAndNotSent()
{
    Fixture f;
    // The service would answer an upload, so the empty result below can't come from a missing
    // reply.
    f.web.setFallback({kEnvelope});
    QTemporaryDir dir;
    AppState state;
    QStringList errors;

    const QString missing = dir.filePath("none.jpg");
    QCOMPARE(postpicture(state, f.client, missing, "question/uploadUrl", [&](const QString& m) { errors << m; }),
             QString());

    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(missing), qPrintable(errors[0]));
    QVERIFY(!errors[0].contains("Socket Error"));   // a warning box, not the network message
    QVERIFY(f.web.requests().isEmpty());
}

void RequestLayerTest::savepicsFillsOrLeavesTheImage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("filled");
    QTest::newRow("picture") << "picture" << true;
    QTest::newRow("picture behind a redirect") << "redirect" << true;
    QTest::newRow("error status") << "status 404" << false;
    QTest::newRow("not a picture") << "garbage" << false;
    QTest::newRow("refused") << "refused" << false;
}

void RequestLayerTest::savepicsFillsOrLeavesTheImage()
{
    QFETCH(QString, kind);
    QFETCH(bool, filled);
    Fixture f;
    LocalService::Reply picture{pngBytes(Qt::blue)};
    picture.contentType = "image/png";
    f.web.reply("/pics/a.png", picture);
    // Starts as a good picture, so the 404 row sends valid PNG bytes and is refused for its status
    // alone.
    LocalService::Reply reply = picture;
    if (kind == "redirect") {
        // Assigning a whole new reply also drops the picture's body and type; only following
        // Location leads to the picture.
        reply = {QByteArray(), 302, "text/plain"};
        reply.headers.insert("Location", "/pics/a.png");
    } else if (kind == "status 404") {
        reply.status = 404;
    } else if (kind == "garbage") {
        // The type still says image/png, so the refusal has to come from the bytes.
        reply.body = "<html>not here</html>";
    }
    f.web.reply("/pics/asked.png", reply);
    const QString address = kind == "refused" ? QStringLiteral("http://127.0.0.1:1/pics/asked.png")
                                              : f.web.baseUrl() + "pics/asked.png";
    // A failed call must leave this green 2 x 2 image untouched, in size and in colour.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);

    QCOMPARE(savepics(f.client, address, image), filled);

    QCOMPARE(image.size(), filled ? QSize(4, 3) : QSize(2, 2));
    QCOMPARE(QColor(image.pixel(0, 0)), filled ? QColor(Qt::blue) : QColor(Qt::green));
}
