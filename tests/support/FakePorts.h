/*
 * Declares fakes that stand behind the port interfaces and let a test see what was asked of them.
 * Many calls are written to a string list as the method name with its arguments, while others
 * change real widgets, fill plain fields or raise counters. The window fakes create their widget
 * on construction and own it; the dialog fakes have no widget at all. A test sets the public
 * fields first to steer the answers, then reads the lists, counters and widgets.
 */
#pragma once

// Recording stand-ins for the windows that the ball and the hidden window call into.

#include "core/BallMenuPort.h"
#include "core/LoginDialogPort.h"
#include "core/MainWindowPort.h"
#include "core/MessageBoxPort.h"
#include "core/TrayMenuPort.h"
#include "core/WritingDialogPort.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

// A bare window with named child widgets, for ports whose elements are reached by name.
QWidget* makeNamedWindow(const QString& name, const QStringList& children);

class FakeMainWindow : public MainWindowPort {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;
    QWidget* widget() override { return window; }
    // Both logs the call and really hides the widget, so a test can check the order in the list or
    // the window's state.
    void closeWindow() override { calls << "closeWindow"; window->hide(); }
    void showWindow() override { calls << "showWindow"; window->show(); }
    void renderBuiltInLightList() override { calls << "renderBuiltInLightList"; }
    // The bool is written as a number: true gives "setAutoStartChecked(1)", false
    // "setAutoStartChecked(0)".
    void setAutoStartChecked(bool on) override { calls << QStringLiteral("setAutoStartChecked(%1)").arg(on); }
    void dismissDropDownMenu() override { calls << "dismissDropDownMenu"; }
    bool loginButtonVisible() const override { return loginVisible; }
    void userlgoinClick() override { calls << "userlgoinClick"; }
    void eyeini() override { calls << "eyeini"; }
    void MESSAGEThread() override { calls << "MESSAGEThread"; }
    void source_left1Click(int tag) override { calls << QStringLiteral("source_left1Click(%1)").arg(tag); }
    void show_bg() override { calls << "show_bg"; }
    void close_bg() override { calls << "close_bg"; }
    void menu1Click() override { calls << "menu1Click"; }
    void menu4Click() override { calls << "menu4Click"; }
    // The account page's box lines, as the real page shows them (kept out of `calls`).
    void showDevice(const QString& serial) override;
    // Keeps the last image and counts the calls, without an entry in the list; a null image is
    // counted as well.
    void showAvatar(const QImage& a) override { avatar = a; ++avatarsShown; }
    int leftPanelWidth() const override;

    // Owned by this object and deleted in the destructor, so it must not be deleted elsewhere.
    QWidget* window;
    QImage avatar;
    int avatarsShown = 0;
    QStringList calls;
    bool loginVisible = false;
};

class FakeBallMenu : public BallMenuPort {
public:
    FakeBallMenu();
    ~FakeBallMenu() override;
    QWidget* widget() override { return window; }
    void ini_Button(bool connected) override { calls << QStringLiteral("ini_Button(%1)").arg(connected); }
    void Rectangle1Click(int tag) override { calls << QStringLiteral("Rectangle1Click(%1)").arg(tag); }
    // Logs whether there was an image, not which one: a null image gives "showAvatar(0)".
    void showAvatar(const QImage& avatar) override { calls << QStringLiteral("showAvatar(%1)").arg(!avatar.isNull()); }
    void showOptions(const BallOptions&) override { calls << "showOptions"; }
    QStringList optionLines() const override { return options; }
    // Just the number of entries is logged, so three modes give "setModeEntries(3)".
    void setModeEntries(const QList<MenuMode>& modes) override { calls << QStringLiteral("setModeEntries(%1)").arg(modes.size()); }
    void Glyph8_Click() override { calls << "Glyph8_Click"; }
    void Glyph9_Click() override { calls << "Glyph9_Click"; }
    void Glyph10_Click() override { calls << "Glyph10_Click"; }
    void menu_btn1Click() override { calls << "menu_btn1Click"; }
    void menu_btn3Click() override { calls << "menu_btn3Click"; }
    void menu_btn4Click() override { calls << "menu_btn4Click"; }
    void hideMenuLayout() override;
    bool menuLayoutVisible() const override { return part("Menu_Layout")->isVisible(); }
    // Stays 34, the height makeNamedWindow() gives each child, unless a test resizes the part.
    int menuLayoutHeight() const override { return part("Menu_Layout")->height(); }
    void setMenuLayoutShown(bool shown) override { part("Menu_Layout")->setVisible(shown); }
    void showPanelOnTiles() override;
    void hideExitChoices() override { part("Exit_BG")->hide(); }
    void setLoginBadgeShown(bool shown) override;
    // isHidden() reads the part's own state, so a list set to show counts as shown even while the
    // menu window is hidden. menuLayoutVisible() differs: it needs the window shown too.
    bool modeListShown() const override { return !part("Model_Show")->isHidden(); }
    int modeListHeight() const override { return part("Model_Show")->height(); }
    void setModeListShown(bool shown) override { part("Model_Show")->setVisible(shown); }
    // No mode is on offer, whatever number is asked for, and chooseMode() leaves no trace.
    bool offersMode(int) const override { return false; }
    void chooseMode(int) override {}
    void showPoints(const QString&) override {}

    // The stand-ins of the menu's parts, which the tests look at by their names.
    QWidget* part(const char* name) const;

    QWidget* window;
    QStringList calls;
    // What optionLines() returns; showOptions() does not change it, so a test that needs other
    // lines sets them here.
    QStringList options{"17", "18", "18", "0"};
    // A missing title is logged as "-", so nickname "Ann", no title and points "12" give
    // "showAccount(Ann,-,12)". All three texts go in with one arg() call, so a "%2" inside a
    // nickname is not taken for a placeholder. The pixmap is ignored.
    void showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points, const QPixmap&) override
    {
        calls << QStringLiteral("showAccount(%1,%2,%3)").arg(nickname, title.value_or(QStringLiteral("-")), points);
    }
};

class FakeTrayMenu : public TrayMenuPort {
public:
    FakeTrayMenu();
    ~FakeTrayMenu() override;
    QWidget* widget() override { return window; }
    // The point (5, 7) is logged as "popupAt(5,7)"; the window is neither moved nor shown.
    void popupAt(QPoint pointer) override { calls << QStringLiteral("popupAt(%1,%2)").arg(pointer.x()).arg(pointer.y()); }
    void showAvatar(const QImage& avatar) override { calls << QStringLiteral("showAvatar(%1)").arg(!avatar.isNull()); }
    void showOptions(const BallOptions&) override { calls << "showOptions"; }
    void showPoints(const QString&) override {}
    QWidget* window;
    QStringList calls;
    void showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points, const QPixmap&) override
    {
        calls << QStringLiteral("showAccount(%1,%2,%3)").arg(nickname, title.value_or(QStringLiteral("-")), points);
    }
};

class FakeLoginDialog : public LoginDialogPort {
public:
    // There is no window behind this fake, so code that asks for the widget gets null.
    QWidget* widget() override { return nullptr; }
    QString mobileText() const override { return mobile; }
    QString passwordText() const override { return password; }
    void setCredentials(const QString& m, const QString& p) override { mobile = m; password = p; }
    void Message_Userlogin_btnClick() override { ++logins; }
    // Replaces the number but leaves the password as it was, unlike setCredentials(), which sets
    // both.
    void askForPassword(const QString& m) override { mobile = m; ++asked; }
    QString mobile, password;
    int logins = 0;
    int asked = 0;
    void focusMobile() override { ++focused; }
    int focused = 0;
};

class FakeWritingDialog : public WritingDialogPort {
public:
    QWidget* widget() override { return nullptr; }
    // Returns at once after counting, so the caller carries on without waiting for a user.
    void execFirstLayout() override { ++shown; }
    int shown = 0;
};

class FakeMessageBox : public MessageBoxPort {
public:
    // The mode goes in first as its number and the text last, so a "%1" within the text stays as
    // it is. A mode of value 1 with the text "hi" gives "1:hi".
    void showMessage(BoxMode mode, const QString& text) override { shown << QStringLiteral("%1:%2").arg(int(mode)).arg(text); }
    QStringList shown;
};
