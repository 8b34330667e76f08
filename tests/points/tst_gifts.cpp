/*
 * Drives the points pages from a click to its effects: the home's gift slots, the exchange, the
 * detail page, the gift bag's download and my gifts. The page tests build a Points fixture, store
 * canned replies in p.service under the request's path, click or call a handler, then check
 * messages, requests, pictures and the current page. A reply has to be stored before the click
 * that asks for it, and the recorded lists are cleared after set-up wherever a later comparison
 * covers the whole list. Recorded messages read as the box's mode, a colon and the text. In
 * TabControl1 index 1 is the home, 10 my gifts and 15 the detail.
 */
#include "tst_gifts.h"

#include "lists/ListView.h"
#include "points/GiftDetailPage.h"
#include "points/GiftRules.h"
#include "points/MyGiftsPage.h"
#include "points/PointsArt.h"
#include "PointsFixture.h"
#include "reports/TPic.h"
#include "SaveDialog.h"
#include "widgets/ArtButton.h"
#include "widgets/FillButton.h"
#include "widgets/MarkupText.h"
#include "widgets/RectButton.h"
#include "widgets/SlotPicture.h"
#include "widgets/SvgPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// A logged-in home in the exchange layout with `count` gifts (gift k: id k, cost 1000·k, coupon k).
void openHome(Points& p, int count)
{
    p.logIn();
    // 5860 is the starting total: exchanging gift 1 is answered with 4860 and gift 2 with 3860, so
    // a total that did not change stays recognisable.
    p.replyIndex(indexData("0", count, "5860", "[]", 0));
    p->source_left1Click(3);   // the left panel's points button
    // Whatever the opening asked is dropped, so a test can compare the whole request list with
    // what its own click sent.
    p.service.requests.clear();
}

// Reads only the two slots on screen; with more gifts than that, the names show which part of the
// list is in view.
QStringList slotNames(Points& p)
{
    return {p.home()->jifen_center_pro_name[0]->text(), p.home()->jifen_center_pro_name[1]->text()};
}

// A picture saved as JPEG keeps its colour nearly.
bool nearColour(QRgb a, QRgb b)
{
    // The limit is strict and per channel: 100 against 111 passes, 100 against 112 does not. Alpha
    // is not compared.
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12;
}

// The order is down, then up, which the expected pairs in the paging test have to follow.
QStringList arrows(Points& p) { return {p.home()->jifen_down->picture(), p.home()->jifen_up->picture()}; }

// Raw strings keep the backslashes, so \r and \/ reach the JSON parser as escapes and become a
// carriage return and a slash. Cost 3000 and coupon 21 differ on purpose from gift 2 in the home's
// list (2000 and 2), so a test can tell which of the two sources was used. The two picture
// addresses differ for the same reason.
const QString kDetail = QStringLiteral(
    R"({"error_code":0,"msg":"ok","data":{"name":"护眼台灯","rule":"每人限兑一次\r仅限本人使用","remark":"柔光不闪",)"
    R"("price":"199","detail_url":"http:\/\/127.0.0.1:9\/save.png","f_price":"299","expire":"2026-12-31","integral":"3000",)"
    R"("coupon_id":"21","produce_url":"https:\/\/shop.example\/lamp","pic_demo":"http:\/\/127.0.0.1:9\/demo.png"}})");

// A gift the user holds: used, expired or neither.
QString myGift(int id, bool used = false, bool expired = false)
{
    // The order of the arg calls matters, as each fills the lowest marker left: the id goes into
    // every %1, then the cost into %2, then the two flags into %3 and %4. For id 31 the cost is
    // 3100 and the pictures are my31, mysave31 and mydemo31.
    return QStringLiteral(
               R"({"id":"%1","integral":"%2","name":"礼物%1","type":"5","short_rule":"短规则%1","rule":"规则%1\r第二条",)"
               R"("price":"9","f_price":"19","expire":"2026-12-31","remark":"备注%1","c_desc":"说明%1",)"
               R"("pic_url":"http:\/\/127.0.0.1:9\/my%1.png","is_used":"%3","date":"2026-03-01","is_expire":"%4",)"
               R"("detail_url":"http:\/\/127.0.0.1:9\/mysave%1.png","produce_url":"http:\/\/shop.example\/%1",)"
               R"("pic_demo":"http:\/\/127.0.0.1:9\/mydemo%1.png"})")
        .arg(id)
        .arg(id * 100)
        .arg(used ? "1" : "0", expired ? "1" : "0");
}

// The gifts are filled in after the count, so a percent sign inside them is not taken for a
// marker. An empty list gives count 0 and an empty info array.
void replyMyGifts(Points& p, const QStringList& gifts)
{
    p.service.replies[QStringLiteral("integral/getMyGift")] =
        QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"count":%1,"info":[%2]}})").arg(gifts.size()).arg(gifts.join(u','));
}

// The gift bag's reply: its name (as JSON string content) and its picture's file at the test address.
QString giftBag(const QString& name, const QString& picture)
{
    // Both texts go in with one arg call, so a percent sign in the name is not filled again. The
    // name has to be escaped for JSON by the caller already. There is no expire or integral field,
    // unlike in a gift.
    return QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"name":"%1","rule":"不限次数","remark":"送给你","price":"0","f_price":"99",)"
                          R"("pic_url":"http:\/\/127.0.0.1:9\/%2","produce_url":"","pic_demo":"http:\/\/127.0.0.1:9\/bagdemo.png"}})")
        .arg(name, picture);
}

// The save dialog answered with `file` in the test's folder (cancelled when empty); the name it
// proposed is kept.
struct SaveAnswer {
    // Stays empty until the dialog is asked, so asked is what tells "not asked" from "asked with
    // an empty name".
    QString proposed;
    int asked = 0;
};
// Replaces the page's file dialog. The folder and the file are copied into the hook but answer is
// held by reference, so it has to outlive every click that may ask. The my-gift cards go through
// this same hook.
void answerSaves(Points& p, const QString& dir, const QString& file, SaveAnswer& answer)
{
    p->giftDetailPage()->chooseSavePath = [=, &answer](QWidget*, const QString&, const QString& name) {
        answer.proposed = name;
        ++answer.asked;
        return file.isEmpty() ? QString() : QDir(dir).filePath(file);
    };
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The home's slots, the exchange button and the exchange

void GiftExchangeTest::threeGiftsPageByOne()
{
    // Two slots look onto three gifts, so there are just two positions: gifts 1 and 2, then gifts
    // 2 and 3. The arrow that leads nowhere shows its "off" picture.
    Points p;
    openHome(p, 3);
    PointsHomePage* h = p.home();
    const QStringList first = {"礼物1", "礼物2"}, last = {"礼物2", "礼物3"};
    const QStringList atStart = {PointsArt::kArrowLeftOff, PointsArt::kArrowRight};
    const QStringList atEnd = {PointsArt::kArrowLeft, PointsArt::kArrowRightOff};
    QCOMPARE(slotNames(p), first);
    QCOMPARE(arrows(p), atStart);
    QCOMPARE(h->jifen_center_pro_desc[1]->text(), QStringLiteral("积分：2000"));
    QCOMPARE(h->jifen_center_buy2->tag(), 2);

    // The second round clicks at the end of the list: names and arrows must stay as they are
    // instead of running past gift 3.
    for (int k = 0; k < 2; ++k) {   // once, then no further
        h->jifen_up->click();
        QCOMPARE(slotNames(p), last);
        QCOMPARE(arrows(p), atEnd);
    }
    // The slots' buttons move along with the names: gift 2 was on the second button and is now on
    // the first, while the second button's hint holds gift 3's cost.
    QCOMPARE(h->jifen_center_buy1->tag(), 2);
    QCOMPARE(h->jifen_center_buy2->hint(), QStringLiteral("3000"));
    for (int k = 0; k < 2; ++k) {
        h->jifen_down->click();
        QCOMPARE(slotNames(p), first);
        QCOMPARE(arrows(p), atStart);
    }
    QVERIFY(p.service.requests.isEmpty());   // paging asks for pictures only
}

// A row may break more than one condition, and its message shows which check comes first: "closed
// for testing" also has coupon 0, yet the closed message is expected. Orange belongs to the one
// row that gets as far as the question.
void GiftExchangeTest::exchangeButtonChecksInOrder_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("isIndex");
    QTest::addColumn<QString>("couponId");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QColor>("fill");
    const QColor orange(239, 147, 0), grey(181, 181, 181);
    QTest::newRow("logged out") << false << "1" << "1" << "2:无法兑换,请先登录！" << grey;
    QTest::newRow("closed for testing") << true << "2" << "0" << "2:此功能内测期间暂不开放！" << grey;
    QTest::newRow("coupon 0: no question") << true << "1" << "0" << "2:积分不足,无法兑换！" << grey;
    QTest::newRow("asks first") << true << "1" << "1" << "6:本次兑换将消耗1000积分，是否确定兑换？" << orange;
}

void GiftExchangeTest::exchangeButtonChecksInOrder()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, isIndex);
    QFETCH(QString, couponId);
    QFETCH(QString, message);
    QFETCH(QColor, fill);
    Points p;
    openHome(p, 2);
    // The coupon is changed in the home's own list, not in the reply, because the list has been
    // loaded by now.
    p.home()->HomeGiftList[0]["coupon_id"] = couponId.toStdString();
    if (!loggedIn)
        p.t.state.UserId.clear();
    p.t.state.IsIndex = isIndex;
    // Redraws the slots after login state, IsIndex and coupon are set; the button's colour would
    // otherwise still be that of the state openHome left.
    p.home()->jifen_list(2);
    QCOMPARE(p.home()->jifen_center_buy1->fillColour(), fill);
    const int page = p->TabControl1->currentIndex();

    p.home()->jifen_center_buy1->click();
    QCOMPARE(p.messages(), QStringList{message});
    // Neither a refusal nor the question may send anything; the exchange request belongs to the
    // confirmation, which exchangeOutcomes covers.
    QVERIFY(p.service.requests.isEmpty());
    QCOMPARE(p->TabControl1->currentIndex(), page);
}

// A successful reply carries the new total in data, here 5860 - 2000 = 3860. The 1031 row carries
// "1" there to show that data is ignored when the code is not 0. The background stays dimmed
// exactly in the rows that put up a message.
void GiftExchangeTest::exchangeOutcomes_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("dimmed");
    QTest::newRow("done") << R"({"error_code":0,"msg":"ok","data":"3860"})" << QStringList{"7:恭喜您，已兑换成功！"} << "3860" << true;
    QTest::newRow("1030") << R"({"error_code":1030,"msg":"no","data":""})" << QStringList{"2:积分不足，无法兑换!"} << "5860" << true;
    QTest::newRow("another code") << R"({"error_code":1031,"msg":"no","data":"1"})" << QStringList{} << "5860" << false;
    QTest::newRow("unreadable") << "<html>" << QStringList{} << "5860" << false;
}

void GiftExchangeTest::exchangeOutcomes()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, messages);
    QFETCH(QString, total);
    QFETCH(bool, dimmed);
    Points p;
    openHome(p, 2);
    // Clicking fills in the pending exchange with gift 2, its cost and its coupon; without it
    // exchangeGift would have nothing to send. The question itself is then cleared from the
    // messages.
    p.home()->jifen_center_buy2->click();   // the question
    p.messages().clear();
    p.service.replies[QStringLiteral("integral/giftChange")] = reply;
    // Stands in for the state after OK in the question: background dimmed, exchange about to run.
    p->show_bg();
    p->exchangeGift();

    QCOMPARE(p.service.requests, QStringList{"integral/giftChange/user_id/7/gift_id/2/integral/2000/coupon_id/2"});
    QCOMPARE(p.messages(), messages);
    QCOMPARE(p.home()->jifen_sum->text(), total);
    // The menus are compared only when the total changed; for the rows that keep 5860 the text
    // stays empty and the check is skipped.
    const QString menus = total == QLatin1String("5860") ? QString() : total + QStringLiteral("积分");
    if (!menus.isEmpty()) {
        QCOMPARE(p.menuPoints(false), menus);
        QCOMPARE(p.menuPoints(true), menus);
    }
    QCOMPARE(!p->LightSource_bg->isHidden(), dimmed);
}

// The whole way through the real message box: the question, the pause, the success in mode 7, and
// "查看礼物" opening my gifts through Timer2.
void GiftExchangeTest::confirmedExchangeOffersMyGifts()
{
    Points p(true);
    openHome(p, 2);
    p.service.replies[QStringLiteral("integral/giftChange")] = R"({"error_code":0,"msg":"ok","data":"4860"})";
    replyMyGifts(p, {myGift(1)});
    QTimer clockMover;
    // Moves the test's clock 20 ms at every 5 ms tick, so that pauses measured on that clock come
    // to an end while the click is still being handled.
    QObject::connect(&clockMover, &QTimer::timeout, [&] { p.t.clock.advanceMs(20); });
    clockMover.start(5);
    TMessage_Boxs* box = p.realBox.get();

    // Each showing of the box is answered once it is up: OK to the question, "查看礼物" to the success.
    QStringList seen;
    // Read while the success is showing, because the box is closed by the time the checks at the
    // end run.
    bool okHidden = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        // The timer ticks many times during one showing. Remembering the texts already met keeps a
        // showing from being answered twice.
        if (!box->isVisible() || seen.contains(box->Message_label->text()))
            return;
        seen << box->Message_label->text();
        // Clicked from a fresh call: what the click starts waits in loops of its own, and a timer
        // does not fire again inside its own handler.
        if (seen.size() == 1) {
            QTimer::singleShot(0, [box] { box->Message_Box_btn->click(); });
            return;
        }
        // The button labels join the list after the success text, which is why the final
        // comparison has four entries: two messages and two labels.
        seen << box->Message_reportbtn->label()->text() << box->change_pwd_cancel_btn->label()->text();
        okHidden = box->Message_Box_btn->isHidden();
        QTimer::singleShot(0, [box] { box->Message_reportbtn->click(); });
    });
    // Both timers have to run before the click below, as the question and the success are answered
    // from inside it.
    answerer.start(10);
    p.home()->jifen_center_buy1->click();
    // Waits for both conditions: page 10 alone could be reached with a box still up, and no box is
    // up in the pause between question and success either.
    QTRY_VERIFY_WITH_TIMEOUT(noModal() && p->TabControl1->currentIndex() == 10, 10000);

    QCOMPARE(seen, (QStringList{"本次兑换将消耗1000积分，是否确定兑换？", "恭喜您，已兑换成功！", "查看礼物", "确  定"}));
    QVERIFY(okHidden);
    QCOMPARE(p.home()->jifen_sum->text(), QStringLiteral("4860"));
    QCOMPARE(p.menuPoints(false), QStringLiteral("4860积分"));
    // The list is fetched some time after the page is shown, so the request is waited for, and it
    // must be sent once only.
    QTRY_COMPARE_WITH_TIMEOUT(p.service.requests.filter(QStringLiteral("integral/getMyGift")).size(), 1, 10000);
    QCOMPARE(p->myGiftsPage()->ListView4->count(), 1);
}

// ---------------------------------------------------------------------------------------------------
// The detail page

void GiftExchangeTest::slotPictureOpensTheDetail()
{
    Points p;
    openHome(p, 2);
    GiftDetailPage* d = p->giftDetailPage();

    // The failing reply comes first: it must leave SkipGiftDetail false and the home in front, so
    // that the later success is seen to change both.
    p.service.replies[QStringLiteral("integral/getGiftDetail")] = R"({"error_code":1,"msg":"no","data":{}})";
    p.home()->jifen_center_pro1Click();
    QCOMPARE(p.messages(), QStringList{"2:无法兑换！"});
    QVERIFY(!d->SkipGiftDetail);
    QCOMPARE(p->TabControl1->currentIndex(), 1);

    p.messages().clear();
    p.service.requests.clear();
    p.service.replies[QStringLiteral("integral/getGiftDetail")] = kDetail;
    p.home()->jifen_center_pro2Click();
    QCOMPARE(p.service.requests.first(), QStringLiteral("integral/getGiftDetail/user_id/7/id/2"));
    QCOMPARE(p->TabControl1->currentIndex(), 15);
    QVERIFY(d->SkipGiftDetail);
    // Id and type are joined as text: "2" and "5" give "25". Type 5 is also what a gift's download
    // is recorded with.
    QCOMPARE(d->DetailGiftId + d->DetailType, QStringLiteral("25"));
    const QStringList texts = {d->jifen_div_name->text(), d->jifen_div_price->text(), d->jifen_div_oleprice->text(),
                               d->jifen_div_rule->text(), d->jifen_div_date->text()};
    QCOMPARE(texts, (QStringList{"护眼台灯", "购买价格199元", "（原价299元）", "领取条件：3000积分兑换", "2026-12-31"}));
    QVERIFY(!d->jifen_get_btn->isHidden() && d->jifen_down_btn->isHidden() && !d->jifen_div_date_icon->isHidden());
    QCOMPARE(d->jifen_div_rule_icon->file(), PointsArt::kDetailExchange);
    // The expected page text is built with the same markupToHtml, so this checks the markup's
    // make-up: bold remark, empty line, heading, then one grey line for each piece of the rule.
    QCOMPARE(d->jifen_div_text->text(),
             QStringLiteral("<div style=\"white-space:pre-wrap\">") +
                 markupToHtml(QStringLiteral("[b]       柔光不闪[/b]\n\n[color=skyblue]使用规则[/color]\n"
                                             "[color=#8f8f8f]每人限兑一次[/color]\n[color=#8f8f8f]仅限本人使用[/color]")) +
                 QStringLiteral("</div>"));
    QCOMPARE(d->fgLinkedLabel1->text(), QStringLiteral("https://shop.example/lamp"));
    // The test's picture service paints a picture in a colour derived from its address, so one
    // pixel tells which address was loaded into which place.
    QCOMPARE(d->jifen_div_pic_url->image().pixel(5, 5), PictureService::colourOf("http://127.0.0.1:9/demo.png"));
    QCOMPARE(d->jifen_div_detail_url->image().pixel(5, 5), PictureService::colourOf("http://127.0.0.1:9/save.png"));

    // The shown picture full size; the link in the browser.
    bool picShown = false;
    // Queued before the click because the click does not return until the picture window is
    // closed: this call runs in the window's own event loop, notes that it is visible and closes
    // it.
    QTimer::singleShot(0, [&] {
        picShown = p->picWindow().isVisible();
        p->picWindow().close();
    });
    d->jifen_div_pic_urlClick();
    QVERIFY(picShown);
    d->fgLinkedLabel1->click();
    QCOMPARE(p.t.shell.opened, QStringList{"https://shop.example/lamp"});

    // The page's own button asks at once, with the detail's cost and coupon.
    d->jifen_get_btn->click();
    // 3000 and coupon 21 come from the detail's reply; the home's list would have given 2000 and
    // 2.
    QCOMPARE(p.messages(), QStringList{"6:本次兑换将消耗3000积分，是否确定兑换？"});
    QCOMPARE(d->PendingExchange.giftId, 2);
    QCOMPARE(d->PendingExchange.couponId, QStringLiteral("21"));
    d->jifen_div_back->click();
    QCOMPARE(p->TabControl1->currentIndex(), 1);
}

// Here the separator is two characters, a backslash followed by r. The rows guard against cutting
// at either character alone: "rare" and "run" keep the r at their edges, and a\b keeps its
// backslash.
void GiftExchangeTest::rulePiecesBecomeGreyLines_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two pieces, r at their edges") << "rare\\rrun" << QStringList{"rare", "run"};
    QTest::newRow("one piece") << "仅限本人r" << QStringList{"仅限本人r"};
    QTest::newRow("a backslash alone stays") << "a\\b\\rc" << QStringList{"a\\b", "c"};
    QTest::newRow("empty pieces stay, only the last is trimmed") << " 满100元可用 \\r\\r 限本人 " << QStringList{" 满100元可用 ", "", "限本人"};
    QTest::newRow("no rule") << "" << QStringList();
}

void GiftExchangeTest::rulePiecesBecomeGreyLines()
{
    QFETCH(QString, rule);
    QFETCH(QStringList, lines);
    const QStringList all = gifts::detailText(QStringLiteral("说明"), QString(), rule).split(u'\n');
    QStringList grey;
    // The opening tag has 15 characters and the closing tag 8. A line holding "run" is 26 long, so
    // mid(15, 3) gives back the piece itself, with its blanks.
    for (const QString& l : all)
        if (l.startsWith(QLatin1String("[color=#8f8f8f]")) && l.endsWith(QLatin1String("[/color]")))
            grey << l.mid(15, l.size() - 15 - 8);
    QCOMPARE(grey, lines);
    // Three lines always stand before the rule's pieces: the bold text, an empty one and the
    // heading. Two pieces make five lines, no rule leaves three.
    QCOMPARE(all.size(), 3 + lines.size());
}

// The address must start with http or https, in capitals or not. The other rows are things a
// desktop would also open or run if they were handed on.
void GiftExchangeTest::productLinkOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://shop.example/p?id=1" << true;
    QTest::newRow("http, capitals") << "HTTP://shop.example/p" << true;
    QTest::newRow("a file") << "file:///etc/passwd" << false;
    QTest::newRow("a script") << "javascript:alert(1)" << false;
    QTest::newRow("a program") << "/usr/bin/xterm" << false;
    QTest::newRow("nothing") << "" << false;
}

void GiftExchangeTest::productLinkOpensOnlyWebAddresses()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    Points p;
    p.logIn();
    Json bag = Json::parse(R"({"name":"礼包","rule":"","remark":"","price":"0","pic_url":"","f_price":"0","pic_demo":""})");
    // Set on the parsed object, so the link needs no JSON escaping of its own.
    bag["produce_url"] = link.toStdString();
    p->giftDetailPage()->showGiftBag(bag);
    p->giftDetailPage()->fgLinkedLabel1->click();
    // An accepted link has to reach the shell unchanged, capitals included; a refused one leaves
    // the list empty.
    QCOMPARE(p.t.shell.opened, opened ? QStringList{link} : QStringList{});
}

// Only a name that ends in .jpg is left as it is. "jpg" elsewhere in the name or in the folder
// does not count, and bag.png becomes bag.png.jpg because the content written is JPEG. A missing
// folder is not created.
void GiftExchangeTest::giftBagDownloadSavesAndRecords_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");   // empty: nothing
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no extension: .jpg added") << "健眼礼包" << "健眼礼包.jpg" << QStringList();
    QTest::newRow("jpg already") << "bag.jpg" << "bag.jpg" << QStringList();
    QTest::newRow("jpg inside the name") << "has_jpg_inside" << "has_jpg_inside.jpg" << QStringList();
    QTest::newRow("in a folder named jpgs") << "jpgs/bag" << "jpgs/bag.jpg" << QStringList();
    QTest::newRow("another extension") << "bag.png" << "bag.png.jpg" << QStringList();
    QTest::newRow("cancelled") << "" << "" << QStringList();
    QTest::newRow("folder gone: told, not recorded") << "gone/bag" << "" << QStringList{"2:图片保存失败！"};
}

void GiftExchangeTest::giftBagDownloadSavesAndRecords()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QStringList, messages);
    Points p;
    openHome(p, 2);
    p.home()->jifen_coupon_btn->setEnabled(true);
    p.service.replies[QStringLiteral("integral/healthGift")] = giftBag(QStringLiteral("健眼礼包"), QStringLiteral("bag.png"));
    p.home()->jifen_coupon_btn->click();
    GiftDetailPage* d = p->giftDetailPage();
    QCOMPARE(p.service.requests.first(), QStringLiteral("integral/healthGift/user_id/7"));
    QCOMPARE(p->TabControl1->currentIndex(), 15);
    QCOMPARE(d->jifen_div_rule->text(), QStringLiteral("下载次数：不限"));
    QVERIFY(d->jifen_div_date->isHidden() && d->jifen_div_date_icon->isHidden() && d->jifen_get_btn->isHidden());
    QVERIFY(!d->jifen_down_btn->isHidden());

    QTemporaryDir dir;
    // Needed by the row that saves into jpgs; the rows that write nothing still expect an empty
    // result, as filesUnder lists files and not folders.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("jpgs")));
    SaveAnswer answer;
    answerSaves(p, dir.path(), chosen, answer);
    // Drops the request that fetched the bag, leaving the download's record as the only one to
    // compare.
    p.service.requests.clear();
    d->jifen_down_btn->click();
    QCOMPARE(answer.proposed, QStringLiteral("健眼礼包"));
    QCOMPARE(p.messages(), messages);
    const QStringList files = filesUnder(dir.path());
    // Cancelled or failed: no file may be left behind and the download must not be recorded.
    if (written.isEmpty()) {
        QVERIFY(files.isEmpty());
        QVERIFY(p.service.requests.isEmpty());
        return;
    }
    QCOMPARE(files, QStringList{written});
    // Looks at the content, since a .jpg name could be given to a file in another format.
    QVERIFY(isJpeg(QDir(dir.path()).filePath(written)));
    QImage saved(QDir(dir.path()).filePath(written));
    // The saved picture is the one from pic_url (bag.png), not the demo picture shown on the page
    // (bagdemo.png). JPEG is lossy, so the colour is compared with a margin.
    QVERIFY(nearColour(saved.pixel(5, 5), PictureService::colourOf("http://127.0.0.1:9/bag.png")));
    // The bag is no numbered gift: it is recorded as gift 0 with type 4.
    QCOMPARE(p.service.requests, QStringList{"integral/download/user_id/7/gift_id/0/type/4"});
}

// The bag's name comes from the service: the dialog is offered a plain file name in the documents
// folder, never a place of the service's choosing.
void GiftExchangeTest::giftBagNameCannotSteerTheSaveDialog_data()
{
    // What follows the last separator is kept, slash and backslash alike; then leading dots and
    // control characters go and at most 64 characters remain. If nothing is left, as with
    // "../../", the name 图片 is offered.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("plain") << "健眼礼包" << "健眼礼包";
    QTest::newRow("climbing out") << "../../../../tmp/x" << "x";
    QTest::newRow("absolute") << "/tmp/x" << "x";
    QTest::newRow("other separator") << "..\\..\\x" << "x";
    QTest::newRow("folder only") << "../../" << "图片";
    QTest::newRow("leading dots") << "..hidden" << "hidden";
    // Those a JSON string may carry unescaped: the line separator, NEL and DEL.
    QTest::newRow("control characters") << QStringLiteral("a\u2028b\u0085c\u007F") << "abc";
    QTest::newRow("long") << QString(100, u'礼') << QString(64, u'礼');
}

void GiftExchangeTest::giftBagNameCannotSteerTheSaveDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    Points p;
    openHome(p, 2);
    p.home()->jifen_coupon_btn->setEnabled(true);
    // dump() escapes the name and puts quotes around it; mid() takes the quotes off, because
    // giftBag brings its own. The name ..\..\x thus arrives with doubled backslashes and is parsed
    // back to the original.
    const QString json = QString::fromStdString(nlohmann::json(name.toStdString()).dump());
    p.service.replies[QStringLiteral("integral/healthGift")] = giftBag(json.mid(1, json.size() - 2), QStringLiteral("bag.png"));
    p.home()->jifen_coupon_btn->click();
    QString folder, offered;
    p->giftDetailPage()->chooseSavePath = [&](QWidget*, const QString& documents, const QString& file) {
        folder = documents;
        offered = file;
        // An empty path means cancelled, so the test writes nothing into the documents folder.
        return QString();
    };
    p->giftDetailPage()->jifen_down_btn->click();
    QCOMPARE(folder, p.t.shell.documents);
    QCOMPARE(offered, proposed);
    // Joined to the folder, the name must still lie directly in it; this holds for each row
    // whatever its expected text.
    QCOMPARE(QFileInfo(QDir(folder).filePath(offered)).absolutePath(), QDir(folder).absolutePath());
}

// "下 载" with a picture that could not be fetched says so, asks nothing and records nothing: on the
// gift bag, on a my-gift's detail and on a my-gift card.
void GiftExchangeTest::downloadWithoutThePictureSaysSo_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("gift bag") << "bag";
    QTest::newRow("my gift's detail") << "detail";
    QTest::newRow("my gift's card") << "card";
}

void GiftExchangeTest::downloadWithoutThePictureSaysSo()
{
    QFETCH(QString, from);
    Points p;
    GiftDetailPage* d = p->giftDetailPage();
    if (from == QLatin1String("bag")) {
        openHome(p, 2);
        p.home()->jifen_coupon_btn->setEnabled(true);
        p.service.replies[QStringLiteral("integral/healthGift")] = giftBag(QStringLiteral("健眼礼包"), QStringLiteral("broken.png"));
        p.home()->jifen_coupon_btn->click();
    } else {
        p.logIn();
        // Only the picture to be saved is made unavailable; the card's picture (my31) and the demo
        // picture (mydemo31) keep their addresses.
        replyMyGifts(p, {myGift(31).replace(QStringLiteral("mysave31"), QStringLiteral("broken31"))});
        p.home()->jifen_center_buycar->click();
        if (from == QLatin1String("detail"))
            p->myGiftsPage()->jifen_giftlist(QStringLiteral("31"), false);
    }
    SaveAnswer answer;
    // The file name should never be used: the missing picture has to be noticed before the dialog
    // is asked.
    answerSaves(p, QDir::tempPath(), QStringLiteral("never"), answer);
    p.service.requests.clear();
    if (from == QLatin1String("card"))
        p->myGiftsPage()->ListView4ItemClickEx(0, QStringLiteral("Image01"), QPointF(25, 350));
    else
        d->jifen_down_btn->click();
    QCOMPARE(answer.asked, 0);
    // value() gives an empty string for an index outside the list, so if no message came the
    // comparison fails instead of the access going wrong.
    QCOMPARE(p.messages().value(p.messages().size() - 1), QStringLiteral("2:图片暂不可用！"));
    QVERIFY(p.service.requests.isEmpty());
}

// ---------------------------------------------------------------------------------------------------
// My gifts

void MyGiftsTest::fourGiftsInTwoRows()
{
    // A row holds three cards, so four gifts make two rows. A card owns five texts and three
    // images: card 1 has Text01 to Text05 and Image01 to Image03, card 3 has Text11 to Text15 and
    // Image07 to Image09.
    Points p;
    p.logIn();
    replyMyGifts(p, {myGift(1), myGift(2, true), myGift(3, false, true), myGift(4)});
    p.home()->jifen_center_buycar->click();
    MyGiftsPage* m = p->myGiftsPage();

    QCOMPARE(p.service.requests.first(), QStringLiteral("integral/getMyGift/user_id/7"));
    QCOMPARE(p->TabControl1->currentIndex(), 10);
    // Tells the detail page where its back arrow leads; cardClicksByPlace follows that way back to
    // page 10.
    QCOMPARE(p->giftDetailPage()->DetailReturnPage, PageIndex::MyGifts);
    QVERIFY(!m->ListView4->isHidden() && m->jifen_mygift_memo->isHidden());
    QCOMPARE(m->ListView4->count(), 2);
    const ListItem& first = m->ListView4->item(0);
    const QStringList card3 = {first.text(u"Text11"), first.text(u"Text12"), first.text(u"Text13"), first.text(u"Text14"),
                               first.text(u"Text15")};
    QCOMPARE(card3, (QStringList{"礼物3", "消耗积分：300积分", "使用规则：" + QString(27, u' ') + "短规则3", "备注：备注3", "查看详情"}));
    // Usable, used, expired: the status picture, and the gift id only on the usable card.
    const QStringList status = {first.picture(u"Image03").file, first.picture(u"Image06").file, first.picture(u"Image09").file};
    QCOMPARE(status, (QStringList{PointsArt::kGiftUsable, PointsArt::kGiftUnusable, PointsArt::kGiftUnusable}));
    // The id on a card's first image is what a click works with, so used and expired cards carry
    // an empty tag.
    QCOMPARE(first.tagText(u"Image01") + u'|' + first.tagText(u"Image04") + u'|' + first.tagText(u"Image07"), QStringLiteral("1||"));
    QCOMPARE(first.picture(u"Image05").pixmap.toImage().pixel(5, 5), PictureService::colourOf("http://127.0.0.1:9/my2.png"));

    // The second row holds one card and has its look already.
    const ListItem& second = m->ListView4->item(1);
    QCOMPARE(second.text(u"Text01"), QStringLiteral("礼物4"));
    // Places without a gift must be empty, texts and pictures alike, and show no status picture.
    QVERIFY(second.text(u"Text06").isEmpty() && second.picture(u"Image04").isNull() && second.picture(u"Image06").isNull());
    QVERIFY(second.drawable(u"Text01")->visible && !second.drawable(u"Text01")->rect.isEmpty());
    QCOMPARE(second.tagText(u"Image01"), QStringLiteral("4"));

    QCOMPARE(int(p->Timer2Tag), 3);
    QVERIFY(p->Timer2->isActive());
    QCOMPARE(m->ListView4->currentIndex().row(), 0);
}

void MyGiftsTest::noGiftsShowTheNote()
{
    Points p;
    p.logIn();
    replyMyGifts(p, {});
    p.home()->jifen_center_buycar->click();
    MyGiftsPage* m = p->myGiftsPage();
    // With no gifts the list and the note change places: exactly one of the two is visible.
    QVERIFY(m->ListView4->isHidden());
    QVERIFY(!m->jifen_mygift_memo->isHidden());
    QCOMPARE(m->jifen_mygift_memo->text(), QStringLiteral("暂未兑换礼物，请先行兑换"));
    m->jifen_mygift_back->click();
    QCOMPARE(p->TabControl1->currentIndex(), 1);
}

// The points are relative to the row. The pair at y 349 and 350 marks the upper edge of the
// buttons, and x 120 lies between them. The last row hits a good spot but on Image02, so the
// image's name counts as well as the place.
void MyGiftsTest::cardClicksByPlace_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("does");   // "download", "detail" or ""
    QTest::newRow("card 1, status button") << 0 << "Image01" << QPointF(25, 350) << "download";
    QTest::newRow("card 1, 查看详情") << 0 << "Image01" << QPointF(190, 380) << "detail";
    QTest::newRow("card 1, between") << 0 << "Image01" << QPointF(120, 360) << "";
    QTest::newRow("card 1, above the buttons") << 0 << "Image01" << QPointF(60, 349) << "";
    QTest::newRow("card 2 used") << 0 << "Image04" << QPointF(300, 360) << "";
    QTest::newRow("card 3 expired") << 0 << "Image07" << QPointF(660, 360) << "";
    QTest::newRow("row 2, card 1 status button") << 1 << "Image01" << QPointF(110, 370) << "download";
    QTest::newRow("the gift picture") << 0 << "Image02" << QPointF(60, 360) << "";
}

void MyGiftsTest::cardClicksByPlace()
{
    QFETCH(int, row);
    QFETCH(QString, card);
    QFETCH(QPointF, at);
    QFETCH(QString, does);
    Points p;
    p.logIn();
    replyMyGifts(p, {myGift(31), myGift(32, true), myGift(33, false, true), myGift(34)});
    p.home()->jifen_center_buycar->click();
    QTemporaryDir dir;
    SaveAnswer answer;
    answerSaves(p, dir.path(), QStringLiteral("saved"), answer);
    p.service.requests.clear();

    MyGiftsPage* m = p->myGiftsPage();
    // The press is given in the list's coordinates and the click in the row's. Rows are 400 high,
    // so (110, 370) in row 1 is pressed at y 770, which is the value kept in ListMouseY.
    m->ListView4MouseDown(at + QPointF(0, 400 * row));
    m->ListView4ItemClickEx(row, card, at);
    QCOMPARE(p.t.state.ListMouseY, at.y() + 400 * row);
    // The first card of row 0 is gift 31, that of row 1 is gift 34, the fourth in the list.
    const QString id = row == 0 ? QStringLiteral("31") : QStringLiteral("34");
    GiftDetailPage* d = p->giftDetailPage();
    if (does == QLatin1String("download")) {
        // Saved without leaving the page, recorded with the gift's own id as a gift.
        QCOMPARE(p->TabControl1->currentIndex(), 10);
        QCOMPARE(answer.proposed, QStringLiteral("礼物") + id);
        QImage saved(QDir(dir.path()).filePath(QStringLiteral("saved.jpg")));
        QVERIFY(nearColour(saved.pixel(5, 5), PictureService::colourOf("http://127.0.0.1:9/mysave" + id + ".png")));
        QCOMPARE(p.service.requests, QStringList{"integral/download/user_id/7/gift_id/" + id + "/type/5"});
    } else if (does == QLatin1String("detail")) {
        QCOMPARE(p->TabControl1->currentIndex(), 15);
        QCOMPARE(d->jifen_div_name->text(), QStringLiteral("礼物31"));
        QCOMPARE(d->jifen_div_rule->text(), QStringLiteral("领取条件：3100积分兑换"));
        QVERIFY(!d->jifen_down_btn->isHidden() && d->jifen_get_btn->isHidden() && !d->jifen_div_date->isHidden());
        QCOMPARE(d->jifen_div_rule_icon->file(), PointsArt::kDetailDownload);
        QVERIFY(d->jifen_div_text->text().contains(QStringLiteral("说明31")));
        // Opening the detail sends no request: the page is filled from the gift already held in
        // the list.
        QVERIFY(answer.asked == 0 && p.service.requests.isEmpty());
        // Its download button records the same way; the back arrow goes to my gifts.
        d->jifen_down_btn->click();
        QCOMPARE(p.service.requests, QStringList{"integral/download/user_id/7/gift_id/31/type/5"});
        d->jifen_div_back->click();
        QCOMPARE(p->TabControl1->currentIndex(), 10);
    } else {
        QCOMPARE(p->TabControl1->currentIndex(), 10);
        QCOMPARE(answer.asked, 0);
        // The pictures are not cleared after set-up, so this also shows that opening the list does
        // not load the pictures meant for saving.
        QVERIFY(p.service.requests.isEmpty() && p.service.pictures.filter(QStringLiteral("mysave")).isEmpty());
    }
}
