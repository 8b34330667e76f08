#pragma once

#include "account/AccountDialog.h"

class QCheckBox;
class QLineEdit;
class QToolButton;
class CodeButton;
class CodeDialogs;
class PasswordEdit;
class RectButton;

// Registration of a new account: the number, the text message code, a password and the agreement.
// Made at start and then only hidden and shown.
class TMessage_userregister : public AccountDialog {
    Q_OBJECT
public:
    TMessage_userregister(PageHost& host, CodeDialogs& codes);

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 397;

    void codeButtonClick();      // message_userregister_vercode_check
    void registerClick();        // "注 册"
    void agreementLinkClick();   // "认真阅读协议，同意请打勾"
    void loginLinkClick();       // "已有账户？立即登录"
    void closeClick();           // "Ｘ"

    QLineEdit* message_userregister_teledit = nullptr;
    QLineEdit* message_userregister_vercodeedit = nullptr;
    PasswordEdit* message_userregister_pwdedit = nullptr;
    CodeButton* message_userregister_vercode_check = nullptr;
    QCheckBox* Message_userregister_checkbox = nullptr;
    QToolButton* message_userregister_agreement = nullptr;
    RectButton* message_userregister_btn = nullptr;
    QToolButton* message_userregister_login = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    CodeDialogs& codes_;
};
