#pragma once

class QWidget;
class MainWindowPort;
class BallMenuPort;
class TrayMenuPort;
class LoginDialogPort;
class MessageBoxPort;
class WritingDialogPort;
class TMain;

// The windows that are created on first use and then only hidden and shown. The ball window and the
// hidden window reach every other window through this, so a test can hand them fakes.
//
// Each accessor returns the window, creating it first when `create` is set; it returns nullptr when the
// window does not exist (not created yet with `create` false, or not part of this build of the program).
class Windows {
public:
    virtual ~Windows() = default;

    // The ball window makes itself known first thing in its construction: the windows made on demand
    // work with it (its send, its records, its timers).
    virtual void setBallWindow(TMain* ball) = 0;

    virtual MainWindowPort* mainWindow(bool create = true) = 0;       // TLightSource
    virtual BallMenuPort* ballMenu(bool create = true) = 0;           // TMain_menu
    virtual TrayMenuPort* trayMenu(bool create = true) = 0;           // TControl
    virtual LoginDialogPort* loginDialog(bool create = true) = 0;     // TMessage_Userlogin
    virtual QWidget* registerDialog(bool create = true) = 0;          // TMessage_userregister
    virtual MessageBoxPort* messageBox(bool create = true) = 0;       // TMessage_Boxs
    virtual WritingDialogPort* writingDialog(bool create = true) = 0; // TPWrite
    virtual QWidget* profileWindow(bool create = true) = 0;           // TUserEdit

    // Frees the main window and the message box (the ball window does this when it closes).
    virtual void releaseMainWindow() = 0;
};
