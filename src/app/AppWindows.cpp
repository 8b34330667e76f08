#include "app/AppWindows.h"

AppWindows::~AppWindows() = default;

// The main window, its dialogs and the two menus join the program here as they are built; until then
// the ball and the hidden window run without them.
MainWindowPort* AppWindows::mainWindow(bool) { return nullptr; }
BallMenuPort* AppWindows::ballMenu(bool) { return nullptr; }
TrayMenuPort* AppWindows::trayMenu(bool) { return nullptr; }
LoginDialogPort* AppWindows::loginDialog(bool) { return nullptr; }
QWidget* AppWindows::registerDialog(bool) { return nullptr; }
MessageBoxPort* AppWindows::messageBox(bool) { return nullptr; }
WritingDialogPort* AppWindows::writingDialog(bool) { return nullptr; }
QWidget* AppWindows::profileWindow(bool) { return nullptr; }
void AppWindows::releaseMainWindow() {}
