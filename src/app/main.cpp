// The composition root: builds the real platform, one AppState and the two permanent windows.

#include "app/ProgramParts.h"
#include "ball/TMain.h"
#include "platform/SingleInstanceLock.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowStyle.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    blockTerminationSignals();
    const bool x11Chosen = preferX11OverWayland();
    QApplication app(argc, argv);
    if (x11Chosen)
        qunsetenv("QT_QPA_PLATFORM");   // programs started from here choose for themselves

    // One instance per user: a second start shows nothing, writes nothing and ends. Without any lock
    // there is no telling whether another instance holds the box, so this start does not go on either:
    // the user is told what to mend, and the session can still end the notice.
    SingleInstanceLock lock(QStringLiteral("zarku_qorvex_"));
    switch (lock.tryAcquire()) {
    case SingleInstanceLock::Outcome::Acquired:
        break;
    case SingleInstanceLock::Outcome::HeldElsewhere:
        return 0;
    case SingleInstanceLock::Outcome::Unavailable:
        qWarning("No single-instance lock can be made, so this start ends rather than risk a second "
                 "instance on the box:\n%s", qPrintable(lock.failure()));
        QMessageBox notice(QMessageBox::Warning, TMain::kTitle,
                           QStringLiteral("无法创建单实例锁文件，为避免两个程序同时使用光盒，本次未启动。\n"
                                          "请确认以下文件夹属于当前用户且可写入：\n")
                               + lock.failure());
        // Shown in the application's own loop: a quit from the session reaches only that loop.
        QObject::connect(&notice, &QMessageBox::finished, &app, &QCoreApplication::quit);
        watchTerminationSignals(&app, [] { QCoreApplication::quit(); });
        notice.show();
        app.exec();
        return 1;
    }

    QApplication::setApplicationDisplayName(TMain::kTitle);
    QApplication::setQuitOnLastWindowClosed(false);

    ProgramParts parts;
    return parts.run();
}
