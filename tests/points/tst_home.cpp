/*
 * Feeds the points home canned index replies and checks what its widgets then show. A typical test
 * builds a Points fixture, logs in or stays logged out, stores the reply, and then makes the page
 * ask for the index, mostly through jifen_show(). The reply has to be in place before that call,
 * because the checks follow straight after it. The fixture also records the requests, the pictures
 * fetched and the messages shown, so tests can prove that something was not asked for. Functions
 * ending in _data supply the rows for the test of the same name.
 */
#include "tst_points.h"

#include "account/TitleLadder.h"
#include "points/PointsArt.h"
#include "PointsFixture.h"
#include "widgets/ArtButton.h"
#include "widgets/AvatarPicture.h"
#include "widgets/FillButton.h"
#include "widgets/PictureList.h"
#include "widgets/SlotPicture.h"
#include "widgets/SvgPicture.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// User 7 is the one logIn() signs in, as the request address in the first test shows. Standing
// second of three here, that user must be told place 2.
const QString kThreeMembers = members({{"3", "周明", "960"}, {"7", "林小眸", "640"}, {"9", "陈一", "210"}});

// One pixel is enough to tell which picture a slot holds, since it is compared with the colour the
// picture service assigns to an address. An empty slot gives 0, so it fails the comparison instead
// of reading from a null image.
QRgb centreColour(const SlotPicture* p) { return p->image().isNull() ? 0 : p->image().pixel(10, 10); }

QString textColour(const QLabel* l)
{
    // QColor::name() gives lower-case #rrggbb, so the expected colours must be written that way.
    return l->palette().color(QPalette::WindowText).name();
}

}  // namespace

// Covers the exchange layout from the click to the last label: the page switch, the request, the
// values read and the positions that differ from the related-products layout.
void PointsHomeTest::indexFillsTheExchangeHome()
{
    Points p;
    p.logIn();
    // The first argument becomes IsIntegral, and "0" chooses the exchange layout. Then come the
    // gift count, the total, the members and how many members there are.
    p.replyIndex(indexData("0", 2, "5860", kThreeMembers, 3));
    p->source_left1Click(3);   // the left panel's points button

    // The login has to come first, because its user id ends the request address; logged out, the
    // address ends after "user_id/".
    QCOMPARE(p.service.requests.first(), QStringLiteral("integral/integralIndex/user_id/7"));
    PointsHomePage* h = p.home();
    QCOMPARE(p->TabControl1->currentIndex(), 1);
    QVERIFY(h->indexLoaded());
    QCOMPARE(p.t.state.IsIntegral, QStringLiteral("0"));
    QCOMPARE(p.t.state.IsIndex, QStringLiteral("1"));
    // Gathered into one list so that a failure names the first label that differs, and a value put
    // in the wrong label is caught as well.
    const QStringList strip = {h->jf_title->text(), h->jf_tag->text(), h->jf_name->text(),
                               h->jf_type->text(), h->jf_desc->text(), h->jf_price->text()};
    QCOMPARE(strip, (QStringList{"标题", "标签", "名称", "类型", "说明", "￥9"}));
    // The tag and the type follow the service's title and name once the page is on the screen (they are
    // measured only then, in the page's fonts).
    p->show();
    QCOMPARE(h->jf_tag->x(), h->jf_title->x() + h->jf_title->fontMetrics().horizontalAdvance(QStringLiteral("标题")) + 6);
    QCOMPARE(h->jf_type->x(), h->jf_name->x() + h->jf_name->fontMetrics().horizontalAdvance(QStringLiteral("名称")) + 6);
    const QStringList formula = {h->jifen_center_div_temp1label->text(), h->jifen_center_div_temp2label->text(),
                                 h->jifen_center_div_temp3label->text(), h->jifen_center_div_temp4label->text()};
    QCOMPARE(formula, (QStringList{"270", "120", "2", "30"}));
    QCOMPARE(h->jifen_sum->text(), QStringLiteral("5860"));
    QCOMPARE(h->jifen_center_midden_date->text(), QStringLiteral("2026.03.02-2026.03.08"));
    QCOMPARE(h->jifen_center_midden_rank->text(), QStringLiteral("你当前排行第2名"));   // the group's place replaces num
    QCOMPARE(h->HomeGiftList.size(), size_t(2));

    // The header and right panel of the exchange
    QCOMPARE(h->jifen_user->pos(), QPoint(161, 30));
    QCOMPARE(h->jifen_tag->pos(), QPoint(161, 52));
    QCOMPARE(h->jifen_sum_tag->pos(), QPoint(377, 78));
    QCOMPARE(h->jifen_sum->pos(), QPoint(338, 35));
    QCOMPARE(h->jifen_sum->alignment(), Qt::AlignCenter);
    QCOMPARE(h->jifen_crown_tag->pos(), QPoint(427, 84));
    QCOMPARE(h->jifen_center_rightlabel->text(), QStringLiteral("积分兑换"));
    // Joins the first slot's name with the second slot's description, so a single comparison
    // proves that both slots were filled.
    QCOMPARE(h->jifen_center_pro_name[0]->text() + h->jifen_center_pro_desc[1]->text(), QStringLiteral("礼物1积分：2000"));
    QCOMPARE(textColour(h->jifen_center_pro_desc[0]), QStringLiteral("#000000"));
    // isHidden() reads a widget's own state, so this shows that the layout switched each of these
    // parts on, wherever its parents stand.
    for (QWidget* w : std::initializer_list<QWidget*>{h->jifen_coupon, h->jifen_down, h->jifen_up, h->jifen_center_buy1,
                                                      h->jifen_center_buy2, h->jifen_center_buycar, h->jifen_center_right})
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
    QCOMPARE(h->jifen_center_buycar->picture(), PointsArt::kMyGifts);
    QVERIFY(p.service.pictures.filter("light").isEmpty());   // no related products here

    // Logged in: the user's parts, not the invitation
    QVERIFY(!h->jifen_layout->isHidden() && h->jifen_loginlayout->isHidden());
    // The two logged-in blocks and the invitation exclude each other; loggedOutHome() checks the
    // same widgets the other way round.
    QVERIFY(!h->jifen_center_div_login->isHidden() && !h->jifen_center_midden->isHidden());
    QVERIFY(h->jifen_center_div_nologin->isHidden());
}

void PointsHomeTest::giftSlotsFollowTheCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("no gifts") << 0 << false << false;
    QTest::newRow("one gift") << 1 << true << false;
    QTest::newRow("two gifts") << 2 << true << true;
    // Three gifts look like two on the page because there are two slots. The third must still be
    // in HomeGiftList, which the size check in the test confirms.
    QTest::newRow("three gifts") << 3 << true << true;
}

void PointsHomeTest::giftSlotsFollowTheCount()
{
    QFETCH(int, count);
    QFETCH(bool, first);
    QFETCH(bool, second);
    Points p;
    p.logIn();
    p.replyIndex(indexData("0", count, "10", "[]", 0));
    p.home()->jifen_show();
    // The columns say "shown" while the widget answers "hidden", hence the negation.
    QCOMPARE(!p.home()->jifen_center_slot[0]->isHidden(), first);
    QCOMPARE(!p.home()->jifen_center_slot[1]->isHidden(), second);
    QCOMPARE(p.home()->HomeGiftList.size(), size_t(count));
    QCOMPARE(p.home()->giftCount, count);
}

void PointsHomeTest::relatedProductsLayoutAndHover_data()
{
    QTest::addColumn<QString>("isIntegral");
    QTest::addColumn<bool>("hoverSwaps");
    QTest::newRow("related products") << "1" << true;
    QTest::newRow("any other value: the same panel, no hover") << "2" << false;
}

// Both rows expect the same positions, texts and pictures; they part only at the hover, where "1"
// swaps in the code picture and "2" leaves the product picture alone.
void PointsHomeTest::relatedProductsLayoutAndHover()
{
    QFETCH(QString, isIntegral);
    QFETCH(bool, hoverSwaps);
    Points p;
    // Just the second product is overridden. The first keeps its default, so the name checks below
    // cover both a configured product and a default one.
    p.t.ctx.program.relatedProducts[1] = {QStringLiteral("我们的小程序"), QStringLiteral("一句话介绍")};
    p.logIn();
    p.replyIndex(indexData(isIntegral, 2, "10", "[]", 0));
    p.home()->jifen_show();
    PointsHomePage* h = p.home();

    // Compare with the exchange layout, where the same label stands at (161, 30): the header parts
    // are moved for this layout, not merely hidden.
    QCOMPARE(h->jifen_user->pos(), QPoint(193, 46));
    QCOMPARE(h->jifen_tag->pos(), QPoint(193, 68));
    QCOMPARE(h->jifen_sum_tag->pos(), QPoint(501, 47));
    QCOMPARE(h->jifen_sum->pos(), QPoint(554, 43));
    QCOMPARE(h->jifen_sum->font().pixelSize(), 40);
    QCOMPARE(h->jifen_sum->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(h->jifen_crown_tag->pos(), QPoint(515, 76));
    QCOMPARE(h->jifen_center_rightlabel->text(), QStringLiteral("相关产品"));
    // These belong to the exchange, and the first test requires the same six to be visible there.
    for (QWidget* w : std::initializer_list<QWidget*>{h->jifen_coupon, h->jifen_down, h->jifen_up, h->jifen_center_buy1,
                                                      h->jifen_center_buy2, h->jifen_center_buycar})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    QCOMPARE(h->jifen_center_pro_name[0]->text(), ProgramSettings::defaultRelatedProducts()[0].name);
    QCOMPARE(h->jifen_center_pro_name[1]->text(), QStringLiteral("我们的小程序"));
    QCOMPARE(h->jifen_center_pro_desc[1]->text(), QStringLiteral("一句话介绍"));
    QCOMPARE(textColour(h->jifen_center_pro_desc[0]), QStringLiteral("#b0b0b0"));
    QVERIFY(!h->jifen_center_slot[0]->isHidden() && !h->jifen_center_slot[1]->isHidden());

    const QString light = QStringLiteral("http://127.0.0.1:9/light.png");
    const QString lightCode = QStringLiteral("http://127.0.0.1:9/lightcode.png");
    const QString mini = QStringLiteral("http://127.0.0.1:9/mini.png");
    const QString miniCode = QStringLiteral("http://127.0.0.1:9/minicode.png");
    // The exact list fixes the order too: each product's picture, then its code. All four are
    // expected before any hover, even in the row where the codes are never displayed.
    QCOMPARE(p.service.pictures, (QStringList{light, lightCode, mini, miniCode}));
    QCOMPARE(centreColour(h->jifen_center_pro1), PictureService::colourOf(light));
    QCOMPARE(centreColour(h->jifen_center_pro2), PictureService::colourOf(mini));

    // The signal is emitted directly, so the test needs neither a real mouse nor a window on the
    // screen.
    emit h->jifen_center_pro1->entered();
    QCOMPARE(centreColour(h->jifen_center_pro1), PictureService::colourOf(hoverSwaps ? lightCode : light));
    // Leaving must bring the product picture back; in the row without the swap it simply has to
    // stay.
    emit h->jifen_center_pro1->left();
    QCOMPARE(centreColour(h->jifen_center_pro1), PictureService::colourOf(light));
    emit h->jifen_center_pro2->entered();
    QCOMPARE(centreColour(h->jifen_center_pro2), PictureService::colourOf(hoverSwaps ? miniCode : mini));
    emit h->jifen_center_pro2->left();
    QCOMPARE(centreColour(h->jifen_center_pro2), PictureService::colourOf(mini));
}

void PointsHomeTest::totalIsZeroUnlessWhole_data()
{
    QTest::addColumn<QString>("integral");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "5860" << "5860";
    QTest::newRow("negative") << "-20" << "-20";
    // A fraction is neither rounded nor cut: "58.5" shows 0, not 58 or 59. The minus sign is
    // accepted, as the row above shows.
    QTest::newRow("fraction") << "58.5" << "0";
    QTest::newRow("text") << "abc" << "0";
    QTest::newRow("empty") << "" << "0";
}

void PointsHomeTest::totalIsZeroUnlessWhole()
{
    QFETCH(QString, integral);
    QFETCH(QString, shown);
    Points p;
    p.logIn();
    // The members are sent along so that the third bar can serve as proof that an unusable total
    // does not stop the read.
    p.replyIndex(indexData("0", 0, integral, kThreeMembers, 3));
    p.home()->jifen_show();
    QCOMPARE(p.home()->jifen_sum->text(), shown);
    QVERIFY(!p.home()->jifen_center_img[2]->isHidden());   // the rest of the index was read
}

void PointsHomeTest::ambassadorButtonByHealthFlag_data()
{
    QTest::addColumn<QString>("isHealth");
    QTest::addColumn<bool>("shown");
    // "2" is the one value here that hides the button; an empty flag counts as permission to show
    // it.
    QTest::newRow("2 hides it") << "2" << false;
    QTest::newRow("1 shows it") << "1" << true;
    QTest::newRow("anything else shows it") << "" << true;
}

void PointsHomeTest::ambassadorButtonByHealthFlag()
{
    QFETCH(QString, isHealth);
    QFETCH(bool, shown);
    Points p;
    p.logIn();
    // Hidden beforehand, so the rows that expect the button can pass only if reading the index
    // shows it again.
    p.home()->jifen_logo_btn->hide();
    p.replyIndex(indexData("0", 0, "1", "[]", 0, isHealth));
    p.home()->jifen_show();
    QCOMPARE(!p.home()->jifen_logo_btn->isHidden(), shown);
}

void PointsHomeTest::loggedOutHome_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("messages");
    // This row carries the whole envelope around the data, because the test stores the reply text
    // exactly as the row gives it.
    QTest::newRow("readable index")
        << QStringLiteral(R"({"error_code":0,"msg":"ok","data":{%1}})").arg(indexData("0", 2, "0", "[]", 0)) << true << QStringList();
    QTest::newRow("no reply") << "" << false << QStringList();
    QTest::newRow("not JSON") << "<html>" << false << QStringList();
    // Text that does not parse leaves the page silent, but valid JSON of the wrong kind, here an
    // array, must produce a message.
    QTest::newRow("JSON but no object") << "[1]" << false << QStringList{"0:数据有误，请检查网络！"};
}

void PointsHomeTest::loggedOutHome()
{
    QFETCH(QString, reply);
    QFETCH(bool, loaded);
    QFETCH(QStringList, messages);
    Points p;
    // There is no logIn() in this test, so everything below describes a visitor, with or without a
    // usable index.
    p.service.replies["integral/integralIndex"] = reply;
    p.home()->jifen_show();
    PointsHomePage* h = p.home();

    QCOMPARE(p.service.requests, QStringList{"integral/integralIndex/user_id/"});
    QCOMPARE(p.messages(), messages);
    QCOMPARE(h->indexLoaded(), loaded);
    QCOMPARE(!h->jifen_coupon->isHidden(), loaded);
    QCOMPARE(!h->jifen_center_right->isHidden(), loaded);
    // The panel's white card goes with it: no empty card is left on the page.
    QWidget* card = h->findChild<QWidget*>(QStringLiteral("jifen_center_right_card"));
    QVERIFY(card);
    // isVisibleTo() also takes hidden parents up to the page into account and works although the
    // window was never shown.
    QCOMPARE(card->isVisibleTo(h), loaded);
    // The grey does not depend on the reply: even with a readable index, a visitor's buttons are
    // drawn in the disabled colour.
    for (FillButton* b : {h->jifen_coupon_btn, h->jifen_center_buy1, h->jifen_center_buy2}) {
        QCOMPARE(b->fillColour(), QColor(181, 181, 181));
        QCOMPARE(b->strokeColour(), QColor(181, 181, 181));
    }
    QCOMPARE(h->jifen_center_buycar->picture(), PointsArt::kMyGiftsOff);
    QVERIFY(h->jifen_layout->isHidden() && !h->jifen_loginlayout->isHidden());
    QVERIFY(h->jifen_center_div_login->isHidden() && h->jifen_center_midden->isHidden());
    QVERIFY(!h->jifen_center_div_nologin->isHidden());

    // The logged-out avatar opens the account page, as the left panel's account button does.
    emit h->jifen_logo_login->clicked();
    QCOMPARE(p->TabControl1->currentIndex(), 5);
    QCOMPARE(p.t.state.CurrentPosition, 10);
}

// A value the home cannot read ends the read there: what came before it stays, the rest is not touched.
void PointsHomeTest::unreadableValueStopsTheRead()
{
    Points p;
    p.logIn();
    // Turns the gift count from a number into text. The replaced piece must match what indexData()
    // writes, or the reply stays readable and the test fails.
    p.replyIndex(indexData("0", 0, "1", "[]", 0).replace(R"("count":0)", R"("count":"two")"));
    // A marker the reply cannot produce, since its total is "1". If 111 survives, the read stopped
    // at the count, before reaching the total.
    p.home()->jifen_sum->setText("111");
    p.home()->jifen_show();
    QCOMPARE(p.home()->jf_price->text(), QStringLiteral("￥9"));
    QVERIFY(!p.home()->indexLoaded());
    QCOMPARE(p.home()->jifen_sum->text(), QStringLiteral("111"));
    // Unlike a reply that is no object, a single bad value is passed over without telling the
    // user.
    QVERIFY(p.messages().isEmpty());
}

void PointsHomeTest::titleLadderPicksTheCrown_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("position");
    const QStringList ladder = {"双眼迷蒙", "目不转睛", "明眸善睐", "目若秋水", "双瞳剪水",
                                "秋水明眸", "目光如炬", "炯炯有神", "火眼金睛", "灿若星辰"};
    // The list is in ladder order, so the loop index doubles as the expected position, from 0 to
    // 9.
    for (int i = 0; i < ladder.size(); ++i)
        QTest::newRow(qPrintable(ladder[i])) << ladder[i] << i;
    // Unknown and empty titles fall back to position 0 and so share the first title's crown.
    QTest::newRow("a title off the ladder") << "眼神犀利" << 0;
    QTest::newRow("no title") << "" << 0;
}

void PointsHomeTest::titleLadderPicksTheCrown()
{
    QFETCH(QString, title);
    QFETCH(int, position);
    // Checks the lookup by itself first, so a wrong crown further down points to the drawing and
    // not to the ladder.
    QCOMPARE(titles::position(title), position);
    Points p;
    p.home()->showLoginAccount(QStringLiteral("林小眸"), title);
    const QImage shown = p.home()->jifen_crown->pixmap().toImage();
    // The picture files count from 1 and the positions from 0: position 2 needs logo_tag3.svg. The
    // size must equal the label's, or the images differ even for the right crown.
    const QImage expected = PictureList::render(QStringLiteral(":/menu/logo_tag%1.svg").arg(position + 1), QSize(32, 30)).toImage();
    QCOMPARE(shown, expected);
    QCOMPARE(p.home()->jifen_tag->text(), title);
    // The crown stands just after the title.
    QVERIFY(p.home()->jifen_crown->x() >= p.home()->jifen_tag->x() + p.home()->jifen_tag->fontMetrics().horizontalAdvance(title));
}
