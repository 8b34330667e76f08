#pragma once

#include "core/Windows.h"

#include <memory>

struct AppContext;
class TMain_menu;
class TControl;
class TLightSource;
class TMessage_Boxs;
class TMessage_Userlogin;
class TMessage_userregister;
class TUserEdit;
class TPWrite;
class Tminform;

// The program's own set of on-demand windows. Each is made with the program's context and the ball
// window, both of which outlive it.
class AppWindows : public Windows {
public:
    AppWindows();
    ~AppWindows() override;

    // Called by the composition root once the context exists, before the ball window is made.
    void setContext(AppContext* ctx) { ctx_ = ctx; }
    void setBallWindow(TMain* ball) override { ball_ = ball; }

    MainWindowPort* mainWindow(bool create = true) override;
    BallMenuPort* ballMenu(bool create = true) override;
    TrayMenuPort* trayMenu(bool create = true) override;
    LoginDialogPort* loginDialog(bool create = true) override;
    QWidget* registerDialog(bool create = true) override;
    MessageBoxPort* messageBox(bool create = true) override;
    WritingDialogPort* writingDialog(bool create = true) override;
    QWidget* profileWindow(bool create = true) override;
    void releaseMainWindow() override;

private:
    TLightSource* lightSource(bool create);
    Tminform* minform();

    AppContext* ctx_ = nullptr;
    TMain* ball_ = nullptr;
    std::unique_ptr<TMain_menu> ballMenu_;
    std::unique_ptr<TControl> trayMenu_;
    std::unique_ptr<TLightSource> main_;
    std::unique_ptr<TMessage_Boxs> box_;
    std::unique_ptr<TMessage_Userlogin> login_;
    std::unique_ptr<TMessage_userregister> register_;
    std::unique_ptr<TUserEdit> profile_;
    std::unique_ptr<TPWrite> writing_;
    std::unique_ptr<Tminform> minform_;
};
