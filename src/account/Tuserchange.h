#pragma once

#include "account/AccountDialog.h"

class QLabel;
class QLineEdit;
class CodeButton;
class CodeDialogs;
class RectButton;

// The change of the account's mobile number, opened from the profile: a code for the old number and one
// for the new, then the new number goes into the profile (whose save sends it).
class Tuserchange : public AccountDialog {
    Q_OBJECT
public:
    Tuserchange(PageHost& host, CodeDialogs& codes);

    static constexpr int kWidth = 464;
    static constexpr int kHeight = 286;

    // The opening steps before the dialog is shown modally, with the profile's current number.
    void prepare(const QString& mobile);

    void oldCodeClick();    // message_userregister_vercode_check
    void newCodeClick();    // message_userregister_vercode_checknew
    void confirmClick();    // "确  认"
    void cancelClick();     // "Ｘ" and "取  消"

    QLabel* Message_Userlogin_tellabel = nullptr;
    QLineEdit* Message_Userlogin_pwdedit = nullptr;      // the old number's code
    QLineEdit* Message_Userlogin_telnewedit = nullptr;   // the new number
    QLineEdit* Message_Userlogin_pwdnewedit = nullptr;   // the new number's code
    CodeButton* message_userregister_vercode_check = nullptr;
    CodeButton* message_userregister_vercode_checknew = nullptr;
    RectButton* userchange_btn = nullptr;
    RectButton* userchange_cancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    CodeDialogs& codes_;
};
