#pragma once

#include <QString>

class QWidget;

// The login dialog (TMessage_Userlogin).
class LoginDialogPort {
public:
    virtual ~LoginDialogPort() = default;
    virtual QWidget* widget() = 0;

    virtual QString mobileText() const = 0;
    virtual QString passwordText() const = 0;
    virtual void setCredentials(const QString& mobile, const QString& password) = 0;
    virtual void Message_Userlogin_btnClick() = 0;   // the login
    // Shows the dialog with `mobile` filled in and the password to type (a remembered one was lost).
    virtual void askForPassword(const QString& mobile) = 0;
    // The mobile number field takes the keyboard (the dialog opened for a new login).
    virtual void focusMobile() = 0;
};
