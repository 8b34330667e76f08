#pragma once

#include "account/AccountDialog.h"
#include "core/LoginDialogPort.h"

class QLineEdit;
class QToolButton;
class PasswordEdit;
class RectButton;

// The login dialog: the mobile number and the password, the button, and the links to registration and
// to password recovery. Made at start and then only hidden and shown; its fields are what the settings
// record remembers.
class TMessage_Userlogin : public AccountDialog, public LoginDialogPort {
    Q_OBJECT
public:
    explicit TMessage_Userlogin(PageHost& host);

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 397;

    // LoginDialogPort
    QWidget* widget() override { return this; }
    QString mobileText() const override;
    QString passwordText() const override;
    void setCredentials(const QString& mobile, const QString& password) override;
    // The login with the fields as they stand (the button, Enter, the automatic login and every refresh
    // of the account run it).
    void Message_Userlogin_btnClick() override;
    void askForPassword(const QString& mobile) override;
    void focusMobile() override;

    void Message_Userlogin_teleditKeyUp();    // Enter in the mobile field
    void registerLinkClick();                 // "没有账户？立即注册"
    void forgetLinkClick();                   // "忘记密码？立即找回"
    void closeClick();                        // "Ｘ"

    QLineEdit* Message_Userlogin_teledit = nullptr;
    PasswordEdit* Message_Userlogin_pwdedit = nullptr;
    RectButton* Message_Userlogin_btn = nullptr;
    QToolButton* Message_Userlogin_register = nullptr;
    QToolButton* Message_Userlogin_forget = nullptr;
};
