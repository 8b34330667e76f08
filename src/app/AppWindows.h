#pragma once

#include "app/Windows.h"

struct AppContext;

// The program's own set of on-demand windows.
class AppWindows : public Windows {
public:
    AppWindows() = default;

    MainWindowPort* mainWindow(bool create = true) override;
    BallMenuPort* ballMenu(bool create = true) override;
    TrayMenuPort* trayMenu(bool create = true) override;
    LoginDialogPort* loginDialog(bool create = true) override;
    QWidget* registerDialog(bool create = true) override;
    MessageBoxPort* messageBox(bool create = true) override;
    WritingDialogPort* writingDialog(bool create = true) override;
    QWidget* profileWindow(bool create = true) override;
    void releaseMainWindow() override;
};
