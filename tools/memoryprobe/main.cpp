// What the main window costs in resident memory, measured in one run of the program's own windows:
//   ball only      the ball and the hidden window, idle after their start, with no main window
//   main hidden    the main window made and left hidden, as the start-up does
//   opened once    the main window opened on a page from the menus' way in, shown, then closed
// Each figure is VmRSS after the program has sat idle for a while. Run by tools/measure-idle-memory.sh,
// which gives it a fresh HOME and the offscreen platform.
//
//   ravossa-memoryprobe [idle seconds per phase, default 5]

#include "app/AppWindows.h"
#include "app/ProgramParts.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "core/AppState.h"
#include "core/MainWindowPort.h"
#include "device/BoxLink.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The program's windows, with the main window and its message box held back until opened.
class GatedWindows : public AppWindows {
public:
    bool mainAllowed = false;
    MainWindowPort* mainWindow(bool create) override { return mainAllowed ? AppWindows::mainWindow(create) : nullptr; }
    MessageBoxPort* messageBox(bool create) override { return mainAllowed ? AppWindows::messageBox(create) : nullptr; }
};

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int idleMs = (argc > 1 ? QByteArray(argv[1]).toInt() : 5) * 1000;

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
    const double ballOnly = residentMb();

    // What the deferred start does with the main window.
    windows.mainAllowed = true;
    MainWindowPort* main = windows.mainWindow(true);
    main->renderBuiltInLightList();
    main->closeWindow();
    main->setAutoStartChecked(state.AutoStart == 1);
    ball->reports->ShowDeviceState();
    ball->ref_img();
    idle(idleMs);
    const double mainHidden = residentMb();

    // What a tile of the ball menu does, then the window is looked at and closed.
    main->source_left1Click(1);
    main->close_bg();
    main->showWindow();
    idle(2000);
    main->closeWindow();
    idle(idleMs);
    const double openedOnce = residentMb();

    std::printf("ball only     %7.1f MB\n", ballOnly);
    std::printf("main hidden   %7.1f MB  (%+.1f MB over ball only)\n", mainHidden, mainHidden - ballOnly);
    std::printf("opened once   %7.1f MB  (%+.1f MB over main hidden)\n", openedOnce, openedOnce - mainHidden);

    top.reset();
    ball.reset();
    return 0;
}
