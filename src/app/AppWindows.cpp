#include "app/AppWindows.h"

#include "account/CodeDialogs.h"
#include "account/TMessage_Userlogin.h"
#include "account/TMessage_userregister.h"
#include "account/TUserEdit.h"
#include "app/Tminform.h"
#include "ball/TControl.h"
#include "ball/TMain.h"
#include "ball/TMain_menu.h"
#include "mainwindow/TLightSource.h"
#include "mainwindow/TMessage_Boxs.h"
#include "messages/TPWrite.h"

#include <QThread>

AppWindows::AppWindows() = default;

// The message box and the account's windows work over the main window, so they go first.
AppWindows::~AppWindows() { releaseMainWindow(); }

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

// The account's windows work over the main window, which is made first when needed.
LoginDialogPort* AppWindows::loginDialog(bool create)
{
    if (!login_ && create)
        if (TLightSource* main = lightSource(true))
            login_ = std::make_unique<TMessage_Userlogin>(*main);
    return login_.get();
}

QWidget* AppWindows::registerDialog(bool create)
{
    if (!register_ && create)
        if (TLightSource* main = lightSource(true))
            register_ = std::make_unique<TMessage_userregister>(*main, *main->codeDialogs);
    return register_.get();
}

QWidget* AppWindows::profileWindow(bool create)
{
    if (!profile_ && create)
        if (TLightSource* main = lightSource(true))
            profile_ = std::make_unique<TUserEdit>(*main);
    return profile_.get();
}

WritingDialogPort* AppWindows::writingDialog(bool create)
{
    if (!writing_ && create)
        if (TLightSource* main = lightSource(true))
            writing_ = std::make_unique<TPWrite>(*ctx_, *main);
    return writing_.get();
}

TLightSource* AppWindows::lightSource(bool create)
{
    if (!main_ && create && ctx_) {
        main_ = std::make_unique<TLightSource>(*ctx_, ball_);
        // The version check and the about box are the shell's dialog over the main window.
        QObject::connect(main_.get(), &TLightSource::versionCheckRequested, main_.get(), [this] {
            if (Tminform* dialog = minform())
                dialog->checkForUpdate();
        });
        QObject::connect(main_.get(), &TLightSource::aboutRequested, main_.get(), [this] {
            if (Tminform* dialog = minform())
                dialog->showAbout();
        });
    }
    return main_.get();
}

MainWindowPort* AppWindows::mainWindow(bool create) { return lightSource(create); }

Tminform* AppWindows::minform()
{
    if (!minform_ && ctx_ && ball_)
        minform_ = std::make_unique<Tminform>(*ctx_, *ball_->update);
    return minform_.get();
}

// The box is made on first use, with the main window it dims when that does not exist yet.
MessageBoxPort* AppWindows::messageBox(bool create)
{
    if (!box_ && create) {
        if (TLightSource* main = lightSource(true))
            box_ = std::make_unique<TMessage_Boxs>(*ctx_, *main);
    }
    return box_.get();
}

namespace {
// Inside an event loop some handler further up the stack may still be using the window: it goes once
// control is back in the loop below (Qt delivers a deferred delete no earlier). After the main loop
// has ended, nothing is on the stack and it goes at once.
template <class W>
void release(std::unique_ptr<W>& window)
{
    if (!window)
        return;
    if (QThread::currentThread()->loopLevel() > 0) {
        window->hide();
        window.release()->deleteLater();
    } else {
        window.reset();
    }
}
}  // namespace

void AppWindows::releaseMainWindow()
{
    release(writing_);
    release(profile_);
    release(register_);
    release(login_);
    release(box_);
    release(main_);
}
