/*
 * Runs the program against a local web service through logging in, being refused, logging out and
 * logging in at start, and checks the requests, windows, shared state and settings record
 * afterwards. Each test builds its own AccountProgram, so no account carries over from one test to
 * the next. The service's reply has to be set before the login, because the login reads it and the
 * checks follow at once. Tests with rows get them from the _data method of the same name. The
 * helpers read labels by object name, open the remembered login and derive altered replies from
 * the full one.
 */
#include "tst_account.h"

#include "account/AccountPage.h"
#include "AccountFixture.h"
#include "ball/MenuWindow.h"
#include "core/BallMenuPort.h"
#include "core/TrayMenuPort.h"
#include "device/BoxLink.h"
#include "points/AmbassadorPage.h"
#include "points/GiftDetailPage.h"
#include "points/PointsHomePage.h"
#include "reports/ReportPage.h"
#include "storage/RecordLine.h"
#include "widgets/FillButton.h"
#include "widgets/PasswordEdit.h"
#include "widgets/RectButton.h"
#include "widgets/TileButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

const QString kMobile = QStringLiteral("13800138000");
const QString kPassword = QStringLiteral("secret/pw");   // its "/" must stay inside its own path segment

// Finds the label by object name, so a test needs no access to the menu's own members. A missing
// label gives a text such as "<no login_tag_>" instead of a null dereference, and the failing
// comparison then prints which one was absent.
QString label(QWidget* window, const char* name)
{
    auto* l = window->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// A missing label and a label without a picture both give false, so one check demands that the
// label exists and that its pixmap is set.
bool hasPicture(QWidget* window, const char* name)
{
    auto* l = window->findChild<QLabel*>(QString::fromLatin1(name));
    return l && !l->pixmap().isNull();
}

// The remembered login as the settings record holds it: the mobile and the password, unprotected.
QPair<QString, QString> rememberedLogin(AccountProgram& p)
{
    const QString line = decodeRecordLine(p.t.settings.values.value(QStringLiteral("iniQorvex_9")));
    const QString mobile = line.section(u'_', 0, 0);
    // The end index is left out, so this takes everything after the first "_". With "123_QUJD" the
    // mobile is "123" and the sealed part "QUJD".
    const QString sealed = line.section(u'_', 1);
    // Returning here keeps "no password remembered" apart from "a password that does not open",
    // which gets the marker text below.
    if (sealed.isEmpty())
        return {mobile, QString()};
    const auto plain = p.t.protector.unprotect(QByteArray::fromBase64(sealed.toLatin1()));
    // The marker makes a failed unprotect visible in a comparison; an empty string would look like
    // a record without a password.
    return {mobile, plain ? QString::fromUtf8(*plain) : QStringLiteral("<not protected>")};
}

// The full reply with one key changed (a value given) or taken away (no value).
QByteArray changedReply(const QByteArray& full, const char* key, const std::optional<std::string>& value)
{
    // ordered_json keeps the keys in the order of the full reply when it is dumped. Plain json
    // would sort them, and the altered reply would then differ in more than the one key.
    auto json = nlohmann::ordered_json::parse(full.toStdString());
    // An empty string counts as a value: the key stays, with "" in it. Only nullopt removes the
    // key. A value is written as a JSON string, so "13" arrives as a string and not as a number.
    if (value)
        json["data"][key] = *value;
    else
        json["data"].erase(key);
    return QByteArray::fromStdString(json.dump());
}

// A Qt message handler is a plain function pointer and cannot carry captures, so the list lives at
// namespace scope. It survives from row to row and has to be cleared before each use.
QStringList captured;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) { captured << message; }

}  // namespace

void LoginTest::fullReplyFillsEveryWindow()
{
    AccountProgram p;
    AppState& st = p.t.state;
    // Set before the login because the serial goes out as device_code. The tests that leave it
    // empty expect a request ending in "device_code/".
    st.DeviceSerial = "RV20201210000001";
    p.logInWithFullReply();

    // The address is made of name and value segments in turn. The slash of the password goes out
    // as %2F; sent as it is, it would add a segment and shift each pair behind it.
    QCOMPARE(p.sentStartingWith("user/login/"),
             QStringList{"user/login/mobile/13800138000/password/secret%2Fpw/is_auto/1/position/0/device_code/RV20201210000001"});
    QVERIFY(p.messages().isEmpty());
    QCOMPARE(st.UserId, QStringLiteral("7"));

    // The account page
    AccountPage* page = p.main()->accountPage();
    // isHidden() looks at the widget's own flag, so it works while the page is not the one on
    // screen. isVisible() would also need every parent to be shown.
    QVERIFY(!page->my_login_layout->isHidden());
    QVERIFY(page->my_nologin_layout->isHidden());
    QCOMPARE(page->my_user->text(), QStringLiteral("林小眸"));
    QCOMPARE(page->my_tag->text(), QStringLiteral("明眸善睐"));
    QVERIFY(!page->my_crown->pixmap().isNull());
    QCOMPARE(page->my_use_eye->text(), QStringLiteral("1268"));
    QCOMPARE(page->my_protect_eye->text(), QStringLiteral("342"));
    QCOMPARE(page->my_protect_eyetime->text(), QStringLiteral("57"));
    QVERIFY(!page->my_user_logo->pixmap().isNull());

    // The title bar and both menu headers
    QCOMPARE(p.main()->userlgoin->text(), QStringLiteral("欢迎您，林小眸"));
    // The greeting needs more room than the invitation to log in: 180 here, 129 again after the
    // logout.
    QCOMPARE(p.main()->userlgoin->width(), 180);
    for (QWidget* menu : {p.windows.ballMenu(false)->widget(), p.windows.trayMenu(false)->widget()}) {
        QCOMPARE(label(menu, "login_title_"), QStringLiteral("林小眸"));
        QCOMPARE(label(menu, "login_tag_"), QStringLiteral("明眸善睐"));
        QCOMPARE(label(menu, "login_jifen_"), QStringLiteral("5860积分"));
        QVERIFY(hasPicture(menu, "login_img_"));
        // Not the label checked above: "login_title_" with the underscore holds the nickname,
        // "login_title" without it holds a picture.
        QVERIFY(hasPicture(menu, "login_title"));
    }

    // The avatar, downloaded for every window
    QCOMPARE(st.PictureUrl, QStringLiteral("http://127.0.0.1:%1/avatar.png").arg(p.web.port()));
    QCOMPARE(st.AvatarPicture.size(), QSize(160, 160));

    // The profile
    TUserEdit* profile = p.profile();
    QCOMPARE(profile->useredit_nickname_edit->text(), QStringLiteral("林小眸"));
    QCOMPARE(profile->useredit_username->text(), QStringLiteral("RV13800138000"));
    QCOMPARE(profile->useredit_iden_edit->text(), QStringLiteral("明眸善睐"));
    QCOMPARE(profile->mobile(), kMobile);
    // This is the password of the reply, not the one typed into the dialog. The shared state takes
    // the reply's as well, while the settings record keeps the typed one, as the last checks of
    // this test show.
    QCOMPARE(profile->password(), QStringLiteral("ravossa2020"));
    // Six asterisks stand for a password of eleven characters, so the label does not follow its
    // length.
    QCOMPARE(profile->useredit_pwd->text(), QStringLiteral("******"));
    QVERIFY(profile->useredit_sex_girl->isChecked());
    QVERIFY(!profile->useredit_sex_boy->isChecked());
    QCOMPARE(profile->useredit_sex->text(), QStringLiteral("女"));
    QCOMPARE(profile->useredit_birth_year_->text(), QStringLiteral("1992"));
    QCOMPARE(profile->useredit_birth_month->currentText(), QStringLiteral("6"));
    QCOMPARE(profile->useredit_birth->text(), QStringLiteral("1992年6月"));
    QVERIFY(profile->useredit_birth_year_rect->isHidden());
    QCOMPARE(profile->useredit_birth_year_rect->item(0)->text(), QStringLiteral("1950"));
    QCOMPARE(profile->useredit_birth_year_rect->item(profile->useredit_birth_year_rect->count() - 1)->text(),
             QStringLiteral("2020"));   // the fake clock's year minus 6
    QCOMPARE(profile->useredit_eye_edit_->text(), QStringLiteral("近视,散光"));
    // The comma-separated text is turned back into ticks: 近视 is box 2 and 散光 is box 4.
    QVERIFY(profile->useredit_eye_check[2]->isChecked() && profile->useredit_eye_check[4]->isChecked());
    QVERIFY(!profile->useredit_eye_check[0]->isChecked() && !profile->useredit_eye_check[1]->isChecked());
    QCOMPARE(profile->useredit_area->text(), QStringLiteral("浙江杭州西湖区"));
    QCOMPARE(profile->useredit_email_edit->text(), QStringLiteral("lin.xiaomou@example.com"));

    // What the points centre, the ambassador page and the gift page show (the points home in detail
    // in the points tests)
    PointsHomePage* home = p.main()->pointsHomePage();
    QCOMPARE(home->jifen_user->text(), QStringLiteral("林小眸"));
    QCOMPARE(home->jifen_tag->text(), QStringLiteral("明眸善睐"));
    QCOMPARE(home->jifen_sum->text(), QStringLiteral("5860"));
    QCOMPARE(home->jifen_logo_btn->text(), QStringLiteral("眼健康传播大使"));
    AmbassadorPage* ambassador = p.main()->ambassadorPage();
    QCOMPARE(ambassador->ds_nickname->text(), QStringLiteral("林小眸"));
    QCOMPARE(ambassador->ds_ex_count->text(), QStringLiteral("5"));
    QCOMPARE(ambassador->ds_light_coin->text(), QStringLiteral("36"));
    QCOMPARE(ambassador->jifen_tixian_value->text(), QStringLiteral("36"));
    QCOMPARE(ambassador->dx_btn1->tagText(), QStringLiteral("http://127.0.0.1:%1/code.png").arg(p.web.port()));
    QCOMPARE(ambassador->dx_btn3->tagText(), QStringLiteral("http://127.0.0.1:%1/poster.png").arg(p.web.port()));
    QCOMPARE(p.main()->giftDetailPage()->jifen_down_btn->tag(), 1);
    QCOMPARE(p.main()->reportPage()->resultLevel(), 2);
    QVERIFY(p.main()->reportPage()->reportAvailable());

    // Shared state
    QCOMPARE(st.ProfileProvince + st.ProfileCity + st.ProfileArea, QStringLiteral("浙江杭州西湖区"));
    QCOMPARE(st.PendingCommands, QStringLiteral("SLD=1,3,1315003C131500082B2F0008,00F6,01,02,02"));
    QCOMPARE(st.AmbassadorStatus, QStringLiteral("1"));
    QVERIFY(!st.UnreadNoticePending);
    QCOMPARE(st.SavedMobile, kMobile);
    QCOMPARE(st.SavedPassword, QStringLiteral("ravossa2020"));
    // The ball's logo shows only while nobody is logged in; the logout test expects it back.
    QVERIFY(p.ball->img_logo->isHidden());
    QVERIFY(p.main()->LightSource_bg->isHidden());

    // The settings record keeps the typed credentials, the password protected.
    QCOMPARE(rememberedLogin(p), qMakePair(kMobile, kPassword));
    // The stored line is encoded, so it is decoded before the search. Searching the raw value
    // would find nothing even if the password stood in the record unprotected.
    QVERIFY(!decodeRecordLine(p.t.settings.values.value("iniQorvex_9")).contains(kPassword));
}

// The reply's box commands wait in PendingCommands and go to the box once it is there.
void LoginTest::commandsOfTheReplyReachTheBox()
{
    AccountProgram p;
    // The pauses between commands run on the fake clock.
    QTimer clockMover;
    // Every 20 ms of real time moves the fake clock by 100 ms, so pauses pass five times as fast.
    // The timer fires only while events are processed, which the QTRY waits below do. It is
    // declared after the program and so destroyed before it, which keeps the lambda's reference
    // valid.
    QObject::connect(&clockMover, &QTimer::timeout, [&] { p.t.clock.advanceMs(100); });
    clockMover.start(20);
    p.logInWithFullReply();
    const QString command = QStringLiteral("SLD=1,3,1315003C131500082B2F0008,00F6,01,02,02");
    // The login comes before the box is plugged in, so the command has to be held in the queue
    // first.
    QCOMPARE(p.t.state.PendingCommands, command);
    QVERIFY(!p.t.hid.commandsReceived().contains(command));   // no box yet: they wait

    p.t.hid.plug();
    QTRY_VERIFY_WITH_TIMEOUT(p.ball->link->boxHeld(), 10000);
    p.t.clock.advanceMs(60000);   // the next look for a box
    QTRY_VERIFY_WITH_TIMEOUT(p.t.hid.commandsReceived().contains(command), 10000);
    // Awaited separately from the arrival, since the queue need not be empty at the moment the box
    // has the command.
    QTRY_VERIFY_WITH_TIMEOUT(p.t.state.PendingCommands.isEmpty(), 10000);
}

// Each row spoils one field and fills the other properly, so the message shows which check refused
// the login.
void LoginTest::refusedFieldsSendNothing_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no mobile") << "" << "pw" << "0:手机号码不能为空！";
    // One digit short of the eleven in a complete mobile number, so a field that is filled but too
    // short gets its own message.
    QTest::newRow("ten digits") << "1380013800" << "pw" << "0:手机号码输入有误！";
    QTest::newRow("no password") << "13800138000" << "" << "0:密码不能为空！";
}

void LoginTest::refusedFieldsSendNothing()
{
    QFETCH(QString, mobile);
    QFETCH(QString, password);
    QFETCH(QString, message);
    AccountProgram p;
    p.logIn(mobile, password);
    QCOMPARE(p.messages(), QStringList{message});
    // The refusal happens before anything is sent: one message, no request.
    QVERIFY(p.sentStartingWith("user/login").isEmpty());
}

void LoginTest::refusedCredentialsLeaveUserLoggedOut_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("messages");
    // The data carries an id on purpose. A login that took the data before looking at error_code
    // would set UserId to "7" and fail the test.
    const QByteArray data = R"("data":{"id":"7","nickname":"x"})";
    QTest::newRow("1013") << QByteArray(R"({"error_code":1013,"msg":"",)" + data + "}") << QStringList{"0:手机号码输入错误！"};
    // The code is a string here and a number in the row above; both forms have to be understood.
    QTest::newRow("1018") << QByteArray(R"({"error_code":"1018","msg":"",)" + data + "}") << QStringList{"0:密码错误！"};
    // Text that does not parse gives no message from the login, while JSON of the wrong shape, in
    // the rows below, gives the general one.
    QTest::newRow("not json") << QByteArray("<html>502</html>") << QStringList{};
    QTest::newRow("no error_code") << QByteArray(R"({"msg":"",)" + data + "}") << QStringList{"0:数据有误，请检查网络！"};
    QTest::newRow("an array") << QByteArray("[1,2]") << QStringList{"0:数据有误，请检查网络！"};
    // An error_code of 0 is not enough for a login: the data must also be an object.
    QTest::newRow("data not an object") << QByteArray(R"({"error_code":0,"msg":"","data":"7"})")
                                        << QStringList{"0:数据有误，请检查网络！"};
}

void LoginTest::refusedCredentialsLeaveUserLoggedOut()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, messages);
    AccountProgram p;
    p.replyToLogin(reply);
    p.logIn();
    QCOMPARE(p.messages(), messages);
    QVERIFY(p.t.state.UserId.isEmpty());
    QVERIFY(p.main()->accountPage()->my_login_layout->isHidden());
    QCOMPARE(p.main()->userlgoin->text(), QStringLiteral("登录查看更多权益"));
}

// Each row breaks one key and lists what is left behind. Effects of earlier steps show the reply's
// values, effects of later ones their starting values: an empty text, 0 or false. The letters in
// the column comments give the order of the steps.
void LoginTest::missingOrUnreadableKeyStopsAtItsStep_data()
{
    QTest::addColumn<QByteArray>("key");
    // Tells a removed key from a key with an empty value, which the value column alone could not.
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("birthLabel");   // step h
    QTest::addColumn<int>("useEyeTime");       // step j
    QTest::addColumn<bool>("commandsQueued");  // step t
    QTest::addColumn<QString>("userId");       // step u
    QTest::addColumn<bool>("avatar");          // step y
    QTest::newRow("no birth_month") << QByteArray("birth_month") << true << "" << "" << 0 << false << "" << false;
    QTest::newRow("birth_month not a number") << QByteArray("birth_month") << false << "六" << "" << 0 << false << "" << false;
    // This one does parse as a number but lies outside 1 to 12, and it stops at the same step as a
    // missing month.
    QTest::newRow("birth_month 13") << QByteArray("birth_month") << false << "13" << "" << 0 << false << "" << false;
    // A number, but not a whole one. The birth label is already set by then, and the eye time
    // stays 0.
    QTest::newRow("use_eye_time not a number") << QByteArray("use_eye_time") << false << "1.5" << "1992年6月" << 0 << false << ""
                                               << false;
    // A missing id stops the login before the commands are queued, not just before the user id is
    // set.
    QTest::newRow("no id") << QByteArray("id") << true << "" << "1992年6月" << 1268 << false << "" << false;
    // In this row and the next the user id is already set, so the user is logged in, has no avatar
    // and still gets the message.
    QTest::newRow("no last_result") << QByteArray("last_result") << true << "" << "1992年6月" << 1268 << true << "7" << false;
    QTest::newRow("no head_url") << QByteArray("head_url") << true << "" << "1992年6月" << 1268 << true << "7" << false;
}

// The steps before the missing key keep their effects; the later ones, the login itself among them,
// do not happen; the user is told the login failed, and nothing of the user's reaches the log.
void LoginTest::missingOrUnreadableKeyStopsAtItsStep()
{
    QFETCH(QByteArray, key);
    QFETCH(bool, removed);
    QFETCH(QString, value);
    QFETCH(QString, birthLabel);
    QFETCH(int, useEyeTime);
    QFETCH(bool, commandsQueued);
    QFETCH(QString, userId);
    QFETCH(bool, avatar);
    AccountProgram p;
    p.replyToLogin(changedReply(p.fullLoginReply(), key.constData(),
                                removed ? std::nullopt : std::optional<std::string>(value.toStdString())));
    // Without this, a row would also be judged by what earlier rows had logged.
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    p.logIn();
    // Restored before the first comparison, because a failing QCOMPARE leaves the method at once
    // and would keep the capturing handler installed for the tests that follow.
    qInstallMessageHandler(previous);

    QCOMPARE(p.profile()->useredit_birth_year_->text(), QStringLiteral("1992"));   // step g ran in every case
    QCOMPARE(p.profile()->useredit_birth->text(), birthLabel);
    QCOMPARE(p.t.state.UseEyeTime, useEyeTime);
    QCOMPARE(!p.t.state.PendingCommands.isEmpty(), commandsQueued);
    QCOMPARE(p.t.state.UserId, userId);
    QCOMPARE(!p.t.state.AvatarPicture.isNull(), avatar);
    QCOMPARE(p.messages(), QStringList{"0:数据有误，请检查网络！"});
    // Searching for "secret" alone finds the typed password in plain form and with its slash
    // written as %2F. The whole log is printed on failure.
    QVERIFY2(!captured.join('\n').contains("secret") && !captured.join('\n').contains(kMobile), qPrintable(captured.join('\n')));
}

// The rows show two rules. A waiting LoginPosition other than 0 replaces the current position, as
// with 0 and 12, which sends 12. The automatic flag is 1 for position 0 and 0 for positions 10, 12
// and 14.
void LoginTest::positionDecidesAutomaticFlag_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("waiting");   // LoginPosition
    QTest::addColumn<bool>("fromMenuHeader");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("library page") << 0 << 0 << false << "is_auto/1/position/0" << 0;
    QTest::newRow("account page") << 10 << 0 << false << "is_auto/0/position/10" << 10;
    QTest::newRow("ball's login prompt") << 0 << 12 << false << "is_auto/0/position/12" << 12;
    QTest::newRow("menu header") << 0 << 0 << true << "is_auto/0/position/14" << 14;
}

void LoginTest::positionDecidesAutomaticFlag()
{
    QFETCH(int, current);
    QFETCH(int, waiting);
    QFETCH(bool, fromMenuHeader);
    QFETCH(QString, sent);
    QFETCH(int, currentAfter);
    AccountProgram p;
    p.replyToLogin(p.fullLoginReply());
    p.t.state.CurrentPosition = current;
    p.t.state.LoginPosition = waiting;
    if (fromMenuHeader) {
        auto* menu = dynamic_cast<MenuWindow*>(p.windows.ballMenu(true)->widget());
        p.letPausesEnd();
        // Pressing the menu's header is what leads to position 14, so the row sets neither
        // position itself and lets this call do it.
        menu->Glyphtitle_labelMouseDown();
        QVERIFY(p.login()->isVisible());   // opened on the account page, nobody logged in
        QCOMPARE(p.main()->TabControl1->currentIndex(), 5);
    }
    p.logIn();
    // After "/password/" comes "secret%2Fpw/is_auto/0/position/14/...". Section 0 is the password,
    // so sections 1 to 4 give "is_auto/0/position/14". This counts correctly only because the
    // password's slash is encoded. value(0) gives an empty text when nothing was sent, and the
    // comparison fails without an index error.
    QCOMPARE(p.sentStartingWith("user/login/").value(0).section("/password/", 1).section('/', 1, 4), sent);
    QCOMPARE(p.t.state.CurrentPosition, currentAfter);
    // The waiting position is used up by the login, so the next one does not report the same place
    // again.
    QCOMPARE(p.t.state.LoginPosition, 0);
}

void LoginTest::enterRules()
{
    AccountProgram p;
    p.replyToLogin(p.fullLoginReply());
    TMessage_Userlogin* dialog = p.login();
    p.main()->userlgoinClick();
    QVERIFY(dialog->isVisible());
    // focusWidget() gives the child that holds the focus within the dialog, even if the window is
    // not the active one. The cast is there because QCOMPARE wants both sides to have the same
    // type.
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->Message_Userlogin_teledit));

    QTest::keyClicks(dialog->Message_Userlogin_teledit, "1380013a8000");   // the letter is dropped
    QCOMPARE(dialog->mobileText(), QStringLiteral("13800138000"));
    QTest::keyClick(dialog->Message_Userlogin_teledit, Qt::Key_Return);
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->Message_Userlogin_pwdedit));
    // Return in the mobile field only moves on to the password; the login must not start from
    // there.
    QVERIFY(p.sentStartingWith("user/login").isEmpty());

    QVERIFY(dialog->Message_Userlogin_pwdedit->masked());
    QCOMPARE(dialog->Message_Userlogin_pwdedit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(dialog->Message_Userlogin_pwdedit, "pw");
    QTest::keyClick(dialog->Message_Userlogin_pwdedit, Qt::Key_Return);
    // The exact count also catches one press of Return being handled twice.
    QCOMPARE(p.sentStartingWith("user/login").size(), 1);
    QVERIFY(dialog->isHidden());   // the login undims the main window, which closes the dialog
}

void LoginTest::unreadMessageNotice_data()
{
    // Held as JSON text so that a row can tell the number 1 from the string "1". changedReply()
    // writes strings only, which is why this test edits the reply itself.
    QTest::addColumn<QString>("isMessage");   // the JSON of is_message in the login reply
    QTest::addColumn<bool>("notice");
    QTest::newRow("number 1") << "1" << true;
    QTest::newRow("string 1") << R"("1")" << true;
    QTest::newRow("number 0") << "0" << false;
    QTest::newRow("string 0") << R"("0")" << false;
    // A flag that is no number counts as "no notice" and does not stop the login, unlike an
    // unreadable birth_month.
    QTest::newRow("no number") << R"("yes")" << false;
}

// The unread-message notice comes whether the service sends the flag as a number or as a string.
void LoginTest::unreadMessageNotice()
{
    QFETCH(QString, isMessage);
    QFETCH(bool, notice);
    AccountProgram p;
    auto json = nlohmann::ordered_json::parse(p.fullLoginReply().toStdString());
    json["data"]["is_message"] = nlohmann::ordered_json::parse(isMessage.toStdString());
    p.replyToLogin(QByteArray::fromStdString(json.dump()));
    p.logIn();
    QCOMPARE(p.t.state.UserId, QStringLiteral("7"));
    QCOMPARE(p.t.state.UnreadNoticePending, notice);
}

void LoginTest::logoutClearsAccountAndRememberedCredentials()
{
    AccountProgram p;
    p.logInWithFullReply();
    // Makes sure there is something to forget; otherwise the empty record further down would prove
    // nothing.
    QCOMPARE(rememberedLogin(p).first, kMobile);
    // Drops the requests of the login, so that the later check on sent() sees the logout alone.
    p.web.clearRequests();

    // While somebody is logged in, this button logs out.
    p.main()->accountPage()->my_login_btn->click();

    AppState& st = p.t.state;
    QVERIFY(st.UserId.isEmpty());
    QVERIFY(p.main()->accountPage()->my_login_layout->isHidden());
    QVERIFY(!p.main()->accountPage()->my_nologin_layout->isHidden());
    QCOMPARE(p.main()->userlgoin->text(), QStringLiteral("登录查看更多权益"));
    QCOMPARE(p.main()->userlgoin->width(), 129);
    QVERIFY(!p.ball->img_logo->isHidden());
    for (QWidget* menu : {p.windows.ballMenu(false)->widget(), p.windows.trayMenu(false)->widget()}) {
        QCOMPARE(label(menu, "login_title_"), QStringLiteral("登录后可查看更多内容"));
        QCOMPARE(label(menu, "login_jifen_"), QStringLiteral("---积分"));
    }
    QVERIFY(p.login()->mobileText().isEmpty() && p.login()->passwordText().isEmpty());
    QVERIFY(st.SavedMobile.isEmpty() && st.SavedPassword.isEmpty());
    // The record itself stays. Its separator alone means an empty mobile and an empty password.
    QCOMPARE(decodeRecordLine(p.t.settings.values.value("iniQorvex_9")), QStringLiteral("_"));
    QVERIFY(st.AvatarPicture.isNull());
    // Logging out is done entirely on this side; the service is not told.
    QVERIFY(p.sent().isEmpty());

    // The next login shows no picture of the previous user when its reply has none.
    p.replyToLogin(changedReply(p.fullLoginReply(), "head_url", std::string()));
    p.logIn();
    // Shows that this login went through, so the empty picture below is its result and not a
    // leftover of the logout.
    QCOMPARE(st.UserId, QStringLiteral("7"));
    QVERIFY(st.AvatarPicture.isNull());
}

void LoginTest::automaticLoginAtStartUsesRememberedCredentials()
{
    // The callback prepares the reply and the settings while the program is being constructed.
    // They have to be there before the start looks for a remembered login; set after the
    // constructor, they would come too late.
    AccountProgram p([](AccountProgram& q) {
        q.replyToLogin(q.fullLoginReply());
        // Sealed with the program's own protector, so the start can open it again.
        const QByteArray sealed = q.t.protector.protect(QByteArrayLiteral("remembered"));
        q.t.settings.values["iniQorvex_1"] = encodeRecordLine(q.t.ctx.programPath);
        // Mobile, "_" and the sealed password in Base64, whose standard alphabet has no underscore
        // and so cannot be mistaken for the separator.
        q.t.settings.values["iniQorvex_9"] = encodeRecordLine("13800138000_" + QString::fromLatin1(sealed.toBase64()));
    });
    // The test makes no login call itself, so this one request comes from the start.
    QCOMPARE(p.sentStartingWith("user/login/"),
             QStringList{"user/login/mobile/13800138000/password/remembered/is_auto/1/position/0/device_code/"});
    QCOMPARE(p.t.state.UserId, QStringLiteral("7"));
    QCOMPARE(p.login()->passwordText(), QStringLiteral("remembered"));
}

// The remembered password was sealed with a key this user no longer has: no login goes out with it, the
// login window comes up once with the number in it, and the password typed there is remembered anew.
void LoginTest::lostKeyAsksForThePasswordOnce()
{
    QTemporaryDir elsewhere;
    AccountProgram p([&elsewhere](AccountProgram& q) {
        q.replyToLogin(q.fullLoginReply());
        // A protector on another key file seals with a key that the program's own protector does
        // not have.
        SodiumDataProtector lostKey(elsewhere.filePath("protector.key"));
        const QByteArray sealed = lostKey.protect(QByteArrayLiteral("remembered"));
        q.t.settings.values["iniQorvex_1"] = encodeRecordLine(q.t.ctx.programPath);
        q.t.settings.values["iniQorvex_9"] = encodeRecordLine(kMobile + "_" + QString::fromLatin1(sealed.toBase64()));
    });
    TMessage_Userlogin* dialog = p.login();
    QVERIFY(p.sentStartingWith("user/login").isEmpty());
    // Nothing in the test opened the dialog; the start did, after the password failed to open.
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->mobileText(), kMobile);
    QVERIFY(dialog->passwordText().isEmpty());
    // The number is already filled in, so the focus goes straight to the field that is missing.
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->Message_Userlogin_pwdedit));
    QVERIFY(p.messages().isEmpty());

    QTest::keyClicks(dialog->Message_Userlogin_pwdedit, "typed");
    QTest::keyClick(dialog->Message_Userlogin_pwdedit, Qt::Key_Return);
    QCOMPARE(p.sentStartingWith("user/login/"),
             QStringList{"user/login/mobile/13800138000/password/typed/is_auto/1/position/0/device_code/"});
    QCOMPARE(p.t.state.UserId, QStringLiteral("7"));
    QVERIFY(dialog->isHidden());
    // Sealed with the key there is now.
    QCOMPARE(rememberedLogin(p), qMakePair(kMobile, QStringLiteral("typed")));
}
