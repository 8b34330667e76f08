/*
 * Checks the profile window of a logged-in user: its region, eye and sex choices, the save request
 * built from them, and the avatar upload. Most tests start from EditingProfile, which logs in,
 * opens the window in its edit layout and forgets the requests made so far; two start from the
 * plain AccountProgram because they need the window before editing or an altered login reply. A
 * test sets the service's answer first, then clicks, then reads the request back. A successful
 * save logs in again, so its effects reach beyond the profile.
 */
#include "tst_account.h"

#include "AccountFixture.h"
#include "service/UploadLimits.h"
#include "widgets/PasswordEdit.h"
#include "widgets/RectButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace {

// Logged in with the full reply, the profile shown in its edit layout.
struct EditingProfile : AccountProgram {
    // Points into the program and is not owned here; it is set in the constructor once the login
    // is done.
    TUserEdit* w = nullptr;
    EditingProfile()
    {
        // The order matters: the login fills the fields, show() opens the read-only layout and
        // clears the picture address, and only then can the edit button switch over.
        logInWithFullReply();
        w = profile();
        w->show();
        w->useredit_edit->click();
        // From here on, the recorded requests are those the test itself causes.
        web.clearRequests();
    }
    int provinceRow(const QString& name) const
    {
        const auto found = w->useredit_year->findItems(name, Qt::MatchExactly);
        // -1 when the province is not in the list, so a mistyped name does not end in first() on
        // an empty list.
        return found.isEmpty() ? -1 : w->useredit_year->row(found.first());
    }
};

// The %1 takes the nickname, already encoded. arg() replaces only the marker with the lowest
// number, so %2C, %40 or %91 in the encoded text stay as they are. This holds for one call only: a
// second arg() would take %2C for its marker.
const QString kSaveOfTheFullReply = QStringLiteral(
    "user/updateUserInfo/user_id/7/nickname/%1/mobile/13800138000/password/ravossa2020/sex/2/birth_year/1992/birth_month/6"
    "/eye_status/%E8%BF%91%E8%A7%86%2C%E6%95%A3%E5%85%89/province/%E6%B5%99%E6%B1%9F/city/%E6%9D%AD%E5%B7%9E"
    "/area/%E8%A5%BF%E6%B9%96%E5%8C%BA/mail/lin.xiaomou%40example.com/");

}  // namespace

void ProfileTest::showSelectsTheRegionOfTheLogin()
{
    AccountProgram p;
    p.logInWithFullReply();
    TUserEdit* w = p.profile();
    // Planted so that the check below proves that show() clears it; a save must not mistake an old
    // address for a new upload.
    p.t.state.PictureUrl = "left over";
    w->show();
    QVERIFY(!p.main()->LightSource_bg->isHidden());
    QVERIFY(p.t.state.PictureUrl.isEmpty());
    QVERIFY(!w->useredit_info_layout->isHidden());
    QVERIFY(w->useredit_edit_layout->isHidden());
    QVERIFY(w->useredit_editpic->isHidden());
    QCOMPARE(w->useredit_year->currentItem()->text(), QStringLiteral("浙江"));
    QCOMPARE(w->useredit_year_->text(), QStringLiteral("浙江"));
    QCOMPARE(w->useredit_month->currentText(), QStringLiteral("杭州"));
    QVERIFY(w->useredit_month->isEnabled());
    QCOMPARE(w->useredit_day->currentText(), QStringLiteral("西湖区"));
    QVERIFY(w->useredit_day->isEnabled());
    // CityCode runs parallel to the rows of the city box, so the row number of the chosen city
    // finds its code.
    QCOMPARE(w->CityCode.value(w->useredit_month->currentIndex()), QStringLiteral("1"));

    w->closeButton()->click();
    QVERIFY(w->isHidden());
    // Closing the window has to lift the dimming that show() put over the main window.
    QVERIFY(p.main()->LightSource_bg->isHidden());
}

void ProfileTest::eyeStatusBoxes()
{
    EditingProfile p;
    auto& box = p.w->useredit_eye_check;
    auto text = [&] { return p.w->useredit_eye_edit_->text(); };
    box[2]->click();   // 近视 off
    box[4]->click();   // 散光 off
    // Both ticks from the login are gone, so the steps below start from an empty text.
    QCOMPARE(text(), QString());

    box[1]->click();
    box[2]->click();
    QCOMPARE(text(), QStringLiteral("老花,近视"));
    box[1]->click();
    box[2]->click();
    // Box 2 is ticked before box 1 this time. The text still names box 1 first, because it follows
    // the order of the boxes and not that of the clicks.
    box[2]->click();
    box[1]->click();
    QCOMPARE(text(), QStringLiteral("老花,近视"));   // ticked the other way round

    box[0]->click();   // good eyesight stands alone
    QCOMPARE(text(), QStringLiteral("视力良好"));
    for (int i = 1; i < 6; ++i)
        QVERIFY(!box[size_t(i)]->isChecked() && !box[size_t(i)]->isEnabled());
    // Unticking good eyesight enables the others again but does not bring back the ticks they had
    // before.
    box[0]->click();
    QCOMPARE(text(), QString());
    for (int i = 1; i < 6; ++i)
        QVERIFY(box[size_t(i)]->isEnabled());
}

void ProfileTest::regionChoicesLoadAndDisable()
{
    EditingProfile p;
    TUserEdit* w = p.w;
    w->useredit_year_rectClick();
    QVERIFY(!w->useredit_year->isHidden());
    w->useredit_birth_yearClick();   // one pop-up at a time
    QVERIFY(w->useredit_year->isHidden());
    QVERIFY(!w->useredit_birth_year_rect->isHidden());
    w->useredit_birth_year_rectClick(w->useredit_birth_year_rect->count() - 1);
    QCOMPARE(w->useredit_birth_year_->text(), QStringLiteral("2020"));
    QVERIFY(w->useredit_birth_year_rect->isHidden());

    // A municipality: its districts are its cities, and they have no districts of their own.
    w->useredit_year_rectClick();
    w->useredit_yearClick(p.provinceRow("北京"));
    QVERIFY(w->useredit_year->isHidden());
    QCOMPARE(w->useredit_year_->text(), QStringLiteral("北京"));
    QCOMPARE(w->useredit_month->itemText(0), QStringLiteral("东城"));
    // No city is chosen for the user after a change of province, so the district box has nothing
    // to offer yet.
    QCOMPARE(w->useredit_month->currentIndex(), -1);
    QVERIFY(w->useredit_month->isEnabled());
    QVERIFY(!w->useredit_day->isEnabled());
    // The row is selected before the handler is called, so the box already shows the new city when
    // the handler runs.
    w->useredit_month->setCurrentIndex(0);
    w->useredit_monthChange(0);
    QCOMPARE(w->useredit_day->count(), 0);
    QVERIFY(!w->useredit_day->isEnabled());

    w->useredit_yearClick(p.provinceRow("浙江"));
    // Back in a province with districts, the box stays empty until a city is picked.
    QCOMPARE(w->useredit_day->count(), 0);
    const int hangzhou = w->useredit_month->findText("杭州");
    w->useredit_month->setCurrentIndex(hangzhou);
    w->useredit_monthChange(hangzhou);
    QVERIFY(w->useredit_day->isEnabled());
    QCOMPARE(w->useredit_day->currentIndex(), -1);
    // RegionCode is matched to the district rows in the same way as CityCode to the cities.
    QCOMPARE(w->RegionCode.value(w->useredit_day->findText("上城区")), QStringLiteral("2"));

    // Province and city chosen, no district: the save names the two.
    p.replyText("user/updateUserInfo/*", "ok");
    w->useredit_commit->click();
    const QString save = p.sentStartingWith("user/updateUserInfo/").value(0);
    // The address goes from the city straight to the mail. A district that was not chosen is left
    // out with its name, not sent as an empty segment.
    QVERIFY2(save.endsWith("/province/%E6%B5%99%E6%B1%9F/city/%E6%9D%AD%E5%B7%9E/mail/lin.xiaomou%40example.com/"),
             qPrintable(save));
}

void ProfileTest::saveSendsTheEditLayoutAndLogsInAgain()
{
    EditingProfile p;
    p.replyText("user/updateUserInfo/*", "ok");
    p.w->useredit_nickname_edit->setText("Tom Lee");
    p.w->useredit_commit->click();

    // The space in the name is sent as "+", the form encoding, while the "@" of the mail address
    // becomes %40.
    QCOMPARE(p.sentStartingWith("user/updateUserInfo/"), QStringList{kSaveOfTheFullReply.arg("Tom+Lee")});
    // The profile's credentials log in again, which refreshes every window.
    QCOMPARE(p.sentStartingWith("user/login/").value(0).section("/is_auto/", 0, 0),
             QStringLiteral("user/login/mobile/13800138000/password/ravossa2020"));
    QCOMPARE(p.login()->passwordText(), QStringLiteral("ravossa2020"));
    QVERIFY(!p.w->editing());
    QVERIFY(p.w->useredit_editpic->isHidden());
    // Only the first message is compared, so anything the following login reports does not matter
    // here.
    QCOMPARE(p.messages().value(0), QStringLiteral("0:保存成功！"));
}

void ProfileTest::saveFailureKeepsTheEditLayout()
{
    EditingProfile p;
    p.replyText("user/updateUserInfo/*", "fail");
    p.w->useredit_nickname_edit->setText("小明");
    p.w->useredit_commit->click();
    QCOMPARE(p.sentStartingWith("user/updateUserInfo/"),
             QStringList{kSaveOfTheFullReply.arg("%E5%B0%8F%E6%98%8E")});
    QCOMPARE(p.messages(), QStringList{"0:更新不成功，麻烦检查一下网络！"});
    QVERIFY(p.w->editing());
    // The typed name is still there, so the user can try again without entering it once more.
    QCOMPARE(p.w->useredit_nickname_edit->text(), QStringLiteral("小明"));
    QVERIFY(p.sentStartingWith("user/login/").isEmpty());
}

void ProfileTest::headUrlOnlyAfterAnUploadInThisShowing()
{
    EditingProfile p;
    QTemporaryDir dir;
    const QString file = dir.filePath("me.jpg");
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(file, "JPG"));
    // Stands in for the file dialog, which would otherwise wait for a user.
    p.w->chooseAvatarFile = [&](QWidget*) { return file; };
    // In JSON, "\/" is just another way to write a slash, so the address has to arrive with plain
    // slashes.
    p.web.reply("user/updateHeadUrl/*",
                {QStringLiteral(R"({"error_code":0,"msg":"ok","data":"http:\/\/127.0.0.1:%1\/avatar.png"})").arg(p.web.port()).toUtf8()});
    p.replyText("user/updateUserInfo/*", "ok");

    // Only the edit layout uploads.
    p.w->close();
    p.w->show();
    p.web.clearRequests();
    p.w->useredit_logoClick();
    QVERIFY(p.web.requests().isEmpty());

    p.w->useredit_edit->click();
    p.w->useredit_editpic->click();
    const LocalService::Request upload = p.web.requests().value(0);
    QCOMPARE(upload.method, QStringLiteral("POST"));
    QCOMPARE(upload.path, LocalService::kServicePath + "user/updateHeadUrl/user_id/7");
    QCOMPARE(upload.fields.value("user_id"), QStringLiteral("7"));
    QCOMPARE(upload.files.value(0).name, QStringLiteral("image"));
    QCOMPARE(upload.files.value(0).contentType, QByteArray("image/jpg"));
    QCOMPARE(p.t.state.PictureUrl, QStringLiteral("http://127.0.0.1:%1/avatar.png").arg(p.web.port()));
    QCOMPARE(p.w->useredit_logo->pixmap().size(), p.w->useredit_logo->size());

    p.w->useredit_commit->click();
    // The save sends a 1 for "there is a new picture" and not the address of the picture.
    QVERIFY(p.sentStartingWith("user/updateUserInfo/").value(0).contains("/head_url/1/"));

    // A new showing forgets the upload, so the next save equals the template, which has no
    // head_url.
    p.w->close();
    p.w->show();
    p.w->useredit_edit->click();
    // The earlier save would otherwise be in the list too, and the comparison is with the whole
    // list.
    p.web.clearRequests();
    p.w->useredit_commit->click();
    QCOMPARE(p.sentStartingWith("user/updateUserInfo/"), QStringList{kSaveOfTheFullReply.arg("%E6%9E%97%E5%B0%8F%E7%9C%B8")});
}

// The avatar has the cap of every upload: a file past it is refused by its size, unread and unsent,
// with a message; one of exactly the cap goes whole.
void ProfileTest::avatarPastTheUploadCapIsRefusedUnread()
{
    EditingProfile p;
    QTemporaryDir dir;
    const QString file = dir.filePath("big.jpg");
    QFile big(file);
    // resize() gives the file its length without a large buffer being written. One byte over the
    // cap is the smallest size that must be refused.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(uploads::kCapBytes + 1));
    big.close();
    p.w->chooseAvatarFile = [&](QWidget*) { return file; };
    p.web.reply("user/updateHeadUrl/*", {QByteArrayLiteral(R"({"error_code":1,"msg":"no","data":""})")});
    p.w->useredit_editpic->click();
    QCOMPARE(p.messages(), QStringList{"0:图片不能超过16MB！"});
    QVERIFY(p.web.requests().isEmpty());
    QVERIFY(p.t.state.PictureUrl.isEmpty());

    QVERIFY(QFile::resize(file, uploads::kCapBytes));
    p.w->useredit_editpic->click();
    // Still the one message of the first attempt: a file of exactly the cap is not refused for its
    // size.
    QCOMPARE(p.messages().size(), 1);
    QCOMPARE(p.web.requests().size(), 1);
    // The full length arrived, so nothing was cut off on the way.
    QCOMPARE(p.web.requests().value(0).files.value(0).data.size(), uploads::kCapBytes);
}

// What the service gave back goes back to it whole, though the fields take fewer characters typed.
void ProfileTest::valuesLongerThanTheTypingLimitArePreserved()
{
    AccountProgram p;
    auto reply = nlohmann::ordered_json::parse(p.fullLoginReply().toStdString());
    reply["data"]["password"] = "a-password-of-21-chars";
    reply["data"]["nickname"] = "Nickname of 17 ch";
    p.replyToLogin(QByteArray::fromStdString(reply.dump()));
    p.logIn();
    TUserEdit* w = p.profile();
    // The maxLength of a QLineEdit also cuts text set by the program. For this to hold, the typing
    // limit must not shorten what the login fills in.
    QCOMPARE(w->password(), QStringLiteral("a-password-of-21-chars"));
    QCOMPARE(w->useredit_nickname_edit->text(), QStringLiteral("Nickname of 17 ch"));

    w->show();
    w->useredit_edit->click();
    // A failed save is enough here, because only the request is looked at and no second login
    // follows.
    p.replyText("user/updateUserInfo/*", "fail");
    w->useredit_commit->click();
    const QString save = p.sentStartingWith("user/updateUserInfo/").value(0);
    QVERIFY2(save.contains("/nickname/Nickname+of+17+ch/") && save.contains("/password/a-password-of-21-chars/"), qPrintable(save));
}

// Ticking one sex box unticks the other and unticking one ticks the other; the save names the one ticked.
void ProfileTest::sexBoxesKeepExactlyOneTicked()
{
    EditingProfile p;
    QCheckBox* boy = p.w->useredit_sex_boy;
    QCheckBox* girl = p.w->useredit_sex_girl;
    QVERIFY(!boy->isChecked() && girl->isChecked());   // the login's "sex" is 2
    struct Step {
        QCheckBox* clicked;
        bool boyAfter;
    };
    // Starting with girl ticked: clicking boy moves the tick to boy, clicking boy again moves it
    // back to girl, and the same happens the other way round. The last step ends on boy.
    const Step steps[] = {{boy, true}, {boy, false}, {girl, true}, {girl, false}, {boy, true}};
    for (const Step& s : steps) {
        s.clicked->click();
        QCOMPARE(boy->isChecked(), s.boyAfter);
        QCOMPARE(girl->isChecked(), !s.boyAfter);
    }

    p.replyText("user/updateUserInfo/*", "ok");
    p.w->useredit_commit->click();
    const QString save = p.sentStartingWith("user/updateUserInfo/").value(0);
    // 1 stands for boy. The login had 2, so the value shows that the save reads the boxes and not
    // the old reply.
    QVERIFY2(save.contains("/sex/1/"), qPrintable(save));
}
