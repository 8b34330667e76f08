#pragma once

#include "mainwindow/MainWindowPage.h"

class QLabel;
class RectButton;
class SvgPicture;

// Page 5 of the main window, "我的": the account (logged-in and logged-out layouts), the usage figures
// the service keeps and the box. The login, the logout and the profile fill and use its controls.
class AccountPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit AccountPage(PageHost& host);

    // The logged-in layout when `loggedIn`, the logged-out one otherwise.
    void showLayout(bool loggedIn);
    // The service's figures (AppState UseEyeTime, MoistEyeTime, HealthEyeCount) as whole numbers.
    void eyeini();
    // The login's nickname and title, with the title's crown.
    void showAccount(const QString& nickname, const QString& title);

    void my_login_btnClick();   // "退 出": the logout
    void my_accountClick();     // "完善账号信息": the profile, modally
    void my_nologinClick();     // the box picture while no box is connected

    QWidget* my_login_layout = nullptr;
    QLabel* my_user_logo = nullptr;
    QLabel* my_crown = nullptr;
    QLabel* my_user = nullptr;
    QLabel* my_tag = nullptr;
    RectButton* my_login_btn = nullptr;   // "退 出"
    RectButton* my_account = nullptr;     // "完善账号信息"

    QWidget* my_nologin_layout = nullptr;
    QLabel* my_default_logo = nullptr;
    RectButton* my_login = nullptr;       // "登 录"

    QLabel* my_use_eye = nullptr;
    QLabel* my_protect_eye = nullptr;
    QLabel* my_protect_eyetime = nullptr;

    // The box: kept up to date through showDevice, which the ball's box reports call.
    QLabel* my_drive_label = nullptr;
    QLabel* my_drive_id = nullptr;
    SvgPicture* my_nologin = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The box lines: connected with this serial number, or none when it is empty.
    void showDevice(const QString& serial);
};
