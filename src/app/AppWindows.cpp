#include "app/AppWindows.h"

#include "ball/TControl.h"
#include "ball/TMain_menu.h"

AppWindows::AppWindows() = default;
AppWindows::~AppWindows() = default;

// The main window, its dialogs and the two menus join the program here as they are built; until then
// the ball and the hidden window run without them.
MainWindowPort* AppWindows::mainWindow(bool) { return nullptr; }

// The two menus live until the program ends; closing them only hides them.
BallMenuPort* AppWindows::ballMenu(bool create)
{
    if (!ballMenu_ && create && ctx_ && ball_)
        ballMenu_ = std::make_unique<TMain_menu>(*ctx_, *ball_);
    return ballMenu_.get();
}

TrayMenuPort* AppWindows::trayMenu(bool create)
{
    if (!trayMenu_ && create && ctx_ && ball_)
        trayMenu_ = std::make_unique<TControl>(*ctx_, *ball_);
    return trayMenu_.get();
}

LoginDialogPort* AppWindows::loginDialog(bool) { return nullptr; }
QWidget* AppWindows::registerDialog(bool) { return nullptr; }
MessageBoxPort* AppWindows::messageBox(bool) { return nullptr; }
WritingDialogPort* AppWindows::writingDialog(bool) { return nullptr; }
QWidget* AppWindows::profileWindow(bool) { return nullptr; }
void AppWindows::releaseMainWindow() {}
