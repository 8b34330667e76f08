/*
 * Lays out a modal dialog of four rows and runs two text message exchanges through the borrowed
 * codes_. Each code button requests a code into its own record, old_checkcode or new_checkcode,
 * and confirmClick later tests the typed code and its number against that same record. prepare has
 * to run before the dialog is shown, because the old number is a label that the user cannot fill
 * in. Only when both codes pass does the new number reach the profile window; no request to save
 * it is made here.
 */
#include "account/Tuserchange.h"

#include "account/CodeDialogs.h"
#include "account/TUserEdit.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/Windows.h"
#include "widgets/CodeButton.h"
#include "widgets/PageControls.h"
#include "widgets/RectButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
constexpr int kFieldX = 180;
constexpr int kFieldWidth = 160;
constexpr int kFieldHeight = 34;
// The row tops stand 42 apart: 34 for the field and a gap of 8.
constexpr int kRows[] = {60, 102, 144, 186};
const QString kRefused = QStringLiteral("手机已注册，请联系客服！");
}

Tuserchange::Tuserchange(PageHost& host, CodeDialogs& codes)
    : AccountDialog(host, QStringLiteral("Tuserchange"), QStringLiteral("修改手机号码"), QSize(kWidth, kHeight)),
      codes_(codes)
{
    setWindowModality(Qt::ApplicationModal);
    const QString captions[] = {QStringLiteral("旧手机号码："), QStringLiteral("旧手机号码验证码："),
                                QStringLiteral("新 手 机："), QStringLiteral("新手机验证码：")};
    // Captions and row positions are paired by index, so a new row needs an entry in both arrays
    // and a higher loop limit.
    for (int i = 0; i < 4; ++i)
        caption(QStringLiteral("userchange_label%1").arg(i + 1), captions[i], QRect(30, kRows[i], 150, kFieldHeight));

    Message_Userlogin_tellabel = makeLabel(this, QStringLiteral("Message_Userlogin_tellabel"), QString(), 15,
                                           QRect(kFieldX, kRows[0], 250, kFieldHeight));
    Message_Userlogin_pwdedit = lineEdit(QStringLiteral("Message_Userlogin_pwdedit"), QString(), 6,
                                         QRect(kFieldX, kRows[1], kFieldWidth, kFieldHeight));
    Message_Userlogin_telnewedit = lineEdit(QStringLiteral("Message_Userlogin_telnewedit"), QStringLiteral("请填写11位手机号码"),
                                            11, QRect(kFieldX, kRows[2], kFieldWidth, kFieldHeight));
    Message_Userlogin_pwdnewedit = lineEdit(QStringLiteral("Message_Userlogin_pwdnewedit"), QString(), 6,
                                            QRect(kFieldX, kRows[3], kFieldWidth, kFieldHeight));
    for (QLineEdit* e : {Message_Userlogin_pwdedit, Message_Userlogin_telnewedit, Message_Userlogin_pwdnewedit})
        setNumberFilter(e, true);
    // The code buttons sit beside the two code fields: they start at 180 + 160 + 10 = 350 and end
    // at 438, inside the width of 464.
    message_userregister_vercode_check = new CodeButton(this, QStringLiteral("message_userregister_vercode_check"),
                                                        QRect(kFieldX + kFieldWidth + 10, kRows[1], 88, kFieldHeight));
    message_userregister_vercode_checknew = new CodeButton(this, QStringLiteral("message_userregister_vercode_checknew"),
                                                           QRect(kFieldX + kFieldWidth + 10, kRows[3], 88, kFieldHeight));
    codes_.setButtons(CodeDialogs::PhoneChange, {message_userregister_vercode_check, message_userregister_vercode_checknew});

    // The pair is centred: 116 on the left, two buttons of 106 with 20 between them, and 116 left
    // over.
    userchange_btn = new RectButton(this, QStringLiteral("userchange_btn"), QStringLiteral("确  认"), QRect(116, 234, 106, 38));
    userchange_cancel = new RectButton(this, QStringLiteral("userchange_cancel"), QStringLiteral("取  消"),
                                       QRect(242, 234, 106, 38), RectButton::Look::Outlined);

    connect(message_userregister_vercode_check, &QAbstractButton::clicked, this, &Tuserchange::oldCodeClick);
    connect(message_userregister_vercode_checknew, &QAbstractButton::clicked, this, &Tuserchange::newCodeClick);
    connect(userchange_btn, &QAbstractButton::clicked, this, &Tuserchange::confirmClick);
    connect(userchange_cancel, &QAbstractButton::clicked, this, &Tuserchange::cancelClick);
    connect(closeButton(), &QAbstractButton::clicked, this, &Tuserchange::cancelClick);
}

// The dialog object may be shown more than once, so both buttons return to idle and the three
// inputs are emptied; otherwise an earlier attempt's entries would still be there.
void Tuserchange::prepare(const QString& mobile)
{
    message_userregister_vercode_check->setIdle();
    message_userregister_vercode_checknew->setIdle();
    Message_Userlogin_tellabel->setText(mobile);
    Message_Userlogin_pwdedit->clear();
    Message_Userlogin_telnewedit->clear();
    Message_Userlogin_pwdnewedit->clear();
}

void Tuserchange::showEvent(QShowEvent* e)
{
    // Tuserforget writes its own target into the same state, so it is set at each showing and not
    // once in the constructor.
    st_.SmsCountdownTarget = CodeDialogs::PhoneChange;
    AccountDialog::showEvent(e);
}

// Both code buttons ask again while they count; only an idle one starts counting.
void Tuserchange::oldCodeClick()
{
    guarded("Tuserchange.oldCodeClick", [&] {
        // The countdown starts only when the reply is Code; after any other reply the button stays
        // as it was. The number comes from the label, so its length is not checked here.
        if (codes_.requestCode(Message_Userlogin_tellabel->text(), 2, codes_.old_checkcode, kRefused) == codes::Reply::Code)
            codes_.startCountdown(message_userregister_vercode_check, CodeDialogs::kSeconds);
    });
}

void Tuserchange::newCodeClick()
{
    guarded("Tuserchange.newCodeClick", [&] {
        const QString mobile = Message_Userlogin_telnewedit->text();
        // The length must be exactly 11, so a number of 10 digits is turned down before a request
        // is made.
        if (mobile.size() != 11) {
            codes_.showMessage(QStringLiteral("手机号码有误，请重新输入！"));
            return;
        }
        if (codes_.requestCode(mobile, 1, codes_.new_checkcode, kRefused) == codes::Reply::Code)
            codes_.startCountdown(message_userregister_vercode_checknew, CodeDialogs::kNewNumberSeconds);
    });
}

// The checks run from the cheapest to the codes, and the first one to fail shows its message and
// returns, leaving the dialog open with its fields as typed.
void Tuserchange::confirmClick()
{
    guarded("Tuserchange.confirmClick", [&] {
        const QString oldMobile = Message_Userlogin_tellabel->text();
        const QString newMobile = Message_Userlogin_telnewedit->text();
        if (newMobile.size() != 11) {
            codes_.showMessage(QStringLiteral("新手机号码位数有误，请重新输入！"));
            return;
        }
        if (newMobile == oldMobile) {
            codes_.showMessage(QStringLiteral("旧手机号码和新手机号码不能相同！"));
            return;
        }
        if (!codes_.old_checkcode.accepts(Message_Userlogin_pwdedit->text(), oldMobile)) {
            codes_.showMessage(QStringLiteral("请输入正确的旧手机验证码！"));
            return;
        }
        // The number is passed as it stands in the field now, which may differ from the one the
        // code was requested for.
        if (!codes_.new_checkcode.accepts(Message_Userlogin_pwdnewedit->text(), newMobile)) {
            codes_.showMessage(QStringLiteral("请输入正确的新手机验证码！"));
            return;
        }
        // Passing false asks for an existing profile window without making one; if there is none,
        // the dialog just closes.
        if (auto* profile = qobject_cast<TUserEdit*>(ctx_.windows.profileWindow(false)))
            profile->setMobile(newMobile);
        close();
    });
}

void Tuserchange::cancelClick()
{
    guarded("Tuserchange.cancelClick", [&] { close(); });
}
