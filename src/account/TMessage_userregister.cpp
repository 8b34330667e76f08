/*
 * Registers a new account in two steps that share one stored code. codeButtonClick has CodeDialogs
 * request a code for the typed number, and the code is kept in one_checkcode together with that
 * number. registerClick then sends number and password only if the agreement is ticked, the code
 * and number match the stored pair and the password is not empty. CodeDialogs runs the button's
 * countdown, for which it must know the button through setButtons and the target through
 * SmsCountdownTarget.
 */
#include "account/TMessage_userregister.h"

#include "account/CodeDialogs.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/LoginDialogPort.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "widgets/CodeButton.h"
#include "widgets/PasswordEdit.h"
#include "widgets/RectButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

TMessage_userregister::TMessage_userregister(PageHost& host, CodeDialogs& codes)
    : AccountDialog(host, QStringLiteral("TMessage_userregister"), QStringLiteral("注 册"), QSize(kWidth, kHeight)),
      codes_(codes)
{
    // The captions end at x 100 (24 + 76), where the fields begin. The code field ends at 212 and
    // its button spans 216 to 296, the right edge of the other fields.
    caption(QStringLiteral("message_userregister_label1"), QStringLiteral("手机号码："), QRect(24, 72, 76, 38));
    caption(QStringLiteral("message_userregister_label2"), QStringLiteral("验 证 码："), QRect(24, 124, 76, 38));
    caption(QStringLiteral("message_userregister_label3"), QStringLiteral("设置密码："), QRect(24, 176, 76, 38));
    message_userregister_teledit = lineEdit(QStringLiteral("message_userregister_teledit"), QStringLiteral("请填写11位手机号码"),
                                            11, QRect(100, 72, 196, 38));
    message_userregister_vercodeedit = lineEdit(QStringLiteral("message_userregister_vercodeedit"),
                                                QStringLiteral("请输入验证码"), 6, QRect(100, 124, 112, 38));
    for (QLineEdit* e : {message_userregister_teledit, message_userregister_vercodeedit})
        setNumberFilter(e, true);
    message_userregister_vercode_check = new CodeButton(this, QStringLiteral("message_userregister_vercode_check"),
                                                        QRect(216, 124, 80, 38));
    // Without this the timer finds no button under Registration, and the count would stay at its
    // first figure.
    codes_.setButtons(CodeDialogs::Registration, {message_userregister_vercode_check});
    message_userregister_pwdedit = new PasswordEdit(this, QStringLiteral("message_userregister_pwdedit"));
    message_userregister_pwdedit->setPlaceholderText(QStringLiteral("请设置密码"));
    message_userregister_pwdedit->setGeometry(100, 176, 196, 38);
    styleEdit(message_userregister_pwdedit);

    // The box has no text of its own: the agreement link beside it serves as caption, so a click
    // on the words opens the agreement and does not tick the box.
    Message_userregister_checkbox = new QCheckBox(this);
    Message_userregister_checkbox->setObjectName(QStringLiteral("Message_userregister_checkbox"));
    Message_userregister_checkbox->setGeometry(26, 232, 22, 26);
    Message_userregister_checkbox->setStyleSheet(QStringLiteral(
        "QCheckBox { background: transparent; }"
        "QCheckBox::indicator { width: 18px; height: 18px; }"
        "QCheckBox::indicator:unchecked { image: url(:/mainwindow/checkOff.svg); }"
        "QCheckBox::indicator:checked { image: url(:/mainwindow/checkOn.svg); }"));
    message_userregister_agreement = link(QStringLiteral("message_userregister_agreement"),
                                          QStringLiteral("认真阅读协议，同意请打勾"), QRect(48, 232, 180, 26));
    message_userregister_btn = new RectButton(this, QStringLiteral("message_userregister_btn"), QStringLiteral("注 册"),
                                              QRect(24, 276, 272, 42), RectButton::Look::Filled, 16);
    message_userregister_login = link(QStringLiteral("message_userregister_login"), QStringLiteral("已有账户？立即登录"),
                                      QRect(94, 336, 132, 26));

    connect(message_userregister_vercode_check, &QAbstractButton::clicked, this, &TMessage_userregister::codeButtonClick);
    connect(message_userregister_btn, &QAbstractButton::clicked, this, &TMessage_userregister::registerClick);
    connect(message_userregister_agreement, &QAbstractButton::clicked, this, &TMessage_userregister::agreementLinkClick);
    connect(message_userregister_login, &QAbstractButton::clicked, this, &TMessage_userregister::loginLinkClick);
    connect(closeButton(), &QAbstractButton::clicked, this, &TMessage_userregister::closeClick);
}

// A countdown another dialog took over left this button grey with seconds that no longer run down; it
// is free again when the registration is shown.
void TMessage_userregister::showEvent(QShowEvent* e)
{
    // While Registration is still the target the timer goes on even with the dialog hidden, so a
    // counting button is left alone and reopening does not cut the wait short.
    if (st_.SmsCountdownTarget != CodeDialogs::Registration && !message_userregister_vercode_check->idle())
        message_userregister_vercode_check->setIdle();
    AccountDialog::showEvent(e);
}

void TMessage_userregister::codeButtonClick()
{
    guarded("TMessage_userregister.codeButtonClick", [&] {
        // A click during the countdown ends here, before the service is asked.
        if (!message_userregister_vercode_check->idle())
            return;
        const QString mobile = message_userregister_teledit->text();
        if (mobile.size() != 11) {
            codes_.showMessage(QStringLiteral("手机号码有误，请重新输入！"));
            return;
        }
        // Kind 1 is for numbers without an account. Only a Code reply starts the wait; after any
        // other reply the button stays free for another try.
        if (codes_.requestCode(mobile, 1, codes_.one_checkcode, QStringLiteral("该号码已注册，请到登录页面登录。"))
            == codes::Reply::Code) {
            // Set before the start, because each tick looks up its buttons by this target; taking
            // it over also halts a countdown in another dialog.
            st_.SmsCountdownTarget = CodeDialogs::Registration;
            codes_.startCountdown(message_userregister_vercode_check, CodeDialogs::kSeconds);
        }
    });
}

void TMessage_userregister::registerClick()
{
    guarded("TMessage_userregister.registerClick", [&] {
        if (!Message_userregister_checkbox->isChecked()) {
            codes_.showMessage(QStringLiteral("请认真阅读协议，同意请打勾！"));
            return;
        }
        const QString mobile = message_userregister_teledit->text();
        // The number is read afresh, so a code sent to one number fails once the field holds
        // another. Before any request the stored code is empty, and accepts refuses an empty
        // entry.
        if (!codes_.one_checkcode.accepts(message_userregister_vercodeedit->text(), mobile)) {
            codes_.showMessage(QStringLiteral("请输入正确的验证码！"));
            return;
        }
        const QString password = message_userregister_pwdedit->text();
        if (password.isEmpty()) {
            codes_.showMessage(QStringLiteral("密码不能为空！"));
            return;
        }
        // With no service the reply is empty, which ends in the same message as an unexpected
        // answer.
        const QString reply = ctx_.service ? ctx_.service->idhttp_get(RequestText(QStringLiteral("user/register"))
                                                                          .add(QStringLiteral("mobile"), mobile)
                                                                          .add(QStringLiteral("password"), password)
                                                                          .trailingSlash())
                                           : QString();
        // In the Undim mode the box's OK undims the main window, which hides this dialog too.
        if (reply == QLatin1String("ok"))
            codes_.showMessage(QStringLiteral("注册成功！"), BoxMode::Undim);
        else if (reply == QLatin1String("error"))
            codes_.showMessage(QStringLiteral("该号码已注册，请到登录页面登录。"), BoxMode::Undim);
        else
            codes_.showMessage(QStringLiteral("未知原因错误，请检查网络！"), BoxMode::Undim);
    });
}

void TMessage_userregister::agreementLinkClick()
{
    guarded("TMessage_userregister.agreementLinkClick", [&] {
        host_.close_bg();
        hide();
        host_.openAgreementFromRegistration();
    });
}

void TMessage_userregister::loginLinkClick()
{
    guarded("TMessage_userregister.loginLinkClick", [&] {
        // Hiding leaves the typed text and a running countdown in place. close_bg is not called,
        // since the login dialog takes over and calls it from its own close button.
        hide();
        // Either the port or its widget may be null; then no dialog is shown in place of this one.
        if (LoginDialogPort* login = ctx_.windows.loginDialog(true); login && login->widget()) {
            login->widget()->show();
            login->widget()->raise();
            login->widget()->activateWindow();
        }
    });
}

void TMessage_userregister::closeClick()
{
    guarded("TMessage_userregister.closeClick", [&] {
        host_.close_bg();
        close();
    });
}
