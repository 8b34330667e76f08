#include "tst_points.h"

// The login's own fixture: the program's windows against a real local service.
#include "../account/AccountFixture.h"

#include "account/AccountPage.h"
#include "lists/ListView.h"
#include "points/AmbassadorPage.h"
#include "points/CouponsPage.h"
#include "points/FriendsPanel.h"
#include "points/GiftDetailPage.h"
#include "points/MyGiftsPage.h"
#include "points/PointsArt.h"
#include "points/PointsGuidePage.h"
#include "points/PointsHomePage.h"
#include "points/RankingPanel.h"
#include "widgets/FillButton.h"
#include "widgets/PictureList.h"
#include "widgets/SlotPicture.h"
#include "widgets/SvgPicture.h"
#include "widgets/TileButton.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

QImage crownOf(int position, QSize size)
{
    return PictureList::render(QStringLiteral(":/menu/logo_tag%1.svg").arg(position + 1), size).toImage();
}

}  // namespace

void LoginPointsTest::loginFillsTheHome_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("value");      // empty: the full reply as it is
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("crown");
    QTest::addColumn<bool>("giftBag");
    QTest::addColumn<bool>("ambassador");
    QTest::newRow("full reply") << QByteArray() << "" << "5860" << 2 << true << true;
    QTest::newRow("no change of gift bag") << QByteArray("is_change") << "0" << "5860" << 2 << false << true;
    QTest::newRow("no change of gift bag, as a string") << QByteArray("is_change") << "\"0\"" << "5860" << 2 << false << true;
    QTest::newRow("gift bag, as a string") << QByteArray("is_change") << "\"1\"" << "5860" << 2 << true << true;
    QTest::newRow("total not whole") << QByteArray("integral") << "12.5" << "0" << 2 << true << true;
    QTest::newRow("title off the ladder") << QByteArray("identity") << "新手" << "5860" << 0 << true << true;
    QTest::newRow("not an ambassador") << QByteArray("status") << "0" << "5860" << 2 << true << false;
}

// Steps m and n of a real login: the points index is not to be had here, so the home shows the
// login's own values.
void LoginPointsTest::loginFillsTheHome()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, value);
    QFETCH(QString, total);
    QFETCH(int, crown);
    QFETCH(bool, giftBag);
    QFETCH(bool, ambassador);
    AccountProgram p;
    QByteArray reply = p.fullLoginReply();
    if (!key.isEmpty()) {
        auto json = nlohmann::ordered_json::parse(reply.toStdString());
        json["data"][key.constData()] = key == "is_change" ? nlohmann::ordered_json::parse(value.toStdString()) : nlohmann::ordered_json(value.toStdString());
        reply = QByteArray::fromStdString(json.dump());
    }
    p.replyToLogin(reply);
    p.logIn();
    QCOMPARE(p.t.state.UserId, QStringLiteral("7"));
    PointsHomePage* h = p.main()->pointsHomePage();

    // The refresh at the end of the login asked for the index as the new user.
    QCOMPARE(p.sentStartingWith("integral/integralIndex/"), QStringList{"integral/integralIndex/user_id/7"});
    QVERIFY(!h->jifen_layout->isHidden() && h->jifen_loginlayout->isHidden());

    // m: the nickname, the title and its crown
    QCOMPARE(h->jifen_user->text(), QStringLiteral("林小眸"));
    QCOMPARE(h->jifen_crown->pixmap().toImage(), crownOf(crown, QSize(32, 30)));
    // n: the figures, the week, the ranking and the gift-bag button
    const QStringList formula = {h->jifen_center_div_temp1label->text(), h->jifen_center_div_temp2label->text(),
                                 h->jifen_center_div_temp3label->text(), h->jifen_center_div_temp4label->text()};
    QCOMPARE(formula, (QStringList{"270", "120", "2", "30"}));
    QCOMPARE(h->jifen_sum->text(), total);
    QCOMPARE(h->jifen_center_midden_date->text(), QStringLiteral("2026.03.02-2026.03.08"));
    QCOMPARE(h->jifen_center_midden_rank->text(), QStringLiteral("你当前排行第2名"));
    QCOMPARE(h->friendsPanel->ListView7->count(), 3);
    QCOMPARE(h->jifen_center_img[1]->file(), PointsArt::kBarOwn);
    QVERIFY(!h->jifen_center_img[2]->isHidden() && h->jifen_center_img[3]->isHidden());
    QCOMPARE(h->HomeGiftList.size(), size_t(2));
    QCOMPARE(h->jifen_coupon_btn->isGradient(), giftBag);
    QCOMPARE(h->jifen_coupon_btn->tag(), giftBag ? 1 : 0);
    QCOMPARE(h->jifen_coupon_btn->isEnabled(), giftBag);
    if (!giftBag)
        QCOMPARE(h->jifen_coupon_btn->fillColour(), QColor(181, 181, 181));
    // w: the ambassador entry
    QCOMPARE(h->jifen_logo_btn->text(), ambassador ? QStringLiteral("眼健康传播大使") : QStringLiteral("成为眼健康传播大使"));
    QCOMPARE(h->jifen_logo_btn->width(), ambassador ? 100 : 127);

    // Both ball menus' headers: the same crown, larger, and the points
    for (QWidget* menu : {p.windows.ballMenu(false)->widget(), p.windows.trayMenu(false)->widget()}) {
        QCOMPARE(menu->findChild<QLabel*>("login_img_")->pixmap().toImage(), crownOf(crown, QSize(44, 41)));
        QCOMPARE(menu->findChild<QLabel*>("login_jifen_")->text(), total + QStringLiteral("积分"));
    }
}

// A logout takes the user's figures, ranking, gifts, coupons, records and pictures off every points
// page; the next user's login fetches its own promotion code instead of being offered the last one.
void LoginPointsTest::logoutLeavesNothingOfTheUser()
{
    AccountProgram p;
    p.web.reply(QStringLiteral("/code.png"), {AccountProgram::sourceFile("tools/devservice/files/code.png"), 200, "image/png"});
    p.web.reply(QStringLiteral("integral/getCouponList/*"),
                {R"({"error_code":0,"msg":"ok","data":{"count":1,"info":[{"no":"C1","name":"券","price":"10","status":"1",)"
                 R"("create_time":"2026.03.01","expire_time":"2026.06.30","detail_url":"http:\/\/127.0.0.1:9\/c1.png"}]}})"});
    p.web.reply(QStringLiteral("integral/getMyGift/*"),
                {R"({"error_code":0,"msg":"ok","data":{"count":1,"info":[{"id":"1","integral":"800","name":"蒸汽眼罩","type":"5",)"
                 R"("short_rule":"","rule":"","price":"","f_price":"","expire":"","remark":"","c_desc":"","pic_url":"",)"
                 R"("is_used":"0","date":"","is_expire":"0","detail_url":"","produce_url":"","pic_demo":""}]}})"});
    p.web.reply(QStringLiteral("integral/getIntegralDetail/*"),
                {R"({"error_code":0,"msg":"ok","data":{"count":1,"list":[{"name":"润眼","integral":"5","date":"2026-03-08"}]}})"});
    p.logInWithFullReply();
    TLightSource* m = p.main();
    PointsHomePage* h = m->pointsHomePage();
    AmbassadorPage* a = m->ambassadorPage();
    a->dx_btn1->click();
    m->couponsPage()->openCoupons();
    m->myGiftsPage()->openMyGifts();
    m->pointsGuidePage()->openRecords();
    QVERIFY(!a->promotionCode().isNull());
    QCOMPARE(m->couponsPage()->total(), 1);
    QCOMPARE(m->myGiftsPage()->ListView4->count(), 1);
    QCOMPARE(m->pointsGuidePage()->ListView6->count(), 1);
    QCOMPARE(h->friendsPanel->ListView7->count(), 3);

    m->accountPage()->my_login_btnClick();
    QVERIFY(p.t.state.UserId.isEmpty());
    // The home: logged-out parts, no figures, no ranking, no gifts.
    QVERIFY(h->jifen_layout->isHidden() && !h->jifen_loginlayout->isHidden());
    QVERIFY(h->jifen_user->text().isEmpty());
    const QStringList figures = {h->jifen_center_div_temp1label->text(), h->jifen_center_div_temp2label->text(),
                                 h->jifen_center_div_temp3label->text(), h->jifen_center_div_temp4label->text(), h->jifen_sum->text()};
    QCOMPARE(figures, (QStringList{"0", "0", "0", "0", "0"}));
    QVERIFY(h->jifen_center_midden_date->text().isEmpty() && h->jifen_center_midden_rank->text().isEmpty());
    QCOMPARE(h->friendsPanel->ListView7->count(), 0);
    QCOMPARE(h->rankingPanel->ListView5->count(), 0);
    QCOMPARE(h->rankingPanel->jifen_paihan_list_integral->text(), QStringLiteral("本周积分：0"));
    for (SvgPicture* bar : h->jifen_center_img)
        QVERIFY(bar->isHidden());
    QCOMPARE(h->HomeGiftList.size(), size_t(0));
    QVERIFY(h->jifen_center_pro1->image().isNull() && h->jifen_center_pro2->image().isNull());
    // The ambassador page, the coupons, my gifts, the records, the detail page.
    QStringList ambassador = {a->ds_nickname->text(), a->ds_ex_count->text(), a->ds_light_coin->text(),
                              a->jifen_tixian_value->text(), a->dx_btn1->tagText(), a->dx_btn3->tagText()};
    QCOMPARE(ambassador, (QStringList{"", "0", "0", "0", "", ""}));
    QVERIFY(a->promotionCode().isNull() && a->poster().isNull());
    QCOMPARE(m->couponsPage()->total(), 0);
    QVERIFY(m->couponsPage()->jifen_coupon_img_[0]->isHidden());
    QCOMPARE(m->couponsPage()->jifen_coupon_combox->currentIndex(), -1);
    QCOMPARE(m->myGiftsPage()->ListView4->count(), 0);
    QCOMPARE(m->myGiftsPage()->MyGiftList.size(), size_t(0));
    QCOMPARE(m->pointsGuidePage()->ListView6->count(), 0);
    QVERIFY(m->giftDetailPage()->jifen_div_detail_url->image().isNull());

    // Another user whose login names no promotion code: the click asks the service for that user's.
    auto json = nlohmann::ordered_json::parse(p.fullLoginReply().toStdString());
    json["data"]["id"] = "8";
    json["data"]["self_url"] = "";
    p.replyToLogin(QByteArray::fromStdString(json.dump()));
    p.logIn(QStringLiteral("13900139000"), QStringLiteral("other"));
    QCOMPARE(p.t.state.UserId, QStringLiteral("8"));
    p.web.reply(QStringLiteral("integral/selfCode/*"), {R"({"error_code":0,"msg":"ok","data":""})"});
    p.messages().clear();
    a->dx_btn1->click();
    QCOMPARE(p.sentStartingWith(QStringLiteral("integral/selfCode/")), QStringList{"integral/selfCode/user_id/8"});
    QVERIFY(p.messages().isEmpty());
    QVERIFY(a->promotionCode().isNull());
    // And the coupons page, opened again, loads the new user's list.
    m->couponsPage()->openCoupons();
    QCOMPARE(p.sentStartingWith(QStringLiteral("integral/getCouponList/")).last(),
             QStringLiteral("integral/getCouponList/user_id/8/status/0"));
}
