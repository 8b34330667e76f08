// What the main window costs in resident memory, measured in one run of the program's own windows:
//   ball only      the ball and the hidden window, idle after their start, with no main window
//   main hidden    the main window made and left hidden, as the start-up does, then the working set
//                  trimmed as the program does once its start has settled (the figure before the trim
//                  is given beside it)
//   opened once    the main window opened on a page from the menus' way in, shown, then closed
//   full walk      every page a user reaches from the left panel and the menus opened once through the
//                  frame's own entry points, the window shown, then closed
// Each figure is VmRSS after the program has sat idle for a while; the full walk also gives RssAnon,
// the part of it that is the program's own heap rather than mapped libraries and fonts. Run by
// tools/measure-idle-memory.sh, which gives it a fresh HOME, a virtual display and a session bus of its own.
//
// With --pages it gives instead, after the main hidden phase, what each page costs: the time its
// construction takes and the resident memory it adds once built and shown (each read after the heap
// was trimmed, so that freed memory does not blur the figures).
//
//   ravossa-memoryprobe [idle seconds per phase, default 5] [--pages]

#include "app/AppWindows.h"
#include "app/ProgramParts.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "core/AppState.h"
#include "core/MainWindowPort.h"
#include "device/BoxLink.h"
#include "mainwindow/TLightSource.h"
#include "platform/WorkingSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The program's windows, with the main window and its message box held back until opened.
class GatedWindows : public AppWindows {
public:
    bool mainAllowed = false;
    bool boxesAllowed = true;   // the walks answer no question: a failed request's box would wait for a click
    MainWindowPort* mainWindow(bool create) override { return mainAllowed ? AppWindows::mainWindow(create) : nullptr; }
    // The dialogs are made over the main window, which they would make first.
    LoginDialogPort* loginDialog(bool create) override { return mainAllowed ? AppWindows::loginDialog(create) : nullptr; }
    QWidget* registerDialog(bool create) override { return mainAllowed ? AppWindows::registerDialog(create) : nullptr; }
    QWidget* profileWindow(bool create) override { return mainAllowed ? AppWindows::profileWindow(create) : nullptr; }
    WritingDialogPort* writingDialog(bool create) override { return mainAllowed ? AppWindows::writingDialog(create) : nullptr; }
    MessageBoxPort* messageBox(bool create) override
    {
        return mainAllowed && boxesAllowed ? AppWindows::messageBox(create) : nullptr;
    }
};

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A field of /proc/self/status in MB ("VmRSS", "RssAnon").
double statusMb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = field + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

double residentMb() { return statusMb("VmRSS"); }
double anonymousMb() { return statusMb("RssAnon"); }

// Every page a user reaches from the left panel and the menus, each through the frame's own way in.
void walkAllPages(TLightSource& main)
{
    for (int tag = 1; tag <= 7; ++tag) {   // the six page buttons and the settings button
        main.source_left1Click(tag);
        idle(150);
    }
    const std::function<void()> ways[] = {
        [&] { main.menu1Click(); },           // help and feedback
        [&] { main.menu4Click(); },           // the agreement
        [&] { main.openReportHistory(); },
        [&] { main.openRecords(); },          // the points guide
        [&] { main.openMyGifts(); },
        [&] { main.openAmbassadorForm(); },
    };
    for (const auto& way : ways) {
        way();
        main.close_bg();
        idle(150);
    }
    main.source_left1Click(1);
}

// What each page costs to build and to show once, page by page, from the main window as the start-up
// leaves it.
void measurePages(TLightSource& main)
{
    static const char* const names[TLightSource::kPageCount] = {
        "library", "points home", "dimming", "report", "messages", "account", "settings", "report history",
        "fatigue test", "agreement", "my gifts", "points guide", "ambassador form", "ambassador", "coupons",
        "gift detail", "help"};
    main.showWindow();
    idle(500);
    std::printf("page                  build ms   resident MB   anonymous MB   (built and shown once)\n");
    for (int i = 0; i < TLightSource::kPageCount; ++i) {
        const PageIndex index = PageIndex(i);
        const bool atStart = main.pageBuilt(index);
        workingset::releaseFreedHeap();
        const double rss0 = residentMb();
        const double anon0 = anonymousMb();
        QElapsedTimer clock;
        clock.start();
        main.page(index);
        const double buildMs = double(clock.nsecsElapsed()) / 1e6;
        main.TabControl1->setCurrentWidget(main.page(index));
        idle(300);   // shown and painted
        workingset::releaseFreedHeap();
        if (atStart)
            std::printf("%2d %-18s   (made at start)  %+8.2f      %+8.2f\n", i, names[i], residentMb() - rss0, anonymousMb() - anon0);
        else
            std::printf("%2d %-18s %8.2f      %+8.2f      %+8.2f\n", i, names[i], buildMs, residentMb() - rss0,
                        anonymousMb() - anon0);
    }
    main.closeWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    int idleMs = 5000;
    bool pageCosts = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pages")
            pageCosts = true;
        else
            idleMs = QByteArray(argv[i]).toInt() * 1000;
    }

    auto gated = std::make_unique<GatedWindows>();
    GatedWindows& windows = *gated;
    ProgramParts parts(std::move(gated));
    AppContext& ctx = parts.context();
    AppState& state = ctx.state;

    auto ball = std::make_unique<TMain>(ctx);
    auto top = std::make_unique<TTop1>(ctx, *ball);
    ball->attachHiddenWindow(top.get());
    ball->show();

    idle(idleMs);
    // The ball's own start trims its working set a few seconds in; trimmed here too, so that both
    // figures are read the same way, whatever the timing.
    workingset::trim();
    idle(2000);
    const double ballOnly = residentMb();

    // What the deferred start does with the main window.
    windows.mainAllowed = true;
    MainWindowPort* main = windows.mainWindow(true);
    main->renderBuiltInLightList();
    main->closeWindow();
    windows.loginDialog(true);
    windows.registerDialog(true);
    main->setAutoStartChecked(state.AutoStart == 1);
    ball->reports->ShowDeviceState();
    ball->ref_img();
    idle(idleMs);
    const double mainHiddenUntrimmed = residentMb();
    // What the program does once its start has settled.
    workingset::trim();
    idle(idleMs);
    const double mainHidden = residentMb();
    const double mainHiddenAnon = anonymousMb();
    auto* frame = dynamic_cast<TLightSource*>(main);

    if (pageCosts) {
        windows.boxesAllowed = false;
        if (frame)
            measurePages(*frame);
        top.reset();
        ball.reset();
        return 0;
    }

    // What a tile of the ball menu does, then the window is looked at and closed.
    main->source_left1Click(1);
    main->close_bg();
    main->showWindow();
    idle(2000);
    main->closeWindow();
    idle(idleMs);
    const double openedOnce = residentMb();

    // Every page once, the window shown meanwhile, then closed as the user closes it.
    double fullWalk = -1;
    double fullWalkAnon = -1;
    if (frame) {
        windows.boxesAllowed = false;
        frame->showWindow();
        walkAllPages(*frame);
        idle(1000);
        frame->closeWindow();
        idle(idleMs);
        fullWalk = residentMb();
        fullWalkAnon = anonymousMb();
    }

    std::printf("ball only     %7.1f MB\n", ballOnly);
    std::printf("main hidden   %7.1f MB  (%+.1f MB over ball only; %.1f MB before the start's trim)\n", mainHidden,
                mainHidden - ballOnly, mainHiddenUntrimmed);
    std::printf("opened once   %7.1f MB  (%+.1f MB over main hidden)\n", openedOnce, openedOnce - mainHidden);
    if (frame) {
        std::printf("full walk     %7.1f MB  (%+.1f MB over main hidden)\n", fullWalk, fullWalk - mainHidden);
        std::printf("anonymous     %7.1f MB  (RssAnon after the full walk; %.1f MB main hidden)\n", fullWalkAnon,
                    mainHiddenAnon);
    }

    top.reset();
    ball.reset();
    return 0;
}
