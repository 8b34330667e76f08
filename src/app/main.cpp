// The composition root: builds the real platform, one AppState and the two permanent windows.

#include "app/ProgramParts.h"
#include "ball/TMain.h"
#include "platform/SingleInstanceLock.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowStyle.h"

#include <QApplication>

int main(int argc, char** argv)
{
    blockTerminationSignals();
    const bool x11Chosen = preferX11OverWayland();
    QApplication app(argc, argv);
    if (x11Chosen)
        qunsetenv("QT_QPA_PLATFORM");   // programs started from here choose for themselves

    // One instance per user: a second start shows nothing, writes nothing and ends.
    SingleInstanceLock lock(QStringLiteral("zarku_qorvex_"));
    if (!lock.tryAcquire())
        return 0;

    QApplication::setApplicationDisplayName(TMain::kTitle);
    QApplication::setQuitOnLastWindowClosed(false);

    ProgramParts parts;
    return parts.run();
}
