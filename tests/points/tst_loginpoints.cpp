#include "tst_points.h"

// The login's own fixture: the program's windows against a real local service.
#include "../account/AccountFixture.h"

#include "ball/PictureList.h"
#include "mainwindow/ListView.h"
#include "mainwindow/SvgPicture.h"
#include "points/FillButton.h"
#include "points/FriendsPanel.h"
#include "points/PointsArt.h"
#include "points/PointsHomePage.h"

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
        json["data"][key.constData()] = key == "is_change" ? nlohmann::ordered_json(value.toInt()) : nlohmann::ordered_json(value.toStdString());
        reply = QByteArray::fromStdString(json.dump());
    }
    p.replyToLogin(reply);
    p.logIn();
    QCOMPARE(p.t.state.UserId, QStringLiteral("7"));
    PointsHomePage* h = p.main()->pointsHomePage;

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
