// Timings of the service client, run by hand (not a test):
//   1. the cost of idhttp_get over a bare libcurl GET of the same local reply (fresh handle each time,
//      as the client does), as the ratio of the medians;
//   2. parsing and reading a 200 KB list reply with json_info.
//   ravossa-servicebench --pictures [n]: n picture fetches (default 8) from a service whose pictures never
//   end, each begun while the one before waits (as timers and repaints begin them during a wait), and the
//   peak resident memory they took together.

#include "core/AppState.h"
#include "FakeWindows.h"
#include "LocalService.h"
#include "platform/ByteBudget.h"
#include "platform/linux/CurlHttpClient.h"
#include "platform/linux/SystemClock.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/ServiceClient.h"
#include "service/WaitLoop.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QLoggingCategory>

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

size_t collect(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

double bareGetUs(const std::string& url)
{
    QElapsedTimer t;
    t.start();
    std::string body;
    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(h);
    curl_easy_cleanup(h);
    return t.nsecsElapsed() / 1000.0;
}

QByteArray listReply(int targetBytes)
{
    QByteArray items;
    for (int i = 0; items.size() < targetBytes; ++i) {
        if (i)
            items += ',';
        items += QStringLiteral(R"({"id":%1,"name":"护眼光谱 %1","pic":"http:\/\/pics.invalid\/light\/%1.jpg",)"
                                R"("score":4.50,"time":"2020-12-10 08:00:00","modes":[{"mode_id":%1,"order":"SLD=1"}]})")
                     .arg(i)
                     .toUtf8();
    }
    return R"({"error_code":0,"msg":"ok","data":{"total":1000,"list":[)" + items + "]}}";
}

double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

int endlessPictures(int n)
{
    LocalService web;
    LocalService::Reply endless;
    endless.endless = true;
    endless.contentType = "image/png";
    web.reply("/pics/*", endless);
    CurlHttpClient http(HttpTimeouts{4000, 60000});
    SystemClock clock;
    WaitLoop waits(clock);
    ServiceClient client(http, web.serviceUrl(), waits, clock);
    const double before = statusMb("VmHWM:");
    int failed = 0;
    std::function<void(int)> fetch = [&](int k) {
        if (k >= n)
            return;
        QTimer::singleShot(0, [&, k] { fetch(k + 1); });
        QImage image;
        if (!savepics(client, web.baseUrl() + QStringLiteral("pics/%1.png").arg(k), image))
            ++failed;
    };
    fetch(0);
    const double after = statusMb("VmHWM:");
    std::printf("%d endless pictures begun inside each other's waits: %d failed; peak VmRSS %.1f MB -> %.1f MB (%+.1f MB); "
                "budget in use afterwards %lld bytes\n",
                n, failed, before, after, after - before, static_cast<long long>(client.pictureBudget().inUse()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The wait loop looks at the modal window, which takes a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--pictures")
        return endlessPictures(argc > 2 ? std::max(1, std::atoi(argv[2])) : 8);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    LocalService web;
    web.reply("message/getVersion", {R"({"error_code":0,"msg":"ok","data":{"version":"2020.12.10.1","content":""}})"});
    CurlHttpClient http;
    SystemClock clock;
    WaitLoop waits(clock);
    ServiceClient client(http, web.serviceUrl(), waits, clock);
    const std::string url = (web.serviceUrl() + "message/getVersion").toStdString();

    std::vector<double> bare, service;
    for (int i = 0; i < 50; ++i) {   // warm up
        bareGetUs(url);
        client.idhttp_get("message/getVersion");
    }
    for (int i = 0; i < runs; ++i) {
        bare.push_back(bareGetUs(url));
        QElapsedTimer t;
        t.start();
        client.idhttp_get("message/getVersion");
        service.push_back(t.nsecsElapsed() / 1000.0);
    }
    const double b = median(bare), s = median(service);
    std::printf("GET of a local reply, median of %d: bare libcurl %.1f us, idhttp_get %.1f us, ratio %.3f\n", runs, b,
                s, s / b);

    // Where the difference goes: the exchange on the calling thread, then as the windows run it (started,
    // waited for in the wait loop), then with the service client's own steps around it.
    const HttpRequest plain = http.request(HttpRequest::Method::Get, QString::fromStdString(url), HttpClient::Redirects::Refuse);
    std::vector<double> stepBare, stepPerform, stepWait, stepClient;
    for (int i = 0; i < runs; ++i) {
        stepBare.push_back(bareGetUs(url));
        QElapsedTimer t;
        t.start();
        http.perform(plain);
        stepPerform.push_back(t.nsecsElapsed() / 1000.0);
        t.restart();
        waits.run(http, plain);
        stepWait.push_back(t.nsecsElapsed() / 1000.0);
        t.restart();
        client.idhttp_get("message/getVersion");
        stepClient.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::printf("  by step, medians: bare %.1f us | HttpClient::perform %.1f us | WaitLoop::run %.1f us | idhttp_get %.1f us\n",
                median(stepBare), median(stepPerform), median(stepWait), median(stepClient));

    AppState state;
    FakeWindows windows;
    const QString reply = QString::fromUtf8(listReply(200 * 1024));
    std::vector<double> parse, read;
    QStringList info;
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer t;
        t.start();
        const auto parsed = parseJsonText(reply.toUtf8());
        parse.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const QString code = json_info(state, windows, reply, {"total", "list"}, info);
        read.push_back(t.nsecsElapsed() / 1e6);
        if (!parsed || code != "0") {
            std::fprintf(stderr, "the list reply did not read\n");
            return 1;
        }
    }
    std::printf("%lld-byte list reply, median of 100: parse %.2f ms, json_info (total, list) %.2f ms\n",
                static_cast<long long>(reply.toUtf8().size()), median(parse), median(read));
    return 0;
}
