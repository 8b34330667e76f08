// The light library page on a list of 200 programmes, run by hand (not a test):
//   ravossa-lightbench [rounds]          (default 50; offscreen unless QT_QPA_PLATFORM or a display says otherwise)
// The main window is shown with the library page on it, as the user sees it, and each round times what
// the user waits for until the page is on the screen again:
//   1. a new list reply parsed, rendered and the page painted (the login's and the hourly reload);
//   2. the last list again from a new page offset, painted (every click of a page arrow);
//   3. the reload through the service client's call (a stand-in service that answers at once), painted.
// The rounds alternate between two lists that differ in every name and description, so that no round
// finds the texts already set. The first round of (1) is printed apart: it reads and draws the artwork
// and lays out the texts for the first time. Figures are min / median / max in milliseconds.

#include "ball/TMain.h"
#include "FakePorts.h"
#include "light/LightLibraryPage.h"
#include "light/LightList.h"
#include "mainwindow/TLightSource.h"
#include "RecordingService.h"
#include "TestContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// 200 programmes of seven modes each, with descriptions as long as the built-in ones; the first in use
// (so that the strip and the ball menu are filled too), a third of them held. `variant` goes into every
// name and description.
QString bigList(int programmes, int variant)
{
    using Json = nlohmann::ordered_json;
    const std::string v = std::to_string(variant);
    const std::string desc = "适用于日常需要进行代码编程等职业使用。偏冷色温+高照度的设定，让使用者注意力更集中视野更清晰。"
                             "同时特别设计的长期平缓+短时急速的变化速率让使用者长时间用眼中更好地放松双眼，缓解视疲劳。" + v;
    const std::string profession = "适用职业：Java 开发、Web 前端、PHP、Python、Android、运维工程师、算法工程师、人工智能等" + v;
    Json info = Json::array();
    for (int i = 0; i < programmes; ++i) {
        Json modes = Json::array();
        for (int j = 0; j < 7; ++j)
            modes.push_back({{"id", i * 10 + j}, {"mode_name", "模式" + std::to_string(j + 1) + "-" + v}, {"type", "(程序员类" + v + ")"},
                             {"desc", desc}, {"profession", profession},
                             {"curve", "SLD=1,3,1A18003C1A18000734300007,0112,01,02,05"}, {"use_time", j * 12 + variant}});
        info.push_back({{"light_id", i + 2}, {"light_name", "光源包" + std::to_string(i + 1) + "-" + v},
                        {"is_download", i % 3 == 0 ? "1" : "0"}, {"is_used", i == 0 ? "1" : "0"},
                        {"mode_count", 7}, {"mode", modes}});
    }
    const Json reply = {{"error_code", 0}, {"msg", "操作成功"}, {"data", {{"light_count", programmes}, {"info", info}}}};
    return QString::fromStdString(reply.dump());
}

struct Figure {
    double min = 0;
    double median = 0;
    double max = 0;
};

Figure measure(int rounds, const std::function<void(int)>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        run(i);
        ms.push_back(t.nsecsElapsed() / 1e6);
        // Whatever the round left for later (a deferred deletion, a timer) is not part of the next one.
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

void print(const char* what, const Figure& f)
{
    std::printf("%-44s %7.2f %7.2f %7.2f\n", what, f.min, f.median, f.max);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nqt.qpa.*=false"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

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
    main.showPage(PageIndex::Library);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        std::fprintf(stderr, "ravossa-lightbench: the main window was not shown; the paint is not in the figures\n");
    LightLibraryPage& page = *main.libraryPage();
    QApplication::processEvents();

    const QString replies[2] = {bigList(200, 1), bigList(200, 2)};
    std::printf("list of 200 programmes, %lld KB; %d rounds, page painted %dx%d\n",
                static_cast<long long>(replies[0].toUtf8().size() / 1024), rounds, page.width(), page.height());

    // A new list reply: parse, render, and the page painted as the screen shows it.
    auto newList = [&](int i) {
        page.source_memo_json(replies[i % 2]);
        page.repaint();
    };
    std::vector<double> paintMs;
    const Figure first = measure(1, newList);
    const Figure full = measure(rounds, [&](int i) { newList(i + 1); });
    bool forward = true;
    const Figure paging = measure(rounds, [&](int) {
        if (forward)
            page.source_tig_2rClick();
        else
            page.source_tig_2lClick();
        forward = !forward;
        page.repaint();
    });
    const Figure reload = measure(rounds, [&](int i) {
        service.replies[QStringLiteral("light/getLight/")] = replies[i % 2];
        page.MESSAGEThread();
        page.repaint();
    });

    // Where a new list's time goes: the parse alone, parse and render without the paint, the paint of
    // a page whose texts all changed.
    const Figure parse = measure(rounds, [&](int i) { parseLightList(replies[i % 2]); });
    const Figure render = measure(rounds, [&](int i) { page.source_memo_json(replies[i % 2]); });
    const Figure paint = measure(rounds, [&](int i) {
        page.source_memo_json(replies[i % 2]);
        QElapsedTimer p;
        p.start();
        page.repaint();
        paintMs.push_back(p.nsecsElapsed() / 1e6);
    });
    (void)paint;
    std::sort(paintMs.begin(), paintMs.end());

    std::printf("%-44s %7s %7s %7s  (ms)\n", "", "min", "median", "max");
    print("first list, parsed, rendered, painted:", first);
    print("new list, parsed, rendered, painted:", full);
    print("paging (the last list again), painted:", paging);
    print("reload (MESSAGEThread), painted:", reload);
    print("  of a new list: the parse", parse);
    print("  of a new list: parse and render", render);
    print("  of a new list: the paint", {paintMs.front(), paintMs[paintMs.size() / 2], paintMs.back()});
    std::printf("check: %d held, %d in all, programme in use %s, strip shows \"%s\"\n", page.heldCount(), page.popularCount(),
                qPrintable(t.state.UsedLightId), qPrintable(page.source_title_label->text()));
    t.windows.main = nullptr;
    return 0;
}
