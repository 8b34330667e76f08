/*
 * Tests the ambassador part of the points pages: the entry button, the application form, the
 * promotion panels and pictures, and the withdrawal of light coins. Each test makes a real login
 * against a local service, with single fields of the reply changed to set the starting state. It
 * then works the page's own widgets and compares the requests sent, the messages recorded and the
 * labels shown. Windows that block until they are closed need their answer arranged before the
 * click that opens them.
 */
#include "tst_points.h"

// The login's own fixture: the program's windows against a real local service.
#include "../account/AccountFixture.h"

#include "account/RegionList.h"
#include "account/TUserEdit.h"
#include "lists/ListView.h"
#include "ModalHelper.h"
#include "points/AmbassadorApplyPage.h"
#include "points/AmbassadorPage.h"
#include "points/GiftDetailPage.h"
#include "points/OverlayPanel.h"
#include "points/PointsHomePage.h"
#include "reports/TReport.h"
#include "SaveDialog.h"
#include "widgets/RectButton.h"
#include "widgets/TileButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace {

const QByteArray kDone = R"({"error_code":0,"msg":"ok","data":""})";

// A real login with the dev service's full reply, with `changes` made to its data.
struct Ambassador : AccountProgram {
    // The changes go into the reply before the login, so the program picks them up along its
    // normal path. The values are stored as JSON strings, and a key the reply lacks is added.
    explicit Ambassador(const QMap<QByteArray, QString>& changes = {})
    {
        auto json = nlohmann::ordered_json::parse(fullLoginReply().toStdString());
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            json["data"][it.key().constData()] = it.value().toStdString();
        replyToLogin(QByteArray::fromStdString(json.dump()));
        logIn();
        // The login sends requests of its own. Clearing them, and the messages, lets a test
        // compare complete lists that hold only its own actions.
        web.clearRequests();
        messages().clear();
    }
    AmbassadorPage* page() { return main()->ambassadorPage(); }
    AmbassadorApplyPage* form() { return main()->ambassadorApplyPage(); }
    int shownPage() { return main()->TabControl1->currentIndex(); }

    // The form with every field filled, province `province` and city `city` chosen (and the first area
    // when the city has any).
    void fillForm(const QString& name, int province, int city)
    {
        // Opens the form, which also empties it, so this has to come before the fields are filled.
        // It works only with a status that leads to the form, not with "0" or "1".
        main()->pointsHomePage()->jifen_logo_btnClick();
        AmbassadorApplyPage* f = form();
        f->jifen_apply_realname->setText(name);
        f->jifen_apply_tel->setText(QStringLiteral("13900001111"));
        f->jifen_apply_occupate->setText(QStringLiteral("教师"));
        f->jifen_apply_position->setText(QStringLiteral("班主任"));
        f->jifen_apply_address->setText(QStringLiteral("文一路1号"));
        // The order matters: choosing a province replaces the cities, and choosing a city fills
        // the areas.
        f->useredit_yearClick(province);
        f->useredit_month->setCurrentIndex(city);
        f->useredit_monthChange(city);
        if (f->useredit_day->count() > 0)
            f->useredit_day->setCurrentIndex(0);
    }
};

QStringList itemsOf(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

}  // namespace

void AmbassadorTest::entryButtonByStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("messages");
    // Three statuses, three outcomes: "1" opens the ambassador page, "0" stays on the points page
    // with a message, and an empty one opens the form.
    QTest::newRow("ambassador") << "1" << 13 << QStringList();
    QTest::newRow("waiting") << "0" << 1 << QStringList{"2:申请已提交，请耐心等待审核"};
    QTest::newRow("not applied") << "" << 12 << QStringList();
}

void AmbassadorTest::entryButtonByStatus()
{
    QFETCH(QString, status);
    QFETCH(int, page);
    QFETCH(QStringList, messages);
    Ambassador p({{"status", status}});
    QCOMPARE(p.t.state.AmbassadorStatus, status);
    p.main()->showPage(PageIndex::PointsHome);
    // An old name is put into the form first, so that finding the field empty later shows that
    // opening cleared it.
    p.form()->jifen_apply_realname->setText(QStringLiteral("旧的"));
    p.main()->pointsHomePage()->jifen_logo_btnClick();
    QCOMPARE(p.shownPage(), page);
    QCOMPARE(p.messages(), messages);
    // The remaining checks concern the form, which only the "not applied" row reaches.
    if (page != 12)
        return;
    // The form: emptied, the profile's provinces, no city or area to choose yet.
    AmbassadorApplyPage* f = p.form();
    QVERIFY(f->jifen_apply_realname->text().isEmpty());
    QCOMPARE(f->useredit_year->count(), p.profile()->useredit_year->count());
    QCOMPARE(f->useredit_year->item(0)->text(), QStringLiteral("北京"));
    QVERIFY(f->useredit_year_->text().isEmpty());
    // Cities depend on a province and areas on a city, so both lists stay disabled until the
    // choice before them is made.
    QVERIFY(!f->useredit_month->isEnabled() && !f->useredit_day->isEnabled());
    QVERIFY(p.sent().isEmpty());
}

void AmbassadorTest::refusedApplicationsSendNothing_data()
{
    QTest::addColumn<QString>("field");   // emptied or changed after a full form
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "jifen_apply_realname" << "" << "2:真实姓名不能为空！";
    QTest::newRow("no mobile") << "jifen_apply_tel" << "" << "2:手机号码不能为空！";
    // One digit short of the eleven of the number that fillForm enters.
    QTest::newRow("ten digits") << "jifen_apply_tel" << "1390000111" << "2:手机号码输入有误！";
    QTest::newRow("no occupation") << "jifen_apply_occupate" << "" << "2:职业不能为空！";
    QTest::newRow("no position") << "jifen_apply_position" << "" << "2:职位不能为空！";
    QTest::newRow("no detail address") << "jifen_apply_address" << "" << "2:地址不能为空！";
    // The detail address is filled in here, yet the message is the same: a missing area or
    // province also counts as a missing address.
    QTest::newRow("no area") << "useredit_day" << "" << "2:地址不能为空！";
    QTest::newRow("no province") << "useredit_year" << "" << "2:地址不能为空！";
}

void AmbassadorTest::refusedApplicationsSendNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // Status "2" is neither waiting nor accepted, so the entry button opens the form.
    Ambassador p({{"status", "2"}});
    // A province and city with areas are needed, as the "no area" row takes the area away again.
    p.fillForm(QStringLiteral("林小眸"), 2, 0);   // 河北, 石家庄 with its areas
    AmbassadorApplyPage* f = p.form();
    // The field's name decides how it is spoilt. A line edit gets the value, the area list loses
    // its choice, and for the province, which is neither, the form is opened afresh so that
    // nothing is chosen.
    if (auto* e = f->findChild<QLineEdit*>(field))
        e->setText(value);
    else if (field == QLatin1String("useredit_day"))
        f->useredit_day->setCurrentIndex(-1);
    else
        p.main()->pointsHomePage()->jifen_logo_btnClick();   // the form anew: nothing chosen
    // Opening afresh has also emptied the text fields. They are filled again so that the province
    // is all that is missing and no earlier message gets in first.
    if (field == QLatin1String("useredit_year")) {
        f->jifen_apply_realname->setText(QStringLiteral("林小眸"));
        f->jifen_apply_tel->setText(QStringLiteral("13900001111"));
        f->jifen_apply_occupate->setText(QStringLiteral("教师"));
        f->jifen_apply_position->setText(QStringLiteral("班主任"));
        f->jifen_apply_address->setText(QStringLiteral("文一路1号"));
    }
    f->jifen_apply_btn->click();
    QCOMPARE(p.messages(), QStringList{message});
    QVERIFY(p.sent().isEmpty());
}

void AmbassadorTest::applicationRequest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("province");
    // Every value is percent-encoded UTF-8, so 林 becomes %E6%9E%97. Where a city has no areas, the
    // request leaves out the area part altogether instead of sending an empty one.
    QTest::addColumn<QString>("request");
    // 北京's districts are its cities and have no areas; 河北 石家庄 has areas, the first is 长安区.
    QTest::newRow("city without areas") << "林小眸" << 0
                                        << "integral/submitApply/user_id/7/realname/%E6%9E%97%E5%B0%8F%E7%9C%B8/mobile/13900001111"
                                           "/profession/%E6%95%99%E5%B8%88/position/%E7%8F%AD%E4%B8%BB%E4%BB%BB"
                                           "/province/%E5%8C%97%E4%BA%AC/city/%E4%B8%9C%E5%9F%8E"
                                           "/address/%E6%96%87%E4%B8%80%E8%B7%AF1%E5%8F%B7";
    // The slash has to travel as %2F; sent as it is, it would cut the name into two parts of the
    // path. The space becomes %20.
    QTest::newRow("space and slash in the name")
        << "Lin Xiao/Mou" << 2
        << "integral/submitApply/user_id/7/realname/Lin%20Xiao%2FMou/mobile/13900001111"
           "/profession/%E6%95%99%E5%B8%88/position/%E7%8F%AD%E4%B8%BB%E4%BB%BB"
           "/province/%E6%B2%B3%E5%8C%97/city/%E7%9F%B3%E5%AE%B6%E5%BA%84/area/%E9%95%BF%E5%AE%89%E5%8C%BA"
           "/address/%E6%96%87%E4%B8%80%E8%B7%AF1%E5%8F%B7";
}

void AmbassadorTest::applicationRequest()
{
    QFETCH(QString, name);
    QFETCH(int, province);
    QFETCH(QString, request);
    Ambassador p({{"status", "2"}});
    p.web.reply(QStringLiteral("integral/submitApply/*"), {kDone});
    p.fillForm(name, province, 0);
    // Province 0 is 北京, whose cities have no areas, so the area list must stay disabled there and
    // be usable for the other row.
    QCOMPARE(p.form()->useredit_day->isEnabled(), province != 0);
    p.form()->jifen_apply_btn->click();
    QCOMPARE(p.sent(), QStringList{request});
    QCOMPARE(p.messages(), QStringList{"2:申请已提交，请耐心等待审核"});
    // The status turns to waiting without a new login, as soon as the service accepts the
    // application.
    QCOMPARE(p.t.state.AmbassadorStatus, QStringLiteral("0"));

    // The form still holds its entries after the accepted application, so the second click gets as
    // far as the service. The message expected now is the one for a refusal, not one about an
    // empty field.
    p.web.reply(QStringLiteral("integral/submitApply/*"), {R"({"error_code":1,"msg":"","data":""})"});
    p.form()->jifen_apply_btn->click();
    QCOMPARE(p.messages().last(), QStringLiteral("2:请填写完整再提交！"));
}

// Province A, a city of it, then province B: only B's cities, no areas until a city is chosen. The
// profile window's own choice of region (the login's 浙江 杭州 西湖区) is left as it was.
void AmbassadorTest::secondProvinceReplacesTheCities()
{
    Ambassador p({{"status", "2"}});
    TUserEdit* profile = p.profile();
    profile->show();
    // Takes in the lists and the chosen row as well as the visible texts, so a region list shared
    // by mistake between the two windows would show up too.
    auto profileChoice = [profile] {
        return QStringList{profile->useredit_year_->text(), profile->useredit_month->currentText(),
                           profile->useredit_day->currentText(), itemsOf(profile->useredit_month).join(u','),
                           itemsOf(profile->useredit_day).join(u','), QString::number(profile->useredit_year->currentRow())};
    };
    const QStringList before = profileChoice();
    // Makes sure the profile really has a region chosen; comparing empty values later would prove
    // nothing.
    QCOMPARE(before.mid(0, 3), (QStringList{"浙江", "杭州", "西湖区"}));
    profile->closeButton()->click();

    p.fillForm(QStringLiteral("林小眸"), 2, 0);
    AmbassadorApplyPage* f = p.form();
    QVERIFY(f->useredit_day->count() > 0);
    QCOMPARE(f->useredit_month->itemText(0), QStringLiteral("石家庄"));
    QCOMPARE(f->useredit_day->itemText(0), QStringLiteral("长安区"));
    // The form has now chosen 河北, and the profile must not have followed.
    QCOMPARE(profileChoice(), before);

    f->useredit_year_rectClick();
    QVERIFY(!f->useredit_year->isHidden());
    // Choosing from the opened list also closes it, which the next line checks.
    f->useredit_yearClick(0);
    QVERIFY(f->useredit_year->isHidden());
    QCOMPARE(f->useredit_year_->text(), QStringLiteral("北京"));
    QStringList cities;
    // The expected cities come from the region data directly, not from a widget that might be
    // wrong in the same way.
    for (const RegionList::Entry* e : RegionList::builtIn().cities(0, 0))
        cities << e->name;
    QCOMPARE(itemsOf(f->useredit_month), cities);
    QCOMPARE(f->useredit_month->itemText(0), QStringLiteral("东城"));
    QVERIFY(!itemsOf(f->useredit_month).contains(QStringLiteral("石家庄")));
    // No city is chosen in advance. The area list therefore has to be empty as well as disabled,
    // or areas of 石家庄 could be sent with a city of 北京.
    QCOMPARE(f->useredit_month->currentIndex(), -1);
    QVERIFY(f->useredit_month->isEnabled());
    QCOMPARE(f->useredit_day->count(), 0);
    QVERIFY(!f->useredit_day->isEnabled());
    QCOMPARE(profileChoice(), before);
}

// The promotion detail panel over the dimmed window, its rows in words, the deferred pass (code 7).
void AmbassadorTest::promotionDetailRows()
{
    Ambassador p;
    // The first two rows hold codes the program has words for. The third holds codes outside them:
    // 5, 3, 2 and 7.
    p.web.reply(QStringLiteral("integral/getExtendDetail/*"),
                {R"({"error_code":0,"msg":"ok","data":{"count":3,"info":[)"
                 R"({"tool_type":0,"read_time":"2026-03-08 10:12","is_success":1,"trade_status":1,"account_status":1},)"
                 R"({"tool_type":2,"read_time":"2026-03-07","is_success":0,"trade_status":0,"account_status":0},)"
                 R"({"tool_type":5,"read_time":"","is_success":3,"trade_status":2,"account_status":7}]}})"});
    p.main()->showPage(PageIndex::Ambassador);
    p.page()->ds_mx->click();
    QCOMPARE(p.sent(), QStringList{"integral/getExtendDetail/user_id/7"});
    QVERIFY(!p.page()->jifen_mydetail->isHidden());
    QVERIFY(!p.main()->LightSource_bg->isHidden());
    ListView* list = p.page()->ListView8;
    QCOMPARE(list->count(), 3);
    // Reads the six columns of a row; the first is the row's own number and does not come from the
    // reply.
    auto row = [list](int r) {
        QStringList out;
        for (int i = 1; i <= 6; ++i)
            out << list->item(r).text(ListItem::textName(i));
        return out;
    };
    QCOMPARE(row(0), (QStringList{"1", "个人专属宣传码", "2026-03-08 10:12", "是", "已完成", "已结算"}));
    QCOMPARE(row(1), (QStringList{"2", "宣传海报", "2026-03-07", "否", "未完成", "未结算"}));
    // Unknown codes and an empty time leave blank cells, but the row itself stays and keeps its
    // number.
    QCOMPARE(row(2), (QStringList{"3", "", "", "", "", ""}));
    QCOMPARE(int(p.main()->Timer2Tag), 7);

    p.page()->jifen_mydetail->closeButton()->click();
    QVERIFY(p.page()->jifen_mydetail->isHidden());
    // Closing the panel must also lift the dimming, or the window behind it would stay covered.
    QVERIFY(p.main()->LightSource_bg->isHidden());
}

void AmbassadorTest::pictureAddressFetchedOnce_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("type");
    QTest::newRow("promotion code") << QByteArray("self_url") << "integral/selfCode" << "1";
    QTest::newRow("poster") << QByteArray("poster_url") << "integral/poster" << "3";
}

// A login without the address: the first click asks for it, the next ones use the one kept.
void AmbassadorTest::pictureAddressFetchedOnce()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, action);
    QFETCH(QString, type);
    Ambassador p({{key, QString()}});
    p.web.reply(QStringLiteral("/code.png"), {Ambassador::sourceFile("tools/devservice/files/code.png"), 200, "image/png"});
    // The poster row is given the address of the same picture file, so one reply for /code.png
    // serves both rows. The address is built from the service's base URL, which already ends in a
    // slash.
    p.web.reply(action + QStringLiteral("/*"),
                {QStringLiteral(R"({"error_code":0,"msg":"ok","data":"%1code.png"})").arg(p.web.baseUrl()).toUtf8()});
    const bool code = type == QLatin1String("1");
    TileButton* button = code ? p.page()->dx_btn1 : p.page()->dx_btn3;
    for (int click = 0; click < 2; ++click) {
        // Only the poster opens a window that blocks, so its closing is arranged anew before each
        // click. The promotion code merely reports to the message box, which records and returns.
        if (!code)
            answerModal(QStringLiteral("report_closebtn"));
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 10000);
    }
    // Two clicks make one request for the address but, as the next line shows, two for the picture
    // itself: the address is kept, the picture is fetched each time.
    QCOMPARE(p.sentStartingWith(action), QStringList{action + QStringLiteral("/user_id/7")});
    QCOMPARE(p.sentStartingWith(QStringLiteral("/code.png")).size(), 2);
    // The button's tag is where the address stays between clicks.
    QCOMPARE(button->tagText(), p.web.baseUrl() + QStringLiteral("code.png"));
    QCOMPARE(p.main()->giftDetailPage()->DetailType, type);
    const QStringList messages = code ? QStringList{"9:个人专属码已生成", "9:个人专属码已生成"} : QStringList();
    QCOMPARE(p.messages(), messages);
    const QImage& picture = code ? p.page()->promotionCode() : p.page()->poster();
    QCOMPARE(picture.size(), QImage(QStringLiteral(RAVOSSA_SOURCE_DIR "/tools/devservice/files/code.png")).size());
    // The name is set with the picture window, which only the poster opens at once. The promotion
    // code leaves it empty.
    QCOMPARE(p.main()->reportWindow().fileName(), code ? QString() : QStringLiteral("活动宣传海报"));
}

void AmbassadorTest::failedPictureFetchOffersNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("promotion code") << "/code.png";
    QTest::newRow("poster") << "/poster.png";
}

// A picture that cannot be fetched a second time is not replaced by the one kept from before (which
// may have been another user's): no message, no picture window, nothing kept.
void AmbassadorTest::failedPictureFetchOffersNothing()
{
    QFETCH(QString, file);
    Ambassador p;
    const bool code = file == QLatin1String("/code.png");
    p.web.reply(file, {Ambassador::sourceFile(code ? "tools/devservice/files/code.png" : "tools/devservice/files/poster.png"), 200,
                       "image/png"});
    TileButton* button = code ? p.page()->dx_btn1 : p.page()->dx_btn3;
    // Returns a copy of the picture as it is at the time of the call, so the same lambda serves
    // before and after the failed fetch.
    auto kept = [&] { return code ? p.page()->promotionCode() : p.page()->poster(); };
    if (!code)
        answerModal(QStringLiteral("report_closebtn"));
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 10000);
    // The first fetch has to succeed, otherwise there would be no old picture that could wrongly
    // be offered later.
    QVERIFY(!kept().isNull());
    p.messages().clear();
    // The first showing of the poster left a file name behind. Once it is cleared, any name found
    // at the end would mean that the window was prepared again.
    p.main()->reportWindow().setFileName(QString());

    // Takes the place of the good reply, so the second click finds the address as before but no
    // picture.
    p.web.reply(file, {QByteArray(), 404});
    // Should a window come up all the same, it is closed rather than left waiting.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    button->click();
    QCOMPARE(p.sentStartingWith(file).size(), 2);
    // The old picture is dropped, not just left unshown, so saving cannot pick it up afterwards.
    QVERIFY(kept().isNull());
    QVERIFY(p.messages().isEmpty());
    QVERIFY(p.main()->reportWindow().fileName().isEmpty());
}

// Numbers the service sends as strings read as the numbers they are: counts, the detail's flags and
// the codes of the promotion code and the withdrawal.
void AmbassadorTest::numbersSentAsStrings()
{
    // Without an address from the login, the click further down has to ask for one, which brings
    // in a reply whose error code is the text "0".
    Ambassador p({{"self_url", ""}});
    // The second row marks the limits of reading text as a number. "+2" counts as 2 and gives
    // 宣传海报, while " 1" with its blank, "1.0" and "x" are not taken as numbers and leave their
    // cells empty.
    p.web.reply(QStringLiteral("integral/getExtendDetail/*"),
                {R"({"error_code":"0","msg":"ok","data":{"count":"2","info":[)"
                 R"({"tool_type":"1","read_time":"2026-03-08","is_success":"1","trade_status":"0","account_status":"1"},)"
                 R"({"tool_type":"+2","read_time":"","is_success":" 1","trade_status":"1.0","account_status":"x"}]}})"});
    p.page()->ds_mx->click();
    ListView* list = p.page()->ListView8;
    QCOMPARE(list->count(), 2);
    QStringList rows;
    // Starts at column 2, since column 1 is the running number and says nothing about the reply.
    for (int r = 0; r < 2; ++r)
        for (int i = 2; i <= 6; ++i)
            rows << list->item(r).text(ListItem::textName(i));
    QCOMPARE(rows, (QStringList{"优惠券", "2026-03-08", "是", "未完成", "已结算", "宣传海报", "", "", "", ""}));
    p.main()->close_bg();

    p.web.reply(QStringLiteral("/code.png"), {Ambassador::sourceFile("tools/devservice/files/code.png"), 200, "image/png"});
    p.web.reply(QStringLiteral("integral/selfCode/*"),
                {QStringLiteral(R"({"error_code":"0","msg":"ok","data":"%1code.png"})").arg(p.web.baseUrl()).toUtf8()});
    p.page()->dx_btn1->click();
    QCOMPARE(p.messages(), QStringList{"9:个人专属码已生成"});
    QVERIFY(!p.page()->promotionCode().isNull());
}

// "下  载" of the message box saves the code at once; "查  看" (the box has set mode 0) shows it.
void AmbassadorTest::promotionCodeSavedOrShown()
{
    Ambassador p;
    p.web.reply(QStringLiteral("/code.png"), {Ambassador::sourceFile("tools/devservice/files/code.png"), 200, "image/png"});
    p.page()->dx_btn1->click();
    QCOMPARE(p.messages(), QStringList{"9:个人专属码已生成"});
    QVERIFY(p.sent().contains(QStringLiteral("/code.png")));
    QVERIFY(p.sentStartingWith(QStringLiteral("integral/")).isEmpty());   // the login gave the address

    // Given without an ending; the program adds ".jpg" itself, as the file read back below shows.
    const QString target = p.t.dir.filePath(QStringLiteral("code"));
    QString proposed;
    // The save dialog blocks inside savePromotionCode, so its answer has to be ready beforehand.
    answerSaveDialog(target, nullptr, &proposed);
    // Set by hand because the message box here only records, so no button in it is pressed.
    p.t.state.MessageBoxMode = BoxMode::PromotionCode;
    p.main()->savePromotionCode();
    QCOMPARE(proposed, QStringLiteral("个人专属宣传码"));
    // Only the sizes are compared, as JPEG does not give back the exact pixels.
    QCOMPARE(QImage(target + QStringLiteral(".jpg")).size(), p.page()->promotionCode().size());

    QString seen;
    answerModal(QStringLiteral("report_closebtn"), &seen);
    p.t.state.MessageBoxMode = BoxMode::Plain;
    p.main()->showPromotionCode();
    QVERIFY(seen.contains(QStringLiteral("个人专属宣传码")));
    QCOMPARE(p.main()->reportWindow().fileName(), QStringLiteral("个人专属宣传码"));
}

void AmbassadorTest::withdrawal_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("balance");
    const QStringList none;
    // The login reply gives a balance of 36. Each row that is refused, here or by the service,
    // must leave it at that.
    QTest::newRow("empty") << "" << QByteArray() << none << QStringList{"0:申请提现光源币不能为空！"} << "36";
    QTest::newRow("zero") << "0" << QByteArray() << none << QStringList{"0:申请提现光源币不能为空！"} << "36";
    // Input that is not made of digits alone ends the attempt without a request and without a
    // message, unlike an empty or zero amount.
    QTest::newRow("not a number") << "abc" << QByteArray() << none << none << "36";
    QTest::newRow("negative") << "-5" << QByteArray() << none << none << "36";
    // Would be a valid 5 to an ordinary number conversion, but a sign is refused here just like a
    // letter.
    QTest::newRow("signed") << "+5" << QByteArray() << none << none << "36";
    // Passes as digits and is judged by its value, so it gets the message for zero.
    QTest::newRow("zero in two digits") << "00" << QByteArray() << none << QStringList{"0:申请提现光源币不能为空！"} << "36";
    // One more than the balance is stopped before sending, while the next row shows that the full
    // 36 may be asked for.
    QTest::newRow("above the balance") << "37" << QByteArray() << none << QStringList{"0:申请提现光源币金额不足！"} << "36";
    QTest::newRow("refused") << "36" << QByteArray(R"({"error_code":1,"msg":"","data":""})")
                             << QStringList{"integral/coinChange/user_id/7/coin_num/36"} << QStringList{"2:光源币不足，无法提现！"} << "36";
    // A reply that is not JSON is treated like a refusal: same message, balance unchanged.
    QTest::newRow("unreadable") << "10" << QByteArray("oops") << QStringList{"integral/coinChange/user_id/7/coin_num/10"}
                                << QStringList{"2:光源币不足，无法提现！"} << "36";
    // The new balance is 26, which is both 36 less 10 and the number in the reply.
    QTest::newRow("done") << "10" << QByteArray(R"({"error_code":0,"msg":"ok","data":26})")
                          << QStringList{"integral/coinChange/user_id/7/coin_num/10"}
                          << QStringList{"2:已提交成功！\n请尽快联系客服领取"} << "26";
    QTest::newRow("done, numbers sent as strings") << "10" << QByteArray(R"({"error_code":"0","msg":"ok","data":"26"})")
                                                  << QStringList{"integral/coinChange/user_id/7/coin_num/10"}
                                                  << QStringList{"2:已提交成功！\n请尽快联系客服领取"} << "26";
    QTest::newRow("refused as a string") << "10" << QByteArray(R"({"error_code":"1","msg":"","data":""})")
                                         << QStringList{"integral/coinChange/user_id/7/coin_num/10"}
                                         << QStringList{"2:光源币不足，无法提现！"} << "36";
}

void AmbassadorTest::withdrawal()
{
    QFETCH(QString, amount);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, messages);
    QFETCH(QString, balance);
    Ambassador p;
    // The rows without a reply are those that must not reach the service at all.
    if (!reply.isEmpty())
        p.web.reply(QStringLiteral("integral/coinChange/*"), {reply});
    p.main()->showPage(PageIndex::Ambassador);
    p.page()->ds_tx->click();
    QVERIFY(!p.page()->jifen_tixian->isHidden());
    QVERIFY(!p.main()->LightSource_bg->isHidden());
    p.page()->jifen_tixian_edit->setText(amount);
    p.page()->jifen_tixian_btn->click();
    QCOMPARE(p.sent(), sent);
    QCOMPARE(p.messages(), messages);
    // The balance stands both in the withdrawal panel and on the page, and the two must not drift
    // apart.
    QCOMPARE(p.page()->jifen_tixian_value->text(), balance);
    QCOMPARE(p.page()->ds_light_coin->text(), balance);
}

// The rules panel with the light-coin rules picture, closed by its "Ｘ".
void AmbassadorTest::rulesPanel()
{
    Ambassador p;
    p.page()->ds_memo->click();
    QVERIFY(!p.page()->jifen_rule->isHidden());
    QCOMPARE(p.page()->jifen_rule->titleLabel()->text(), QStringLiteral("光源库使用规则"));
    QVERIFY(!p.main()->LightSource_bg->isHidden());
    p.page()->jifen_rule->closeButton()->click();
    QVERIFY(p.page()->jifen_rule->isHidden());
    QVERIFY(p.main()->LightSource_bg->isHidden());
    // Showing the rules needs nothing from the service.
    QVERIFY(p.sent().isEmpty());
}
