/*
 * Drives the coupons page against scripted service replies and checks what it shows, requests,
 * reports and saves. Each test builds a CouponsProgram, logs in and puts the list reply into
 * service.replies before openCoupons(), because the page loads its list during that call. The
 * tests then work the page's own arrows, filter, spin box and buttons, and compare the cards, the
 * request log and the recorded messages. The log is shared and keeps growing, so tests that care
 * about later traffic clear it or note its length after opening.
 */
#include "tst_points.h"

#include "points/AmbassadorPage.h"
#include "points/CouponsPage.h"
#include "points/GiftDetailPage.h"
#include "points/PointsArt.h"
#include "PointsFixture.h"
#include "reports/TReport.h"
#include "SaveDialog.h"
#include "widgets/ArtButton.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace {

// `statuses` as coupons numbered from 1 (number "C1", …, picture at ".../c1.png").
QString couponList(const QStringList& statuses, int count = -1)
{
    // Each %1 takes k, so the third coupon has number C3, price ￥30, start date 2026.03.03 and
    // picture c3.png. The fixed 0 before the day gives a proper two-digit day only up to nine
    // coupons.
    QStringList info;
    for (int k = 1; k <= statuses.size(); ++k)
        info << QStringLiteral(R"({"no":"C%1","name":"券%1","price":"￥%3","status":"%2","create_time":"2026.03.0%1",)"
                               R"("expire_time":"2026.06.30","detail_url":"http:\/\/127.0.0.1:9\/c%1.png"})")
                    .arg(k)
                    .arg(statuses[k - 1])
                    .arg(10 * k);
    // A negative count stands for the real length of the list. Any other value is sent as given,
    // so a test can report more coupons than it delivers. The joined coupons go in last, so arg()
    // does not search them for placeholders.
    return QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"count":%1,"info":[%2]}})")
        .arg(count < 0 ? statuses.size() : count)
        .arg(info.join(u','));
}

// Used both as the key of the scripted reply and as the prefix that finds list requests in the
// log. The user and the filter come after it, as in integral/getCouponList/user_id/7/status/0.
const QString kListRequest = QStringLiteral("integral/getCouponList");

// The fixture plus two views of the result: the coupon numbers on the cards now showing, and the
// list requests sent so far.
struct CouponsProgram : Points {
    CouponsPage* page() { return main->couponsPage(); }
    QStringList shownNumbers()
    {
        // isHidden() tells whether the card itself was hidden. isVisible() would also need the
        // window to be on screen, so it could not tell the cards apart in a window that is not
        // shown.
        QStringList out;
        for (int k = 0; k < 3; ++k)
            if (!page()->jifen_coupon_img_[size_t(k)]->isHidden())
                out << page()->jifen_coupon_no[size_t(k)]->text();
        return out;
    }
    QStringList listRequests() const
    {
        // Order and repeats are kept, so a second load with the same filter appears as a second
        // entry.
        QStringList out;
        for (const QString& r : service.requests)
            if (r.startsWith(kListRequest))
                out << r;
        return out;
    }
};

// The colour a label's palette gives its text.
QColor textColour(QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

// Counts the requests made by the moment a message is shown.
class CountingBox : public MessageBoxPort {
public:
    // Keeps a reference rather than a copy, so the count read later is that of the live log. The
    // list must outlive the box.
    explicit CountingBox(const QStringList& requests) : requests_(requests) {}
    void showMessage(BoxMode mode, const QString& text) override
    {
        // Mode number and text are joined with a colon, the form used in the data rows.
        shown << QStringLiteral("%1:%2").arg(int(mode)).arg(text);
        requestsWhenShown = int(requests_.size());
    }
    QStringList shown;
    // Stays -1 until a message arrives, which keeps "no message" apart from "a message before any
    // request". A later message overwrites the number of an earlier one.
    int requestsWhenShown = -1;

private:
    const QStringList& requests_;
};

}  // namespace

void CouponsTest::cardsAndArrowsByCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("right");
    // The page has three cards, so three coupons still leave the right arrow off. Four is the
    // first count that turns it on, with C4 waiting outside the window.
    QTest::newRow("none") << 0 << QStringList() << PointsArt::kCouponRightOff;
    QTest::newRow("two") << 2 << QStringList{"C1", "C2"} << PointsArt::kCouponRightOff;
    QTest::newRow("three") << 3 << QStringList{"C1", "C2", "C3"} << PointsArt::kCouponRightOff;
    QTest::newRow("four") << 4 << QStringList{"C1", "C2", "C3"} << PointsArt::kCouponRight;
}

void CouponsTest::cardsAndArrowsByCount()
{
    QFETCH(int, count);
    QFETCH(QStringList, shown);
    QFETCH(QString, right);
    CouponsProgram p;
    p.logIn();
    // Gives count coupons that all have status 1; for 0 the info array is empty and the reported
    // count is 0.
    p.service.replies[kListRequest] = couponList(QStringList(count, QStringLiteral("1")));
    p.page()->openCoupons();

    QCOMPARE(p->TabControl1->currentIndex(), 14);
    QCOMPARE(p.listRequests(), QStringList{"integral/getCouponList/user_id/7/status/0"});
    QCOMPARE(p.shownNumbers(), shown);
    // The left arrow is off in all four rows, since a freshly opened list starts at its first
    // coupon.
    QCOMPARE(p.page()->coupon_tag1->picture(), PointsArt::kCouponLeftOff);
    QCOMPARE(p.page()->coupon_tag2->picture(), right);
}

// The window of three moves one coupon at a time, within the list it has, asking for nothing.
void CouponsTest::pagingMovesByOneWithoutRequest()
{
    CouponsProgram p;
    p.logIn();
    p.service.replies[kListRequest] = couponList({"1", "1", "1", "1"});
    p.page()->openCoupons();
    // Taken after opening, so that the login and the first load are not held against the arrows.
    const int requests = int(p.service.requests.size());

    p.page()->coupon_tag2->click();
    // Four coupons give the window two positions, offsets 0 and 1. At offset 1 it ends on C4 (1 +
    // 3 = 4), which is why the right arrow goes off below. The outer parentheses keep the macro
    // from splitting the braced list at its commas.
    QCOMPARE(p.shownNumbers(), (QStringList{"C2", "C3", "C4"}));
    QCOMPARE(p.page()->coupon_tag1->picture(), PointsArt::kCouponLeft);
    QCOMPARE(p.page()->coupon_tag2->picture(), PointsArt::kCouponRightOff);
    p.page()->coupon_tag2->click();   // at the end: stays
    QCOMPARE(p.shownNumbers(), (QStringList{"C2", "C3", "C4"}));
    p.page()->coupon_tag1->click();
    QCOMPARE(p.shownNumbers(), (QStringList{"C1", "C2", "C3"}));
    QCOMPARE(p.page()->coupon_tag1->picture(), PointsArt::kCouponLeftOff);
    p.page()->coupon_tag1->click();   // at the start: stays
    QCOMPARE(p.page()->offset(), 0);
    QCOMPARE(int(p.service.requests.size()), requests);
}

// Unused, used and expired coupons: their pictures, text colours and save buttons; a count larger than
// the list stops the filling after the coupons there are.
void CouponsTest::cardLooksByStatus()
{
    CouponsProgram p;
    p.logIn();
    // Status 9 is neither 1 nor 2 and is expected to take the expired look. The reported count of
    // 5 exceeds the three coupons sent, and total() is expected to keep the reported figure.
    p.service.replies[kListRequest] = couponList({"1", "2", "9"}, 5);
    p.page()->openCoupons();
    CouponsPage* c = p.page();

    const QString pictures[] = {PointsArt::kCouponUnused, PointsArt::kCouponUsed, PointsArt::kCouponExpired};
    const QColor grey(105, 102, 102);
    // The number and the dates share one colour set, the price and the name the other. Used and
    // expired cards have the same colours and differ only in their picture.
    const QColor numberColours[] = {Qt::white, grey, grey};
    const QColor valueColours[] = {QColor(252, 255, 0), Qt::white, Qt::white};
    for (size_t k = 0; k < 3; ++k) {
        QCOMPARE(c->jifen_coupon_img_[k]->file(), pictures[k]);
        QCOMPARE(textColour(c->jifen_coupon_no[k]), numberColours[k]);
        QCOMPARE(textColour(c->jifen_coupon_img_dvalue[k]), numberColours[k]);
        QCOMPARE(textColour(c->jifen_coupon_img_value[k]), valueColours[k]);
        QCOMPARE(textColour(c->jifen_ds_name[k]), valueColours[k]);
        // Only the first card, with status 1, can be saved.
        QCOMPARE(c->jifen_ds_btn[k]->isEnabled(), k == 0);
    }
    // Index 1 is the second coupon, so its price is 10 * 2 and its dates join create_time and
    // expire_time with a hyphen.
    QCOMPARE(c->jifen_coupon_img_value[1]->text(), QStringLiteral("￥20"));
    QCOMPARE(c->jifen_ds_name[1]->text(), QStringLiteral("券2"));
    QCOMPARE(c->jifen_coupon_img_dvalue[1]->text(), QStringLiteral("2026.03.02-2026.06.30"));
    QCOMPARE(p.shownNumbers(), (QStringList{"C1", "C2", "C3"}));
    QCOMPARE(c->total(), 5);
}

void CouponsTest::generationAnswers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reloaded");
    // The code goes into the reply without quotes, so the page reads a JSON number. Both outcomes
    // use message mode 2 and differ in the text and in whether the list is loaded again.
    QTest::newRow("made") << "0" << "2:优惠券生成成功！" << true;
    QTest::newRow("refused") << "1" << "2:优惠券生成失败！" << false;
}

// Ten coupons with the filter on "已过期": the list comes again with that filter, once the message
// has been shown.
void CouponsTest::generationAnswers()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(bool, reloaded);
    CouponsProgram p;
    CountingBox box(p.service.requests);
    p.t.windows.box = &box;
    p.logIn();
    p.service.replies[kListRequest] = couponList({"1"});
    p.service.replies[QStringLiteral("integral/coupon/")] = QStringLiteral(R"({"error_code":%1,"msg":"","data":""})").arg(code);
    p.page()->openCoupons();
    // Changing the index loads the list by itself, so the log is cleared only after this.
    // Otherwise that load would be mixed up with the one after generation.
    p.page()->jifen_coupon_combox->setCurrentIndex(3);
    p.page()->jifen_SpinBox->setValue(12);   // held at the most
    p.service.requests.clear();

    p.page()->jifen_coupon_btn_send->click();
    // The spin box cuts 12 down to its maximum, so 10 is the number sent.
    QStringList expected{"integral/coupon/user_id/7/number/10"};
    if (reloaded)
        expected << "integral/getCouponList/user_id/7/status/3";
    QCOMPARE(p.service.requests, expected);
    QCOMPARE(box.shown, QStringList{message});
    // One request at that moment means that only the generation had gone out. In the "made" row
    // this proves that the reload follows the message.
    QCOMPARE(box.requestsWhenShown, 1);
}

// The ambassador page's coupons button: the filter back on "全部", loading only when it was elsewhere.
void CouponsTest::reopeningWithAllSendsNothing()
{
    CouponsProgram p;
    p.logIn();
    p.service.replies[kListRequest] = couponList({"1", "2"});
    p.page()->openCoupons();
    p->showPage(PageIndex::Ambassador);
    // The new reply holds one coupon instead of two, so a hidden reload would show as C1 alone.
    p.service.replies[kListRequest] = couponList({"1"});
    p.page()->openCoupons();
    QCOMPARE(p.listRequests(), QStringList{"integral/getCouponList/user_id/7/status/0"});
    QCOMPARE(p->TabControl1->currentIndex(), 14);
    QCOMPARE(p.shownNumbers(), (QStringList{"C1", "C2"}));   // the last load's cards stay

    // Leaving "全部" sends the status/2 request at once. The ambassador button then has a filter to
    // put back, and that change sends the last status/0.
    p.page()->jifen_coupon_combox->setCurrentIndex(2);
    p.main->ambassadorPage()->dx_btn2Click();
    QCOMPARE(p.listRequests(), (QStringList{"integral/getCouponList/user_id/7/status/0", "integral/getCouponList/user_id/7/status/2",
                                            "integral/getCouponList/user_id/7/status/0"}));
    QCOMPARE(p.page()->jifen_coupon_combox->currentText(), QStringLiteral("全部"));
}

// An unused coupon's own picture is offered as "优惠券" and written as a JPEG; nothing is recorded.
void CouponsTest::savingAnUnusedCoupon()
{
    CouponsProgram p;
    p.logIn();
    // The unused coupon is second on purpose of the check below: a page that took the first card's
    // picture would ask for c1.png instead of c2.png.
    p.service.replies[kListRequest] = couponList({"2", "1"});
    p.page()->openCoupons();
    p.service.requests.clear();

    const QString target = p.t.dir.filePath(QStringLiteral("mine"));
    bool seen = false;
    QString proposed;
    // Must be set up before the click, because the dialog is answered while the click is still
    // running and the results are read straight after it.
    answerSaveDialog(target, &seen, &proposed);
    p.page()->jifen_ds_btn[1]->click();
    QVERIFY(seen);
    QCOMPARE(proposed, QStringLiteral("优惠券"));
    QCOMPARE(p.service.pictures, QStringList{"http://127.0.0.1:9/c2.png"});
    // The chosen name had no extension, so the page has to add .jpg itself.
    QImage saved(target + QStringLiteral(".jpg"));
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), QSize(20, 20));
    QVERIFY(p.service.requests.isEmpty());
    QCOMPARE(p->giftDetailPage()->DetailType, QStringLiteral("2"));
    QCOMPARE(p->giftDetailPage()->DetailGiftId, QStringLiteral("0"));
}

void CouponsTest::typedCountIsSentOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shownAfter");
    // The scripted reply refuses the generation, so this row ends with the failure message. The
    // request itself still proves that 3 was sent, and the box keeps it.
    QTest::newRow("a count in range") << "3" << QStringList{"integral/coupon/user_id/7/number/3"}
                                      << QStringList{"2:优惠券生成失败！"} << "3";
    // Zero and an empty box are turned down before any request. The box then goes back to 10, the
    // last value it accepted.
    QTest::newRow("zero") << "0" << QStringList() << QStringList{"0:请输入1-10之间的生成数量！"} << "10";
    QTest::newRow("nothing") << "" << QStringList() << QStringList{"0:请输入1-10之间的生成数量！"} << "10";
}

// A count typed into the spin box of an active window, then a real click on "生成": what is shown is
// what goes out, and a count the box does not take is refused in sight instead of the previous one
// (10) being sent.
void CouponsTest::typedCountIsSentOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, messages);
    QFETCH(QString, shownAfter);
    CouponsProgram p;
    p.logIn();
    p.service.replies[kListRequest] = couponList({"1"});
    p.service.replies[QStringLiteral("integral/coupon/")] = QStringLiteral(R"({"error_code":1,"msg":"","data":""})");
    p.page()->openCoupons();
    QWidget* window = p->widget();
    window->show();
    window->activateWindow();
    // A widget has keyboard focus only in an active window, so the focus check below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSpinBox* spin = p.page()->jifen_SpinBox;
    spin->setValue(10);
    spin->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(spin->hasFocus(), 5000);
    // Selecting everything and deleting it empties the box, so the typed text replaces the 10
    // instead of being added to it. In the "nothing" row the box simply stays empty.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, typed);
    QCOMPARE(spin->text(), typed);
    p.service.requests.clear();

    // Sends real press and release events. Calling click() on the button would skip them, and with
    // them any focus change that a press brings.
    QTest::mouseClick(p.page()->jifen_coupon_btn_send, Qt::LeftButton);
    QStringList generation;
    // Only generation requests are compared, so other traffic caused by showing the window cannot
    // upset the result.
    for (const QString& r : p.service.requests)
        if (r.startsWith(QLatin1String("integral/coupon/")))
            generation << r;
    QCOMPARE(generation, sent);
    QCOMPARE(p.messages(), messages);
    QCOMPARE(spin->text(), shownAfter);
}
