/*
 * Drives the messages page through a running program and a local web service. One list serves two
 * tabs: notices, with a kind, a time and stripes, and articles, which open in the desktop when
 * clicked. The helpers build the JSON replies; a test sets a reply, opens a tab and reads the
 * rows, the recorded requests or the addresses handed to the shell. Tests that click on rows first
 * call showList, since the clicks need a shown window and rows that are laid out.
 */
#include "tst_messages.h"

#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "MessagesFixture.h"
#include "widgets/RectButton.h"
#include "widgets/TabButton.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

// Each arg() call fills the lowest marker left, so content, type and time go to %1, %2 and %3 in
// that order. Content that itself held a marker such as %1 would upset the later calls.
QString notice(int type, const QString& content, const QString& time)
{
    return QStringLiteral(R"({"title":"标题","content":"%1","type":%2,"issue_time":"%3"})").arg(content).arg(type).arg(time);
}

// The url goes into the JSON as it stands, so callers write its slashes as \/ themselves.
QString article(const QString& title, const QString& url)
{
    return QStringLiteral(R"({"title":"%1","content":"摘要","url":"%2"})").arg(title, url);
}

// The count is given apart from the entries, so that a reply can claim more entries than it
// carries.
QString listReply(int count, const QStringList& entries)
{
    return QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"count":%1,"info":[%2]}})").arg(count).arg(entries.join(u','));
}

// Where row `row` of a list without spacing is, in its viewport.
QPoint rowCentre(ListView* list, int row) { return list->itemOrigin(row) + QPoint(300, list->item(row).height / 2); }

void showList(MessagesProgram& p)
{
    p.main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.main()));
    // Lays the rows out at once, because rowCentre reads their positions and must not get those of
    // an earlier layout.
    p.messages()->ListView1->doItemsLayout();
}

// Judges by the picture's file name, not by pixels, so it works without painting; a stripe that is
// switched off has another file name or none.
bool striped(const ListItem& item) { return item.picture(u"Image01").file == MessagesPage::kStripe; }

}  // namespace

void MessagesPageTest::noticesShowTheirKindWithStripesOnOddRows()
{
    MessagesProgram p;
    p.reply("message/getMessage/*", listReply(3, {notice(1, "固件已更新", "2026-03-06 09:30"), notice(2, "该休息了", "2026-03-05 18:12"),
                                                   notice(1, "活动开始", "2026-03-02 10:00")}));
    // Logged out the notices are asked for with no id.
    p.main()->source_left1Click(5);
    // Without a user only the notices are requested. With one, the same click also sends a click
    // record, as the next check shows.
    QCOMPARE(p.sent(), QStringList{"message/getMessage/user_id/"});

    p.t.state.UserId = QStringLiteral("7");
    p.web.clearRequests();
    p.main()->source_left1Click(5);
    QCOMPARE(p.sent(), (QStringList{"message/getMessage/user_id/7", "integral/clickRecord/user_id/7/position/8"}));
    QCOMPARE(p.main()->TabControl1->currentIndex(), 4);

    MessagesPage* page = p.messages();
    QVERIFY(page->message_system_btn->isUnderlined());
    QVERIFY(!page->message_eye_btn->isUnderlined());
    QVERIFY(page->Message_text->isHidden());
    QVERIFY(page->Message_search->isHidden());
    QVERIFY(page->GY1ListItem->isHidden());
    QVERIFY(page->GY2ListItem->isHidden());
    ListView* list = page->ListView1;
    QCOMPARE(list->count(), 3);
    const QStringList texts = {"系统通知：固件已更新", "健眼通知：该休息了", "系统通知：活动开始"};
    const QStringList times = {"2026-03-06 09:30", "2026-03-05 18:12", "2026-03-02 10:00"};
    const QStringList icons = {MessagesPage::kSystemIcon, MessagesPage::kEyeIcon, MessagesPage::kSystemIcon};
    for (int row = 0; row < 3; ++row) {
        const ListItem& item = list->item(row);
        QCOMPARE(item.text(u"Text01"), texts[row]);
        QCOMPARE(item.text(u"Text02"), times[row]);
        QCOMPARE(item.picture(u"Image02").file, icons[row]);
        // Rows count from 0 here, so the stripes of the first and third row are at 0 and 2. The
        // tag on Image01 says the same as text, "1" for a striped row and "0" for a plain one.
        QCOMPARE(striped(item), row != 1);
        QCOMPARE(item.tagText(u"Image01"), row != 1 ? QString("1") : QString("0"));
        QCOMPARE(item.style, QString("GY1"));
        QCOMPARE(item.height, 86);
        QCOMPARE(item.drawable(u"Image02")->rect, QRectF(8, 19, 48, 48));
    }
    QCOMPARE(p.main()->Timer2Tag, RestyleCode::Messages);
    QVERIFY(p.main()->Timer2->isActive());
    // Calls the timer's handler directly instead of waiting for it. The restyle must keep the
    // stripes and leave the time text in its place.
    p.main()->Timer2Timer();
    QVERIFY(striped(list->item(0)));
    QCOMPARE(list->item(2).drawable(u"Text02")->rect, QRectF(602, 19, 155, 49));
}

// Row 1's stripe, then row 3's: row 1 has its stripe back and row 3 none; row 2 then gives row 3 its
// stripe back.
void MessagesPageTest::stripeClicksHighlightOneRowAtATime()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    p.reply("message/getMessage/*", listReply(3, {notice(1, "一", "t1"), notice(2, "二", "t2"), notice(1, "三", "t3")}));
    p.main()->source_left1Click(5);
    showList(p);
    MessagesPage* page = p.messages();
    ListView* list = page->ListView1;
    // Reads the three rows anew at each call, so every comparison sees the state after the latest
    // click.
    auto stripes = [&] { return QList<bool>{striped(list->item(0)), striped(list->item(1)), striped(list->item(2))}; };

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    QCOMPARE(stripes(), (QList<bool>{false, false, true}));
    QCOMPARE(page->SelectedMessageItem, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    QCOMPARE(stripes(), (QList<bool>{true, false, false}));
    QCOMPARE(page->SelectedMessageItem, 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    QCOMPARE(stripes(), (QList<bool>{true, false, true}));
    // Row 1 never had a stripe, so clicking it only restores the one hidden before and leaves no
    // row selected, which is -1.
    QCOMPARE(page->SelectedMessageItem, -1);
    QVERIFY(p.t.shell.opened.isEmpty());

    // The restyle after the load leaves a hidden stripe hidden.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    p.main()->Timer2Timer();
    QCOMPARE(stripes(), (QList<bool>{false, false, true}));
}

// Only an address that starts with http:// or https:// goes to the desktop; a double click opens it a
// second time.
void MessagesPageTest::onlyPlainWebAddressesOpen()
{
    MessagesProgram p;
    p.reply("message/getNews/*", listReply(3, {article("没有协议", "www.example.com\\/a.html"),
                                                article("脚本", "javascript:alert('http:\\/\\/example.com')"),
                                                article("安全链接", "https:\\/\\/example.com\\/c.html")}));
    p.messages()->message_eye_btn->click();
    QCOMPARE(p.sent(), QStringList{"message/getNews/search/"});
    MessagesPage* page = p.messages();
    QVERIFY(page->message_eye_btn->isUnderlined());
    QVERIFY(!page->message_system_btn->isUnderlined());
    QVERIFY(!page->Message_text->isHidden());
    QVERIFY(!page->Message_search->isHidden());
    ListView* list = page->ListView1;
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(2).text(u"Text01"), QString("安全链接"));
    QCOMPARE(list->item(2).text(u"Text02"), QString("摘要"));
    QCOMPARE(list->item(0).style, QString("GY2"));
    QCOMPARE(list->item(0).height, 92);

    showList(p);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    QVERIFY(p.t.shell.opened.isEmpty());
    // A refused address is not stored either; MessageLink changes only with the row that opens.
    QVERIFY(p.t.state.MessageLink.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    QCOMPARE(p.t.shell.opened, QStringList{"https://example.com/c.html"});
    QCOMPARE(p.t.state.MessageLink, QString("https://example.com/c.html"));

    p.t.shell.opened.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    QCOMPARE(p.t.shell.opened, (QStringList{"https://example.com/c.html", "https://example.com/c.html"}));

    // Over the notices a double click opens nothing.
    p.t.shell.opened.clear();
    page->message_system_btn->click();
    // No notices reply is set in this test, so there may be no row for rowCentre to measure, and a
    // fixed point near the top is used.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(300, 20));
    QVERIFY(p.t.shell.opened.isEmpty());
}

void MessagesPageTest::searchSendsTheKeywordEncoded_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("request");
    QTest::newRow("empty") << "" << "message/getNews/search/";
    QTest::newRow("Chinese") << "眼酸" << "message/getNews/search/%E7%9C%BC%E9%85%B8";
    // The slash has to become %2F, or the keyword would split into two path segments.
    QTest::newRow("space and slash") << "a b/c" << "message/getNews/search/a%20b%2Fc";
}

void MessagesPageTest::searchSendsTheKeywordEncoded()
{
    QFETCH(QString, keyword);
    QFETCH(QString, request);
    MessagesProgram p;
    p.messages()->message_eye_btn->click();
    // Opening the articles tab sends a search of its own with an empty keyword; it is dropped here
    // so that only the button's request is compared.
    p.web.clearRequests();
    p.messages()->Message_text->setText(keyword);
    p.messages()->Message_search->click();
    QCOMPARE(p.sent(), QStringList{request});
}

void MessagesPageTest::badEntryEndsTheListWhereItStands_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("rows");
    // Four are claimed and two are there: the rows already read stay, and the missing third ends
    // the list.
    QTest::newRow("count beyond the entries") << listReply(4, {notice(1, "一", "t1"), notice(2, "二", "t2")}) << 2;
    // The second entry's type is the text "x". Reading stops there, so the good third entry is not
    // shown and 1 row remains.
    QTest::newRow("a kind that is no number")
        << listReply(3, {notice(1, "一", "t1"), QStringLiteral(R"({"title":"x","content":"二","type":"x","issue_time":"t2"})"),
                         notice(1, "三", "t3")})
        << 1;
    QTest::newRow("no reply at all") << QString() << 0;
}

void MessagesPageTest::badEntryEndsTheListWhereItStands()
{
    QFETCH(QString, reply);
    QFETCH(int, rows);
    MessagesProgram p;
    // An empty reply means that none is registered with the service, so the request has no answer
    // to show.
    if (!reply.isEmpty())
        p.reply("message/getMessage/*", reply);
    p.main()->source_left1Click(5);
    ListView* list = p.messages()->ListView1;
    QCOMPARE(list->count(), rows);
    for (int row = 0; row < rows; ++row)
        QCOMPARE(list->item(row).style, QString("GY1"));
    // A broken or missing reply raises no message box; the list is just shorter.
    QVERIFY(p.messagesShown().isEmpty());
}

void MessagesPageTest::longNoticeReplyShowsTheNewestWithoutWidgets()
{
    MessagesProgram p;
    QStringList notices;   // newest first
    // Odd numbers are system notices and even ones eye notices, so the kind and stripe of a row
    // follow from its number.
    for (int i = 1; i <= 1500; ++i)
        notices << notice(i % 2 ? 1 : 2, QStringLiteral("第%1条").arg(i), QStringLiteral("t%1").arg(i));
    p.reply("message/getMessage/*", listReply(1500, notices));
    ListView* list = p.messages()->ListView1;   // the page built before the widgets are counted
    const qsizetype widgets = p.main()->findChildren<QWidget*>().size();
    p.main()->source_left1Click(5);

    QCOMPARE(list->count(), kListLimit);
    QCOMPARE(list->item(0).text(u"Text01"), QString("系统通知：第1条"));
    // Row kListLimit - 1 holds notice number kListLimit, as rows start at 0. The eye prefix here
    // and the stripe on the row before hold only while the limit is even.
    QCOMPARE(list->item(kListLimit - 1).text(u"Text01"), QStringLiteral("健眼通知：第%1条").arg(kListLimit));
    QCOMPARE(list->item(kListLimit - 1).text(u"Text02"), QStringLiteral("t%1").arg(kListLimit));
    QVERIFY(striped(list->item(kListLimit - 2)) && !striped(list->item(kListLimit - 1)));
    // The same number of widgets as before the load: rows are list items, not child widgets, so a
    // long reply adds none.
    QCOMPARE(p.main()->findChildren<QWidget*>().size(), widgets);

    p.main()->showPage(PageIndex::Library);   // another page
    // Leaving the page empties its list, so the rows do not stay in memory while another page is
    // shown.
    QCOMPARE(list->count(), 0);
}
