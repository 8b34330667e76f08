#pragma once

#include <QString>

class QImage;
class QWidget;

// The main window (TLightSource) as the ball window and the hidden window use it: every update of its
// pages is a call here, never a look-up of its controls by name.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    virtual QWidget* widget() = 0;

    virtual void closeWindow() = 0;                  // hide it
    virtual void showWindow() = 0;
    virtual void renderBuiltInLightList() = 0;       // source_memo_json on the built-in programme list
    virtual void setAutoStartChecked(bool on) = 0;   // the settings page's set_setsetup box
    virtual void dismissDropDownMenu() = 0;          // hide `menu` when shown and not hovered
    virtual bool loginButtonVisible() const = 0;     // the title bar's userlgoin button
    virtual void userlgoinClick() = 0;               // opens the login dialog when nobody is logged in
    virtual void eyeini() = 0;                       // shows the service's usage figures on the account page
    virtual void MESSAGEThread() = 0;                // reloads the light programme list
    // Switches to the page of left-panel button `source_left` + tag (1 to 7), as a click on it does.
    virtual void source_left1Click(int tag) = 0;
    virtual void show_bg() = 0;                      // dims the window under a dialog
    virtual void close_bg() = 0;                     // removes the dimming and closes the overlay panels
    virtual void menu1Click() = 0;                   // opens help and feedback
    virtual void menu4Click() = 0;                   // shows the user agreement, read-only (the about box's link)
    // The account page's box lines: connected with this serial number, or none when it is empty.
    virtual void showDevice(const QString& serial) = 0;
    // The user's avatar on the account and points pages; a null image shows each picture's default.
    virtual void showAvatar(const QImage& avatar) = 0;
    // The width of the left panel (left_panel), which dialogs centre themselves beside.
    virtual int leftPanelWidth() const = 0;
    // The title bar's offline caption; empty hides it.
    virtual void showOffline(const QString& caption) { (void)caption; }
};
