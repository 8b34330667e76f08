// Rendering a programme list of 200 programmes on the library page, run by hand (not a test):
//   1. a new list reply, parsed and rendered (the login's and the hourly reload);
//   2. the last list again from a new page offset (every click of a page arrow);
//   3. the reload through the service client's call (a stand-in service that answers at once).
// Each figure is the median of many runs and the fastest run, in milliseconds (other programs on the
// machine show in the median). Usage: ravossa-lightbench [runs]

#include "ball/TMain.h"
#include "FakePorts.h"
#include "light/LightLibraryPage.h"
#include "mainwindow/TLightSource.h"
#include "RecordingService.h"
#include "TestContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// 200 programmes of seven modes each, with descriptions as long as the built-in ones; the first in use
// (so that the strip and the ball menu are filled too), a third of them held.
QString bigList(int programmes)
{
    using Json = nlohmann::ordered_json;
    const std::string desc = "适用于日常需要进行代码编程等职业使用。偏冷色温+高照度的设定，让使用者注意力更集中视野更清晰。"
                             "同时特别设计的长期平缓+短时急速的变化速率让使用者长时间用眼中更好地放松双眼，缓解视疲劳。";
    const std::string profession = "适用职业：Java 开发、Web 前端、PHP、Python、Android、运维工程师、算法工程师、人工智能等";
    Json info = Json::array();
    for (int i = 0; i < programmes; ++i) {
        Json modes = Json::array();
        for (int j = 0; j < 7; ++j)
            modes.push_back({{"id", i * 10 + j}, {"mode_name", "模式" + std::to_string(j + 1)}, {"type", "(程序员类)"},
                             {"desc", desc}, {"profession", profession},
                             {"curve", "SLD=1,3,1A18003C1A18000734300007,0112,01,02,05"}, {"use_time", j * 12}});
        info.push_back({{"light_id", i + 2}, {"light_name", "光源包" + std::to_string(i + 1)},
                        {"is_download", i % 3 == 0 ? "1" : "0"}, {"is_used", i == 0 ? "1" : "0"},
                        {"mode_count", 7}, {"mode", modes}});
    }
    const Json reply = {{"error_code", 0}, {"msg", "操作成功"}, {"data", {{"light_count", programmes}, {"info", info}}}};
    return QString::fromStdString(reply.dump());
}

struct Figure {
    double median = 0;
    double fastest = 0;
};

Figure measure(int runs, const std::function<void()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nqt.qpa.*=false"));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    TestContext t;
    RecordingService service;
    FakeMessageBox box;
    t.ctx.service = &service;
    t.windows.box = &box;
    t.windows.useRealMenus(t.ctx);
    TMain ball(t.ctx);
    TLightSource main(t.ctx, &ball);
    t.windows.main = &main;
    ball.Timer9Timer();
    LightLibraryPage& page = *main.libraryPage();

    const QString reply = bigList(200);
    service.replies[QStringLiteral("light/getLight/")] = reply;
    std::printf("list of 200 programmes, %lld KB\n", static_cast<long long>(reply.toUtf8().size() / 1024));

    const Figure full = measure(runs, [&] { page.source_memo_json(reply); });
    bool forward = true;
    const Figure paging = measure(runs, [&] {
        if (forward)
            page.source_tig_2rClick();
        else
            page.source_tig_2lClick();
        forward = !forward;
    });
    const Figure reload = measure(runs, [&] { page.MESSAGEThread(); });

    std::printf("                               median   fastest\n");
    std::printf("new list, parsed and rendered: %6.2f ms %6.2f ms\n", full.median, full.fastest);
    std::printf("paging (the last list again):  %6.2f ms %6.2f ms\n", paging.median, paging.fastest);
    std::printf("reload (MESSAGEThread):        %6.2f ms %6.2f ms\n", reload.median, reload.fastest);
    std::printf("check: %d held, %d in all, programme in use %s\n", page.heldCount(), page.popularCount(),
                qPrintable(t.state.UsedLightId));
    t.windows.main = nullptr;
    return 0;
}
