#pragma once

#include "app/Windows.h"

// No on-demand windows at all: the ball and the hidden window on their own.
class FakeWindows : public Windows {
public:
    void setBallWindow(TMain* b) override { ball = b; }
    MainWindowPort* mainWindow(bool) override { return main; }
    BallMenuPort* ballMenu(bool) override { return menu; }
    TrayMenuPort* trayMenu(bool) override { return tray; }
    LoginDialogPort* loginDialog(bool) override { return login; }
    QWidget* registerDialog(bool) override { return nullptr; }
    MessageBoxPort* messageBox(bool) override { return box; }
    WritingDialogPort* writingDialog(bool) override { return writing; }
    QWidget* profileWindow(bool) override { return nullptr; }
    void releaseMainWindow() override { ++releases; }

    MainWindowPort* main = nullptr;
    BallMenuPort* menu = nullptr;
    TrayMenuPort* tray = nullptr;
    LoginDialogPort* login = nullptr;
    MessageBoxPort* box = nullptr;
    WritingDialogPort* writing = nullptr;
    TMain* ball = nullptr;
    int releases = 0;
};
