#pragma once

// Recording stand-ins for the windows that the ball and the hidden window call into.

#include "ball/BallMenuPort.h"
#include "ball/TrayMenuPort.h"
#include "mainwindow/LoginDialogPort.h"
#include "mainwindow/MainWindowPort.h"
#include "mainwindow/MessageBoxPort.h"
#include "messages/WritingDialogPort.h"

#include <QStringList>
#include <QWidget>

// A bare window with named child widgets, for ports whose elements are reached by name.
QWidget* makeNamedWindow(const QString& name, const QStringList& children);

class FakeMainWindow : public MainWindowPort {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;
    QWidget* widget() override { return window; }
    void closeWindow() override { calls << "closeWindow"; window->hide(); }
    void showWindow() override { calls << "showWindow"; window->show(); }
    void renderBuiltInLightList() override { calls << "renderBuiltInLightList"; }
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

    QWidget* window;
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
    void setMenuPictures(const QList<QPixmap>& pictures) override { pictureCount = int(pictures.size()); }

    QWidget* window;
    QStringList calls;
    int pictureCount = 0;
};

class FakeTrayMenu : public TrayMenuPort {
public:
    FakeTrayMenu();
    ~FakeTrayMenu() override;
    QWidget* widget() override { return window; }
    QWidget* window;
};

class FakeLoginDialog : public LoginDialogPort {
public:
    QWidget* widget() override { return nullptr; }
    QString mobileText() const override { return mobile; }
    QString passwordText() const override { return password; }
    void setCredentials(const QString& m, const QString& p) override { mobile = m; password = p; }
    void Message_Userlogin_btnClick() override { ++logins; }
    QString mobile, password;
    int logins = 0;
};

class FakeWritingDialog : public WritingDialogPort {
public:
    QWidget* widget() override { return nullptr; }
    void execFirstLayout() override { ++shown; }
    int shown = 0;
};

class FakeMessageBox : public MessageBoxPort {
public:
    void showMessage(int mode, const QString& text) override { shown << QStringLiteral("%1:%2").arg(mode).arg(text); }
    QStringList shown;
};
