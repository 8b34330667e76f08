/*
 * Drives the registration, recovery and phone change dialogs through their own controls against a
 * scripted local service, and checks what reaches the message box, the service and the shared
 * state. Each test starts a program of its own, scripts the replies, clicks, and then reads
 * messages() and sent(). One timer counts down for the dialogs, with SmsCountdownTarget telling
 * which of them it serves; the tests advance it with tick() instead of waiting.
 */
#include "tst_account.h"

#include "account/CodeDialogs.h"
#include "account/TMessage_Userlogin.h"
#include "account/TMessage_userregister.h"
#include "account/TUserEdit.h"
#include "account/Tuserchange.h"
#include "account/Tuserforget.h"
#include "AccountFixture.h"
#include "mainwindow/AgreementPage.h"
#include "widgets/CodeButton.h"
#include "widgets/PasswordEdit.h"
#include "widgets/RectButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Several expected request paths spell these numbers out, so a change here needs the same change
// in those strings.
const QString kMobile = QStringLiteral("13800138000");
const QString kOtherMobile = QStringLiteral("13900139000");

struct Codes : AccountProgram {
    CodeDialogs* codes = nullptr;
    TMessage_userregister* reg = nullptr;
    // The base class has already started the program when this body runs, so the windows can be
    // asked for here. 246810 is the code the service sends unless a test scripts another reply.
    Codes()
    {
        codes = main()->codeDialogs;
        reg = dynamic_cast<TMessage_userregister*>(windows.registerDialog(true));
        replyText("user/sendSms/*", "246810");
    }
    // Calls the timer's handler directly, so a minute of countdown passes without waiting.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            codes->checkcode_timeTimer();
    }
    // The registration with a code requested for `mobile`.
    void registrationWithCode(const QString& mobile = kMobile)
    {
        // Goes through the real button, so the number check, the request and the start of the
        // countdown all run. The tests read the results straight after the click, so the handler
        // has to be done with its request when click() returns.
        reg->show();
        reg->message_userregister_teledit->setText(mobile);
        reg->message_userregister_vercode_check->click();
    }
    Tuserforget* recoveryFrom(int from)
    {
        // The codes object hands out the dialog; prepare tells it where it was opened from and
        // comes before show.
        Tuserforget* r = codes->recovery();
        r->prepare(from);
        r->show();
        return r;
    }
};

}  // namespace

// Follows one countdown to its end. It starts at 60S, one tick makes 59S and 59 more make 0S with
// the timer still running; the 61st tick brings the idle caption back and stops the timer.
void CodeDialogsTest::countdownTexts()
{
    Codes p;
    p.registrationWithCode();
    CodeButton* b = p.reg->message_userregister_vercode_check;
    // A registration asks with type 1; the recovery tests expect type 2 for the same number.
    QCOMPARE(p.sent(), QStringList{"user/sendSms/mobile/13800138000/type/1/"});
    QCOMPARE(p.t.state.SmsCountdownTarget, qint64(CodeDialogs::Registration));
    QCOMPARE(b->caption(), QStringLiteral("60S"));
    QVERIFY(p.codes->checkcode_time->isActive());
    QCOMPARE(p.codes->checkcode_time->interval(), 1000);

    p.tick();
    QCOMPARE(b->caption(), QStringLiteral("59S"));
    p.tick(59);
    QCOMPARE(b->caption(), QStringLiteral("0S"));
    QVERIFY(p.codes->checkcode_time->isActive());
    p.tick();
    QCOMPARE(b->caption(), QStringLiteral("获取验证码"));
    QVERIFY(b->idle());
    QVERIFY(!p.codes->checkcode_time->isActive());
}

// The replies "0" and "1" each have a message of their own, while any other text that is no code,
// such as "busy", ends quietly. Only the row with a code and status 200 leaves the button
// counting.
void CodeDialogsTest::registrationCodeRepliesAndCountingButton_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("counting");
    QTest::newRow("a code") << kMobile << QByteArray("246810") << 200 << QStringList{} << true;
    QTest::newRow("registered already") << kMobile << QByteArray("0") << 200
                                        << QStringList{"0:该号码已注册，请到登录页面登录。"} << false;
    QTest::newRow("bad format") << kMobile << QByteArray("1") << 200 << QStringList{"0:手机格式不对，请重新输入！"} << false;
    QTest::newRow("anything else") << kMobile << QByteArray("busy") << 200 << QStringList{} << false;
    // The body is the good code, so this row shows that the status alone is enough to refuse it.
    QTest::newRow("failed request") << kMobile << QByteArray("246810") << 500 << QStringList{} << false;
    // The number is refused before a request is made, so the scripted reply is not used.
    QTest::newRow("ten digits") << "1380013800" << QByteArray("246810") << 200 << QStringList{"0:手机号码有误，请重新输入！"}
                                << false;
}

void CodeDialogsTest::registrationCodeRepliesAndCountingButton()
{
    QFETCH(QString, mobile);
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(QStringList, messages);
    QFETCH(bool, counting);
    Codes p;
    // Replaces the reply scripted by the Codes constructor, and so has to come before the click.
    p.web.reply("user/sendSms/*", {reply, status, "text/plain"});
    p.registrationWithCode(mobile);
    QCOMPARE(p.messages(), messages);
    QCOMPARE(!p.reg->message_userregister_vercode_check->idle(), counting);
    // The length of the number tells whether a request is due: one for eleven digits, none for the
    // ten digit row.
    QCOMPARE(p.sent().size(), mobile.size() == 11 ? 1 : 0);

    // A counting button sends nothing.
    p.reg->message_userregister_vercode_check->click();
    // After the second click the good row still has 1 request. The refused and failed rows left
    // the button idle, so they now have 2, and the ten digit row still has 0.
    QCOMPARE(p.sent().size(), mobile.size() == 11 ? (counting ? 1 : 2) : 0);
}

// Each refused row gets everything else right, so its message can come only from the check it
// names. The last three rows pass the checks and differ only in the service's answer.
void CodeDialogsTest::registrationChecksAndReplies_data()
{
    QTest::addColumn<bool>("codeRequested");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sent");
    QTest::newRow("agreement not ticked") << true << false << "246810" << "pw" << QByteArray("ok")
                                          << "0:请认真阅读协议，同意请打勾！" << false;
    QTest::newRow("no code asked for, none entered") << false << true << "" << "pw" << QByteArray("ok")
                                                     << "0:请输入正确的验证码！" << false;
    // One digit off the code the service sent.
    QTest::newRow("wrong code") << true << true << "246811" << "pw" << QByteArray("ok") << "0:请输入正确的验证码！" << false;
    QTest::newRow("no password") << true << true << "246810" << "" << QByteArray("ok") << "0:密码不能为空！" << false;
    QTest::newRow("registered") << true << true << "246810" << "x" << QByteArray("ok") << "2:注册成功！" << true;
    QTest::newRow("registered already") << true << true << "246810" << "x" << QByteArray("error")
                                        << "2:该号码已注册，请到登录页面登录。" << true;
    // An empty reply marks the failed request; the test answers it with status 503.
    QTest::newRow("failed request") << true << true << "246810" << "x" << QByteArray() << "2:未知原因错误，请检查网络！" << true;
}

void CodeDialogsTest::registrationChecksAndReplies()
{
    QFETCH(bool, codeRequested);
    QFETCH(bool, agreed);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(bool, sent);
    Codes p;
    p.web.reply("user/register/*", {reply, reply.isEmpty() ? 503 : 200, "text/plain"});
    // Without a request only the number is filled in, so the dialog has no code to compare the
    // entry with.
    if (codeRequested)
        p.registrationWithCode();
    else
        p.reg->message_userregister_teledit->setText(kMobile);
    p.reg->Message_userregister_checkbox->setChecked(agreed);
    p.reg->message_userregister_vercodeedit->setText(code);
    p.reg->message_userregister_pwdedit->setText(password);
    QVERIFY(p.reg->message_userregister_pwdedit->masked());
    p.reg->message_userregister_btn->click();
    QCOMPARE(p.messages(), QStringList{message});
    // The rows that send all use the password x, so one literal path fits them; for the others the
    // list must be empty.
    QCOMPARE(p.sentStartingWith("user/register/"),
             sent ? QStringList{"user/register/mobile/13800138000/password/x/"} : QStringList{});
}

// A code answers for the number it was sent to, in every dialog that takes it.
void CodeDialogsTest::codeProvesOnlyItsNumber()
{
    Codes p;
    p.registrationWithCode();
    // The number is changed after its code was sent. The code typed below is the right one, but it
    // went to the other number.
    p.reg->message_userregister_teledit->setText(kOtherMobile);
    p.reg->Message_userregister_checkbox->setChecked(true);
    p.reg->message_userregister_vercodeedit->setText("246810");
    p.reg->message_userregister_pwdedit->setText("pw");
    p.reg->message_userregister_btn->click();
    QCOMPARE(p.messages(), QStringList{"0:请输入正确的验证码！"});
    QVERIFY(p.sentStartingWith("user/register/").isEmpty());

    // The registration's code is good for a recovery of the same number, not of another.
    Tuserforget* r = p.recoveryFrom(Tuserforget::kFromLogin);
    // In step 0 teledit holds the number and pwdedit the code, despite its name. In step 1 the
    // same two edits hold the new password and its confirmation.
    r->Message_Userlogin_teledit->setText(kOtherMobile);
    r->Message_Userlogin_pwdedit->setText("246810");
    r->userforget_btn->click();
    QCOMPARE(p.messages().last(), QStringLiteral("0:请输入正确的验证码！"));
    QCOMPARE(r->step(), 0);
    r->Message_Userlogin_teledit->setText(kMobile);
    r->Message_Userlogin_pwdedit->setText("246810");
    r->userforget_btn->click();
    QCOMPARE(r->step(), 1);
    // The proven number is kept in the state, because step 1 empties the edit it was typed in and
    // uses it for the password.
    QCOMPARE(p.t.state.RecoveryMobile, kMobile);
}

// The countdown has one target at a time. Opening the recovery takes it from the registration,
// whose button then stands still at 60 - 5 = 55S until the registration is shown again.
void CodeDialogsTest::takenOverButtonIsFreedWhenRegistrationShowsAgain()
{
    Codes p;
    p.registrationWithCode();
    CodeButton* b = p.reg->message_userregister_vercode_check;
    p.tick(5);
    QCOMPARE(b->caption(), QStringLiteral("55S"));
    p.reg->hide();

    p.recoveryFrom(Tuserforget::kFromLogin);
    QCOMPARE(p.t.state.SmsCountdownTarget, qint64(CodeDialogs::Recovery));
    p.tick();
    QVERIFY(!p.codes->checkcode_time->isActive());   // nothing of the recovery counts
    QCOMPARE(b->caption(), QStringLiteral("55S"));
    p.codes->recovery()->close();

    p.reg->show();
    QVERIFY(b->idle());
    QCOMPARE(b->caption(), QStringLiteral("获取验证码"));
    // Drops the first request, so that the one found below must come from the freed button.
    p.web.clearRequests();
    b->click();
    QCOMPARE(p.sent(), QStringList{"user/sendSms/mobile/13800138000/type/1/"});
}

// A password needs six characters, and both edits must agree. Neither refusal reaches the service;
// the last row is sent and gets an answer other than "ok".
void CodeDialogsTest::recoveryStepsAndPasswordLength_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sent");
    // Exactly the shortest length allowed. The slash and the space must travel encoded, as
    // ab%2Fc%20d, or the slash would split the request path.
    QTest::newRow("six characters") << "ab/c d" << "ab/c d" << QByteArray("ok") << "1:密码更新成功！" << true;
    QTest::newRow("five characters") << "abcde" << "abcde" << QByteArray("ok") << "0:请输入不小于6位登陆密码！" << false;
    QTest::newRow("different confirmation") << "abcdef" << "abcdeg" << QByteArray("ok")
                                            << "0:两次密码输入不正确，请重新输入！" << false;
    QTest::newRow("not reset") << "abcdef" << "abcdef" << QByteArray("error") << "0:请检查网络是否已断开！" << true;
}

// Takes one dialog through both steps: number and code, then the new password twice. The first
// half runs alike for each row; the row's values matter from step 1 on.
void CodeDialogsTest::recoveryStepsAndPasswordLength()
{
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(bool, sent);
    Codes p;
    p.replyText("user/forgetPsw/*", reply);
    Tuserforget* r = p.recoveryFrom(Tuserforget::kFromLogin);
    QCOMPARE(r->from(), Tuserforget::kFromLogin);
    // The edit is 176 wide while the code button is shown; step 1 hides the button and widens the
    // edit to 256.
    QCOMPARE(r->Message_Userlogin_teledit->width(), 176);
    QCOMPARE(p.t.state.SmsCountdownTarget, qint64(CodeDialogs::Recovery));

    r->userforget_vercode_check->click();
    // value(0) gives an empty string when the list is empty, so a lacking message fails the
    // comparison instead of stopping on an index out of range.
    QCOMPARE(p.messages().value(0), QStringLiteral("0:请输入手机号！"));
    // Typed key by key, so that the edit's filter on typing takes part: the leading space and the
    // x are dropped and eleven digits remain.
    QTest::keyClicks(r->Message_Userlogin_teledit, " 13800x138000");
    QCOMPARE(r->Message_Userlogin_teledit->text(), kMobile);   // step 0 takes numbers only
    QCOMPARE(r->Message_Userlogin_teledit->echoMode(), QLineEdit::Normal);
    r->userforget_vercode_check->click();
    QCOMPARE(p.sent().value(0), QStringLiteral("user/sendSms/mobile/13800138000/type/2/"));
    QCOMPARE(r->userforget_vercode_check->caption(), QStringLiteral("60S"));
    r->userforget_vercode_check->click();   // counting: nothing is sent
    QCOMPARE(p.sent().size(), 1);
    r->Message_Userlogin_pwdedit->setText("246810");
    r->userforget_btn->click();

    QCOMPARE(r->step(), 1);
    QCOMPARE(r->userforget_label1->text(), QStringLiteral("新密码："));
    QCOMPARE(r->userforget_label2->text(), QStringLiteral("确认新密码："));
    QCOMPARE(r->userforget_btn->label()->text(), QStringLiteral("确 定"));
    // isHidden reads the widget's own flag, so the check does not depend on whether its parents
    // are on screen.
    QVERIFY(r->userforget_vercode_check->isHidden());
    QCOMPARE(r->Message_Userlogin_teledit->width(), 256);
    QVERIFY(r->Message_Userlogin_teledit->text().isEmpty() && r->Message_Userlogin_pwdedit->text().isEmpty());
    QCOMPARE(r->Message_Userlogin_teledit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(r->Message_Userlogin_teledit, password);   // any character now
    QTest::keyClicks(r->Message_Userlogin_pwdedit, confirm);
    QCOMPARE(r->Message_Userlogin_teledit->text(), password);

    // messages() is a reference to the box's own list, so this empties the record itself. The
    // message about the empty number from step 0 would otherwise still be in it.
    p.messages().clear();
    r->userforget_btn->click();
    QCOMPARE(p.messages(), QStringList{message});
    QCOMPARE(p.sentStartingWith("user/forgetPsw/"),
             sent ? QStringList{"user/forgetPsw/mobile/13800138000/n_psw/" + QString::fromLatin1(password.toUtf8().toPercentEncoding()) + "/"}
                  : QStringList{});
}

// Opened from the profile, the recovery takes only the number of the account logged in. A
// successful reset must also put the new password into the profile and the login window, which the
// last two checks read.
void CodeDialogsTest::recoveryFromProfileRefusesAnotherNumber()
{
    Codes p;
    p.logInWithFullReply();
    p.profile()->show();
    p.replyText("user/forgetPsw/*", "ok");
    Tuserforget* r = p.recoveryFrom(Tuserforget::kFromProfile);
    QCOMPARE(r->from(), Tuserforget::kFromProfile);

    r->Message_Userlogin_teledit->setText(kOtherMobile);
    // The code is requested for the other number and then typed correctly, so the refusal can come
    // only from the number.
    r->userforget_vercode_check->click();
    r->Message_Userlogin_pwdedit->setText("246810");
    r->userforget_btn->click();
    QCOMPARE(p.messages(), QStringList{"0:请输入正确的手机号码！"});
    QCOMPARE(r->step(), 0);

    r->close();
    r = p.recoveryFrom(Tuserforget::kFromProfile);   // the countdown goes on, the button is free again
    r->Message_Userlogin_teledit->setText(kMobile);
    r->userforget_vercode_check->click();
    r->Message_Userlogin_pwdedit->setText("246810");
    r->userforget_btn->click();
    QCOMPARE(r->step(), 1);
    r->Message_Userlogin_teledit->setText("newpass");
    r->Message_Userlogin_pwdedit->setText("newpass");
    r->userforget_btn->click();
    QCOMPARE(p.messages().last(), QStringLiteral("1:密码更新成功！"));
    QCOMPARE(p.profile()->password(), QStringLiteral("newpass"));
    QCOMPARE(p.login()->passwordText(), QStringLiteral("newpass"));
}

// The button for the old number may ask again while it counts, which the registration and recovery
// buttons refuse. The second request must not start its countdown over: it stays at 59S.
void CodeDialogsTest::phoneChangeRequestsAgainWhileCounting()
{
    Codes p;
    Tuserchange* c = p.codes->phoneChange();
    c->prepare(kMobile);
    c->show();
    QCOMPARE(p.t.state.SmsCountdownTarget, qint64(CodeDialogs::PhoneChange));
    QCOMPARE(c->Message_Userlogin_tellabel->text(), kMobile);

    c->message_userregister_vercode_check->click();
    QCOMPARE(p.sent(), QStringList{"user/sendSms/mobile/13800138000/type/2/"});
    QCOMPARE(c->message_userregister_vercode_check->caption(), QStringLiteral("60S"));
    p.tick();
    c->message_userregister_vercode_check->click();   // asks again, the countdown goes on
    QCOMPARE(p.sent().size(), 2);
    QCOMPARE(c->message_userregister_vercode_check->caption(), QStringLiteral("59S"));

    // The new number is still empty here, so this click brings only the message.
    c->message_userregister_vercode_checknew->click();
    QCOMPARE(p.messages(), QStringList{"0:手机号码有误，请重新输入！"});
    c->Message_Userlogin_telnewedit->setText(kOtherMobile);
    c->message_userregister_vercode_checknew->click();
    QCOMPARE(p.sent().last(), QStringLiteral("user/sendSms/mobile/13900139000/type/1/"));
    QCOMPARE(c->message_userregister_vercode_checknew->caption(), QStringLiteral("120S"));
    // One tick moves both counts, each from its own start: the old number's from 59 to 58, the new
    // number's from 120 to 119.
    p.tick();
    QCOMPARE(c->message_userregister_vercode_check->caption(), QStringLiteral("58S"));
    QCOMPARE(c->message_userregister_vercode_checknew->caption(), QStringLiteral("119S"));

    // Shown again, both buttons start idle.
    c->close();
    c->prepare(kMobile);
    // Both buttons must be idle after close and prepare, before the dialog is shown.
    QVERIFY(c->message_userregister_vercode_check->idle() && c->message_userregister_vercode_checknew->idle());
}

void CodeDialogsTest::phoneChangeChecks_data()
{
    QTest::addColumn<QString>("newMobile");
    QTest::addColumn<QString>("oldCode");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("ten digits") << "1390013900" << "111111" << "222222" << "0:新手机号码位数有误，请重新输入！";
    QTest::newRow("same number") << kMobile << "111111" << "222222" << "0:旧手机号码和新手机号码不能相同！";
    // Types the new number's code in the old number's place: a code that was really sent, but to
    // the other phone.
    QTest::newRow("wrong old code") << kOtherMobile << "222222" << "222222" << "0:请输入正确的旧手机验证码！";
    QTest::newRow("no new code") << kOtherMobile << "111111" << "" << "0:请输入正确的新手机验证码！";
    // An empty message marks the accepted change, and the checks at the end of the test turn on
    // it.
    QTest::newRow("changed") << kOtherMobile << "111111" << "222222" << "";
}

void CodeDialogsTest::phoneChangeChecks()
{
    QFETCH(QString, newMobile);
    QFETCH(QString, oldCode);
    QFETCH(QString, newCode);
    QFETCH(QString, message);
    Codes p;
    p.logInWithFullReply();
    // Each number gets a code of its own, so that the test can tell the two apart.
    p.replyText("user/sendSms/mobile/13800138000/*", "111111");
    p.replyText("user/sendSms/mobile/13900139000/*", "222222");
    TUserEdit* profile = p.profile();
    profile->show();
    Tuserchange* c = p.codes->phoneChange();
    c->prepare(profile->mobile());
    c->show();
    c->message_userregister_vercode_check->click();
    // The new code is always requested for kOtherMobile, and only afterwards does the row's number
    // take its place. So the rows with a bad number reach the final button with both codes already
    // sent.
    c->Message_Userlogin_telnewedit->setText(kOtherMobile);
    c->message_userregister_vercode_checknew->click();

    c->Message_Userlogin_telnewedit->setText(newMobile);
    c->Message_Userlogin_pwdedit->setText(oldCode);
    c->Message_Userlogin_pwdnewedit->setText(newCode);
    // Forgets the login and the two code requests, so the last check sees only what the change
    // button sends.
    p.web.clearRequests();
    c->userchange_btn->click();
    QCOMPARE(p.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    // An accepted change closes the dialog and hands the new number to the profile; a refused one
    // leaves the dialog open and the profile as it was.
    QCOMPARE(c->isHidden(), message.isEmpty());
    QCOMPARE(profile->mobile(), message.isEmpty() ? kOtherMobile : kMobile);
    QVERIFY(p.sent().isEmpty());   // the profile's save sends the number
}

// Opening the agreement from the registration hides the dialog and the background, goes to tab 9
// and notes the tab to return to. The button on the agreement page must undo all of it.
void CodeDialogsTest::agreementRoundTrip()
{
    Codes p;
    TLightSource* main = p.main();
    main->showWindow();
    // The argument 6 leads to tab 5, which is the return tab expected below.
    main->source_left1Click(6);
    // Shown first, so that the test can see the background go and come back.
    main->show_bg();
    p.reg->show();

    p.reg->message_userregister_agreement->click();
    QVERIFY(p.reg->isHidden());
    QVERIFY(main->LightSource_bg->isHidden());
    QCOMPARE(main->TabControl1->currentIndex(), 9);
    QCOMPARE(p.t.state.AgreementReturnTab, 5);
    QVERIFY(!main->agreementPage()->my_user_agreement_btn->isHidden());

    main->agreementPage()->my_user_agreement_btn->click();
    QCOMPARE(main->TabControl1->currentIndex(), 5);
    QVERIFY(p.reg->isVisible());
    QVERIFY(!main->LightSource_bg->isHidden());
}

// No code was ever asked for, so the stored code and its number are empty: an empty number with an empty
// code must not match them.
void CodeDialogsTest::registrationWithNothingEnteredIsRefused()
{
    Codes p;
    p.reg->show();
    // The service would accept the registration, so only the dialog's own check can stop it.
    p.web.reply("user/register/*", {"ok", 200, "text/plain"});
    p.reg->Message_userregister_checkbox->setChecked(true);
    p.reg->message_userregister_pwdedit->setText("pw");
    // The test means something only while both edits start empty, so that is checked before the
    // click.
    QVERIFY(p.reg->message_userregister_teledit->text().isEmpty());
    QVERIFY(p.reg->message_userregister_vercodeedit->text().isEmpty());
    p.reg->message_userregister_btn->click();
    QCOMPARE(p.messages(), QStringList{"0:请输入正确的验证码！"});
    QVERIFY(p.sent().isEmpty());
}

// The account windows style their edits, links, close buttons and check boxes from one sheet set on
// the window, and their labels take their colour in the palette. A control the sheet or the palette
// does not reach (renamed, made without its mark, or drawing with another role) falls back to the
// platform's black text, which these colours tell apart.
void CodeDialogsTest::windowsGiveTheirControlsTheirLook()
{
    Codes p;
    const QColor text(0x32, 0x32, 0x32);
    const QList<AccountDialog*> windows = {dynamic_cast<AccountDialog*>(p.windows.loginDialog(true)), p.reg,
                                           p.codes->recovery(), p.codes->phoneChange(), p.profile()};
    for (AccountDialog* w : windows) {
        // A failed cast gives null, so this stops the test before the window is used.
        QVERIFY(w);
        // Colours from a style sheet reach the palettes when a widget is polished, which otherwise
        // waits for its first showing. This polishes the window and its children without showing
        // it.
        w->ensurePolished();
        const QString name = w->objectName();
        QCOMPARE(w->closeButton()->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
        // Counted because a window whose edits are not found would otherwise pass with an empty
        // loop.
        int fields = 0;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            ++fields;
            QVERIFY2(e->palette().color(QPalette::Active, QPalette::Text) == text, qPrintable(name + "/" + e->objectName()));
        }
        QVERIFY2(fields > 0, qPrintable(name));
        // A caption on a button draws with the button's text role, which its colour must reach too.
        for (RectButton* b : w->findChildren<RectButton*>()) {
            const QLabel* l = b->label();
            // Two colours are right, one for each look: RectButton gives a filled button's caption
            // palette::white and an outlined one's palette::grey.
            const QColor drawn = l->palette().color(QPalette::Active, l->foregroundRole());
            QVERIFY2(drawn == QColor(Qt::white) || drawn == QColor(0x6C, 0x6C, 0x6C), qPrintable(name + "/" + b->objectName()));
        }
        for (QToolButton* b : w->findChildren<QToolButton*>()) {
            // The close button was checked above against white, and a tool button inside a
            // PasswordEdit belongs to that field. The ones left must have the link colour.
            if (b == w->closeButton() || qobject_cast<PasswordEdit*>(b->parentWidget()))
                continue;
            QVERIFY2(b->palette().color(QPalette::Active, QPalette::ButtonText) == QColor(0x0F, 0x8F, 0xE0),
                     qPrintable(name + "/" + b->objectName()));
        }
    }
    // The check boxes' own indicator (18 pixels; the platform's is smaller).
    for (QCheckBox* b : p.profile()->findChildren<QCheckBox*>())
        QVERIFY2(b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) == 18, qPrintable(b->objectName()));
    // Its choices: the combo boxes and the buttons that open a pop-up list.
    for (QWidget* c : p.profile()->findChildren<QComboBox*>())
        QVERIFY2(c->palette().color(QPalette::Active, QPalette::ButtonText) == text, qPrintable(c->objectName()));
    // RectButton derives from QAbstractButton, not from QPushButton, so this search does not
    // return the artwork buttons.
    for (QWidget* c : p.profile()->findChildren<QPushButton*>())
        QVERIFY2(c->palette().color(QPalette::Active, QPalette::ButtonText) == text, qPrintable(c->objectName()));
    // What a window opens over itself (a file dialog, a message box) keeps the platform's controls.
    QCheckBox otherCheck(p.profile());
    // These are made after the program object, so they are destroyed before it and the window does
    // not delete them as its children.
    QLineEdit otherEdit(p.profile());
    QToolButton otherButton(p.profile());
    QPushButton otherPush(p.profile());
    for (QWidget* w : std::initializer_list<QWidget*>{&otherCheck, &otherEdit, &otherButton, &otherPush})
        w->ensurePolished();
    // The platform's own size and colours differ between systems, so the checks ask only that they
    // are not the ones the account windows set.
    QVERIFY(otherCheck.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &otherCheck) != 18);
    QVERIFY(otherEdit.palette().color(QPalette::Active, QPalette::Text) != text);
    QVERIFY(otherButton.palette().color(QPalette::Active, QPalette::ButtonText) != QColor(Qt::white));
    QVERIFY(otherPush.palette().color(QPalette::Active, QPalette::ButtonText) != text);
}
