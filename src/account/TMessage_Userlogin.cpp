/*
 * Builds the login dialog and routes its clicks and Enter keys. The two edits hold the
 * credentials: setCredentials fills them, and Message_Userlogin_btnClick reads them back through
 * mobileText and passwordText and passes them to AccountLogin. The register link and the close
 * button both close the dialog, but only the close button calls close_bg.
 */
#include "account/TMessage_Userlogin.h"

#include "account/AccountLogin.h"
#include "account/Tuserforget.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "widgets/PasswordEdit.h"
#include "widgets/RectButton.h"

#include <QLineEdit>
#include <QToolButton>

TMessage_Userlogin::TMessage_Userlogin(PageHost& host)
    : AccountDialog(host, QStringLiteral("TMessage_Userlogin"), QStringLiteral("登 录"), QSize(kWidth, kHeight))
{
    caption(QStringLiteral("Message_Userlogin_label1"), QStringLiteral("手机号码："), QRect(32, 72, 256, 24));
    Message_Userlogin_teledit = lineEdit(QStringLiteral("Message_Userlogin_teledit"), QStringLiteral("请填写11位手机号码"),
                                         11, QRect(32, 100, 256, 38));
    setNumberFilter(Message_Userlogin_teledit, true);

    caption(QStringLiteral("Message_Userlogin_label2"), QStringLiteral("登录密码："), QRect(32, 152, 256, 24));
    Message_Userlogin_pwdedit = new PasswordEdit(this, QStringLiteral("Message_Userlogin_pwdedit"));
    Message_Userlogin_pwdedit->setPlaceholderText(QStringLiteral("请输入密码"));
    Message_Userlogin_pwdedit->setGeometry(32, 180, 256, 38);
    styleEdit(Message_Userlogin_pwdedit);

    Message_Userlogin_btn = new RectButton(this, QStringLiteral("Message_Userlogin_btn"), QStringLiteral("登 录"),
                                           QRect(32, 252, 256, 42), RectButton::Look::Filled, 16);
    // The two links leave 26 at each side of the 320 wide window: the first spans 26 to 158, the
    // second 162 to 294.
    Message_Userlogin_register = link(QStringLiteral("Message_Userlogin_register"), QStringLiteral("没有账户？立即注册"),
                                      QRect(26, 322, 132, 26));
    Message_Userlogin_forget = link(QStringLiteral("Message_Userlogin_forget"), QStringLiteral("忘记密码？立即找回"),
                                    QRect(162, 322, 132, 26));

    connect(Message_Userlogin_btn, &QAbstractButton::clicked, this, &TMessage_Userlogin::Message_Userlogin_btnClick);
    connect(Message_Userlogin_teledit, &QLineEdit::returnPressed, this, &TMessage_Userlogin::Message_Userlogin_teleditKeyUp);
    // Enter in the password field takes the same path as the button, while Enter in the mobile
    // field first checks for a password.
    connect(Message_Userlogin_pwdedit, &QLineEdit::returnPressed, this, &TMessage_Userlogin::Message_Userlogin_btnClick);
    connect(Message_Userlogin_register, &QAbstractButton::clicked, this, &TMessage_Userlogin::registerLinkClick);
    connect(Message_Userlogin_forget, &QAbstractButton::clicked, this, &TMessage_Userlogin::forgetLinkClick);
    connect(closeButton(), &QAbstractButton::clicked, this, &TMessage_Userlogin::closeClick);
}

QString TMessage_Userlogin::mobileText() const { return Message_Userlogin_teledit->text(); }
QString TMessage_Userlogin::passwordText() const { return Message_Userlogin_pwdedit->text(); }

void TMessage_Userlogin::setCredentials(const QString& mobile, const QString& password)
{
    Message_Userlogin_teledit->setText(mobile);
    Message_Userlogin_pwdedit->setText(password);
}

void TMessage_Userlogin::Message_Userlogin_btnClick()
{
    guarded("TMessage_Userlogin.Message_Userlogin_btnClick",
            [&] { AccountLogin(host_).login(mobileText(), passwordText()); });
}

void TMessage_Userlogin::focusMobile() { Message_Userlogin_teledit->setFocus(); }

void TMessage_Userlogin::askForPassword(const QString& mobile)
{
    guarded("TMessage_Userlogin.askForPassword", [&] {
        // Once a user is logged in the request is ignored, so the fields keep their credentials.
        if (!st_.UserId.isEmpty())
            return;
        // The empty password overwrites whatever the field held, so it must be typed again; hence
        // the focus goes there at the end rather than to the mobile field.
        setCredentials(mobile, QString());
        host_.show_bg();
        show();
        raise();
        activateWindow();
        Message_Userlogin_pwdedit->setFocus();
    });
}

void TMessage_Userlogin::Message_Userlogin_teleditKeyUp()
{
    guarded("TMessage_Userlogin.Message_Userlogin_teleditKeyUp", [&] {
        // Whether the password is right or the number complete is left to the login; here a filled
        // field is enough to try.
        if (!Message_Userlogin_pwdedit->text().isEmpty())
            Message_Userlogin_btnClick();
        else
            Message_Userlogin_pwdedit->setFocus();
    });
}

void TMessage_Userlogin::registerLinkClick()
{
    guarded("TMessage_Userlogin.registerLinkClick", [&] {
        // registerDialog may return null; this dialog is closed either way. close_bg is not called
        // here, as the registration dialog does so when its own close button is used.
        if (QWidget* registration = ctx_.windows.registerDialog(true)) {
            registration->show();
            registration->raise();
            registration->activateWindow();
        }
        close();
    });
}

void TMessage_Userlogin::forgetLinkClick()
{
    guarded("TMessage_Userlogin.forgetLinkClick", [&] {
        // Recovery opens only with no user logged in; this dialog is not closed here.
        if (st_.UserId.isEmpty())
            host_.openRecovery(Tuserforget::kFromLogin);
    });
}

void TMessage_Userlogin::closeClick()
{
    guarded("TMessage_Userlogin.closeClick", [&] {
        host_.close_bg();
        close();
    });
}
