#pragma once

#include "account/AccountDialog.h"

class QLabel;
class CodeButton;
class CodeDialogs;
class PasswordEdit;
class RectButton;

// Password recovery, also the password change of the profile: step 0 proves the number with a text
// message code, step 1 sets the new password. Its tag says who opened it.
class Tuserforget : public AccountDialog {
    Q_OBJECT
public:
    Tuserforget(PageHost& host, CodeDialogs& codes);

    static constexpr int kWidth = 464;
    static constexpr int kHeight = 290;
    static constexpr int kFromLogin = 1;
    static constexpr int kFromProfile = 2;

    int from() const { return from_; }
    int step() const { return step_; }

    // The opening steps before the dialog is shown modally (tag kFromLogin or kFromProfile).
    void prepare(int from);

    void codeButtonClick();   // "获取验证码"
    void mainButtonClick();   // "下一步" / "确 定"
    void cancelClick();       // "Ｘ" and "取  消"

    QLabel* userforget_label1 = nullptr;
    QLabel* userforget_label2 = nullptr;
    PasswordEdit* Message_Userlogin_teledit = nullptr;   // the mobile, then the new password
    PasswordEdit* Message_Userlogin_pwdedit = nullptr;   // the code, then the new password again
    CodeButton* userforget_vercode_check = nullptr;
    RectButton* userforget_btn = nullptr;
    RectButton* userforget_cancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showStep0(int mobileWidth);
    void showStep1();

    CodeDialogs& codes_;
    int from_ = kFromLogin;   // the dialog's tag
    int step_ = 0;            // the main button's tag
};
