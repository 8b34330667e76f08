/*
 * Resets a password in two steps using the same pair of fields, with step_ deciding what the
 * fields mean and what the main button does. Step 0 checks a mobile number and its code, then
 * keeps the number in st_.RecoveryMobile; step 1 sends that stored number with the new password,
 * since the number's field has been reused by then. showStep0 and showStep1 switch the shared
 * widgets between the two uses. from_, set by prepare before the dialog is shown, decides whether
 * a successful change is also copied into the profile and login windows.
 */
#include "account/Tuserforget.h"

#include "account/CodeDialogs.h"
#include "account/TUserEdit.h"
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

#include <QLabel>
#include <QToolButton>

namespace {
constexpr int kFieldX = 140;
constexpr int kRow1 = 76;
constexpr int kRow2 = 130;
constexpr int kFieldWidth = 256;
constexpr int kFieldHeight = 38;
}

Tuserforget::Tuserforget(PageHost& host, CodeDialogs& codes)
    : AccountDialog(host, QStringLiteral("Tuserforget"), QStringLiteral("确认手机密码"), QSize(kWidth, kHeight)),
      codes_(codes)
{
    setWindowModality(Qt::ApplicationModal);
    userforget_label1 = caption(QStringLiteral("userforget_label1"), QString(), QRect(40, kRow1, 100, kFieldHeight));
    userforget_label2 = caption(QStringLiteral("userforget_label2"), QString(), QRect(40, kRow2, 100, kFieldHeight));
    Message_Userlogin_teledit = new PasswordEdit(this, QStringLiteral("Message_Userlogin_teledit"));
    Message_Userlogin_pwdedit = new PasswordEdit(this, QStringLiteral("Message_Userlogin_pwdedit"));
    Message_Userlogin_teledit->setGeometry(kFieldX, kRow1, 176, kFieldHeight);
    Message_Userlogin_pwdedit->setGeometry(kFieldX, kRow2, kFieldWidth, kFieldHeight);
    for (PasswordEdit* e : {Message_Userlogin_teledit, Message_Userlogin_pwdedit})
        styleEdit(e);
    userforget_vercode_check = new CodeButton(this, QStringLiteral("userforget_vercode_check"),
                                              QRect(kFieldX + 184, kRow1, 88, kFieldHeight));
    codes_.setButtons(CodeDialogs::Recovery, {userforget_vercode_check});

    userforget_btn = new RectButton(this, QStringLiteral("userforget_btn"), QStringLiteral("下一步"), QRect(116, 212, 106, 40));
    userforget_cancel = new RectButton(this, QStringLiteral("userforget_cancel"), QStringLiteral("取  消"),
                                       QRect(242, 212, 106, 40), RectButton::Look::Outlined);

    connect(userforget_vercode_check, &QAbstractButton::clicked, this, &Tuserforget::codeButtonClick);
    connect(userforget_btn, &QAbstractButton::clicked, this, &Tuserforget::mainButtonClick);
    connect(userforget_cancel, &QAbstractButton::clicked, this, &Tuserforget::cancelClick);
    connect(closeButton(), &QAbstractButton::clicked, this, &Tuserforget::cancelClick);
    // The two labels were made without text; this gives them and the fields their first captions
    // and limits.
    showStep0(176);
}

void Tuserforget::prepare(int from)
{
    // Only prepare sets the tag, and the return to step 0 does not touch it, so it still holds
    // when the password is finally changed.
    from_ = from;
    showStep0(from == kFromLogin ? 177 : 176);
}

void Tuserforget::showEvent(QShowEvent* e)
{
    guarded("Tuserforget.FormShow", [&] {
        host_.show_bg();
        // Starts over at every showing, so a dialog closed during step 1 does not reopen asking
        // for a password with no number confirmed.
        showStep0(176);
        st_.SmsCountdownTarget = CodeDialogs::Recovery;
    });
    AccountDialog::showEvent(e);
}

// Confirming the number: the code button beside it, both fields plain and taking numbers only.
void Tuserforget::showStep0(int mobileWidth)
{
    step_ = 0;
    // Emptied before the mask comes off below, so a password typed in step 1 is gone by the time
    // the fields turn readable.
    Message_Userlogin_teledit->clear();
    Message_Userlogin_pwdedit->clear();
    // codeButtonClick ignores a button that is not idle, so without this a countdown left from
    // before would block a new request.
    userforget_vercode_check->setIdle();
    userforget_vercode_check->show();
    Message_Userlogin_teledit->resize(mobileWidth, kFieldHeight);
    Message_Userlogin_teledit->setMaxLength(11);
    Message_Userlogin_pwdedit->setMaxLength(6);
    for (PasswordEdit* e : {Message_Userlogin_teledit, Message_Userlogin_pwdedit}) {
        e->setMasked(false);
        setNumberFilter(e, true);
    }
    userforget_label1->setText(QStringLiteral("手机号码："));
    userforget_label2->setText(QStringLiteral("验 证 码："));
    Message_Userlogin_teledit->setPlaceholderText(QStringLiteral("请填写11位手机号码"));
    Message_Userlogin_pwdedit->setPlaceholderText(QStringLiteral("请设置验证码"));
    titleLabel()->setText(QStringLiteral("确认手机密码"));
    userforget_btn->setCaption(QStringLiteral("下一步"));
}

// The new password, twice: any character, masked, shown only while the eye is held.
void Tuserforget::showStep1()
{
    step_ = 1;
    Message_Userlogin_teledit->clear();
    Message_Userlogin_pwdedit->clear();
    // The button has to go before the field widens: at 256 the field reaches from 140 to 396, over
    // the button's place, which starts at 324.
    userforget_vercode_check->hide();
    Message_Userlogin_teledit->resize(kFieldWidth, kFieldHeight);
    for (PasswordEdit* e : {Message_Userlogin_teledit, Message_Userlogin_pwdedit}) {
        setNumberFilter(e, false);
        // 32767 is the usual limit of a Qt line edit. Step 0's limits of 11 and 6 must be lifted,
        // or a password longer than 6 could never be repeated in the second field.
        e->setMaxLength(32767);
        e->setMasked(true);
    }
    userforget_label1->setText(QStringLiteral("新密码："));
    userforget_label2->setText(QStringLiteral("确认新密码："));
    Message_Userlogin_teledit->setPlaceholderText(QStringLiteral("请输入登录密码"));
    Message_Userlogin_pwdedit->setPlaceholderText(QStringLiteral("请输入新的登录密码"));
    userforget_btn->setCaption(QStringLiteral("确 定"));
    Message_Userlogin_teledit->setFocus();
}

void Tuserforget::codeButtonClick()
{
    guarded("Tuserforget.codeButtonClick", [&] {
        // Unlike the buttons in Tuserchange, this one does nothing while it is counting.
        if (!userforget_vercode_check->idle())
            return;
        const QString mobile = Message_Userlogin_teledit->text().trimmed();
        if (mobile.isEmpty()) {
            codes_.showMessage(QStringLiteral("请输入手机号！"));
            return;
        }
        if (mobile.size() != 11) {
            codes_.showMessage(QStringLiteral("手机号码输入有误，请重新输入！"));
            return;
        }
        // The button is tested for idle once more after the request, so that a countdown already
        // running by then is not started afresh.
        if (codes_.requestCode(mobile, 2, codes_.one_checkcode, QStringLiteral("手机已注册，请联系客服！")) == codes::Reply::Code
            && userforget_vercode_check->idle()) {
            st_.SmsCountdownTarget = CodeDialogs::Recovery;
            codes_.startCountdown(userforget_vercode_check, CodeDialogs::kSeconds);
        }
    });
}

void Tuserforget::mainButtonClick()
{
    guarded("Tuserforget.mainButtonClick", [&] {
        if (step_ == 0) {
            const QString mobile = Message_Userlogin_teledit->text();
            const QString code = Message_Userlogin_pwdedit->text();
            // The field takes at most 11 characters, so refusing 10 or fewer leaves exactly 11.
            if (mobile.isEmpty() || mobile.size() <= 10) {
                codes_.showMessage(QStringLiteral("请输入正确的手机号码！"));
                return;
            }
            // The code must match this number and also have 6 characters: five are refused
            // whatever accepts says, and the field's limit stops a seventh.
            if (!codes_.one_checkcode.accepts(code, mobile) || code.size() <= 5) {
                codes_.showMessage(QStringLiteral("请输入正确的验证码！"));
                return;
            }
            auto* profile = qobject_cast<TUserEdit*>(ctx_.windows.profileWindow(false));
            // While the profile is on screen, only the number it shows can be recovered. A profile
            // window that exists but is hidden does not count, so from the login any number with
            // an accepted code goes on.
            if (profile && profile->isVisible() && mobile != profile->mobile()) {
                codes_.showMessage(QStringLiteral("请输入正确的手机号码！"));
                return;
            }
            // Stored before showStep1, which clears the field that holds it.
            st_.RecoveryMobile = mobile;
            showStep1();
            return;
        }
        const QString password = Message_Userlogin_teledit->text();
        // Five characters are refused and six pass; the repeat is compared only after that.
        if (password.size() <= 5) {
            codes_.showMessage(QStringLiteral("请输入不小于6位登陆密码！"));
            return;
        }
        if (password != Message_Userlogin_pwdedit->text()) {
            codes_.showMessage(QStringLiteral("两次密码输入不正确，请重新输入！"));
            return;
        }
        // With no service the reply is empty and takes the same path as a failed request. Anything
        // but exactly "ok" keeps the dialog in step 1 with both entries intact, so the user can
        // press the button again.
        const QString reply = ctx_.service ? ctx_.service->idhttp_get(RequestText(QStringLiteral("user/forgetPsw"))
                                                                          .add(QStringLiteral("mobile"), st_.RecoveryMobile)
                                                                          .add(QStringLiteral("n_psw"), password)
                                                                          .trailingSlash())
                                           : QString();
        if (reply != QLatin1String("ok")) {
            codes_.showMessage(QStringLiteral("请检查网络是否已断开！"));
            return;
        }
        // Opened from the profile, the new password is copied to whichever of the two windows
        // exists, and the login keeps the mobile it already shows. Opened from the login, neither
        // is updated here.
        if (from_ == kFromProfile) {
            if (auto* profile = qobject_cast<TUserEdit*>(ctx_.windows.profileWindow(false)))
                profile->setPassword(password);
            if (LoginDialogPort* login = ctx_.windows.loginDialog(false))
                login->setCredentials(login->mobileText(), password);
        }
        // The box's OK closes this dialog too.
        codes_.showMessage(QStringLiteral("密码更新成功！"), BoxMode::RecoveryDone);
    });
}

void Tuserforget::cancelClick()
{
    guarded("Tuserforget.cancelClick", [&] { close(); });
}
