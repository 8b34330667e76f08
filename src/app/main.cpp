// The composition root: builds the real platform, one AppState and the two permanent windows.

#include "app/ProgramParts.h"
#include "app/TTop1.h"
#include "ball/TMain.h"
#include "platform/SingleInstanceLock.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowStyle.h"
#include "platform/linux/SystemTrayNotifier.h"
#include "platform/linux/XInputHotKey.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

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
        watchTerminationSignals(&app);
        notice.show();
        app.exec();
        return 1;
    }

    QApplication::setApplicationDisplayName(TMain::kTitle);
    QApplication::setQuitOnLastWindowClosed(false);

    ProgramParts parts;
    AppContext& ctx = parts.context();

    auto ball = std::make_unique<TMain>(ctx);
    QObject::connect(ball.get(), &TMain::formClosed, &app, &QCoreApplication::quit);
    keepOutOfTaskbar(ball.get());
    // The ball goes out first; the hidden window shows nothing and is made before the event loop runs.
    showNow(ball.get());
    // Ready for the first request, which comes soon after the first frame.
    parts.httpClient().loadLibraryInBackground();
    SystemTrayNotifier tray;
    const std::unique_ptr<HotKey> hotKey = createHotKey();
    auto top = std::make_unique<TTop1>(ctx, *ball, &tray, hotKey.get());
    ball->attachHiddenWindow(top.get());
    // Ended by the session rather than by the menus: the loop ends without the windows being closed.
    watchTerminationSignals(&app);

    const int rc = app.exec();
    top.reset();
    ball.reset();
    return rc;
}
