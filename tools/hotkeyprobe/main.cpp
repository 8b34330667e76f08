// How often the double-Ctrl key source wakes the program: an idle X11 Qt program, with the source
// ("with") or without it ("without"), that runs for SECONDS and then prints the Ctrl presses it heard.
// tools/measure-hotkey-wakeups.sh counts the process's context switches meanwhile.
//   ravossa-hotkeyprobe with|without SECONDS

#include "platform/linux/XInputHotKey.h"

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "with") != 0 && std::strcmp(argv[1], "without") != 0)) {
        std::fprintf(stderr, "usage: ravossa-hotkeyprobe with|without SECONDS\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    std::unique_ptr<HotKey> key;
    int presses = 0;
    if (std::strcmp(argv[1], "with") == 0) {
        key = createHotKey();
        if (!key) {
            std::fprintf(stderr, "ravossa-hotkeyprobe: no key source on this display\n");
            return 1;
        }
        QObject::connect(key.get(), &HotKey::ctrlPressed, [&] { ++presses; });
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("ctrl presses heard: %d\n", presses);
    return 0;
}
