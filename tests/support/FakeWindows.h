#pragma once

#include "ball/TControl.h"
#include "ball/TMain_menu.h"
#include "core/Windows.h"

#include <memory>

struct AppContext;

// The on-demand windows a test hands in (none by default: the ball and the hidden window on their own).
// With useRealMenus the two menus are the program's own, made on demand like the program makes them.
class FakeWindows : public Windows {
public:
    void setBallWindow(TMain* b) override { ball = b; }
    MainWindowPort* mainWindow(bool) override { return main; }
    BallMenuPort* ballMenu(bool create) override
    {
        if (!menu && create && menuContext && ball) {
            realMenu = std::make_unique<TMain_menu>(*menuContext, *ball);
            menu = realMenu.get();
        }
        return menu;
    }
    TrayMenuPort* trayMenu(bool create) override
    {
        if (!tray && create && menuContext && ball) {
            realTray = std::make_unique<TControl>(*menuContext, *ball);
            tray = realTray.get();
        }
        return tray;
    }
    LoginDialogPort* loginDialog(bool) override { return login; }
    QWidget* registerDialog(bool) override { return nullptr; }
    MessageBoxPort* messageBox(bool) override { return box; }
    WritingDialogPort* writingDialog(bool) override { return writing; }
    QWidget* profileWindow(bool) override { return nullptr; }
    void releaseMainWindow() override { ++releases; }

    void useRealMenus(AppContext& ctx) { menuContext = &ctx; }
    // Ends the menus, as the end of the program does (a new ball makes new ones).
    void dropMenus()
    {
        menu = nullptr;
        tray = nullptr;
        realMenu.reset();
        realTray.reset();
    }

    MainWindowPort* main = nullptr;
    BallMenuPort* menu = nullptr;
    TrayMenuPort* tray = nullptr;
    LoginDialogPort* login = nullptr;
    MessageBoxPort* box = nullptr;
    WritingDialogPort* writing = nullptr;
    TMain* ball = nullptr;
    int releases = 0;

    AppContext* menuContext = nullptr;
    std::unique_ptr<TMain_menu> realMenu;
    std::unique_ptr<TControl> realTray;
};
