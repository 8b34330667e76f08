/*
 * Drives the points records from a click on the home page's crown to the filled list, with canned
 * replies standing in for the server. Each test sets its reply before the click, since the click
 * sends the request and the result is checked straight after it. A good reply ends on page 11 with
 * the records tab chosen, while an unreadable one leaves the home page up and shows a message.
 * Going back home empties the list, so the next click has to fill it again.
 */
#include "tst_points.h"

#include "lists/ListView.h"
#include "points/PointsGuidePage.h"
#include "PointsFixture.h"
#include "widgets/ArtButton.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

void PointsRecordsTest::recordsFillPageEleven()
{
    Points p;
    p.logIn();
    // Three records come with a count of 2: the count decides, so the third must not become a row.
    p.service.replies["integral/getIntegralDetail"] = QStringLiteral(
        R"({"error_code":0,"msg":"ok","data":{"count":2,"list":[)"
        R"({"name":"日常润眼","integral":"120","date":"2026-03-07 21:10"},)"
        R"({"name":"新伙伴加入排行榜","integral":"72","date":"2026-03-04 09:18"},)"
        R"({"name":"不在数内","integral":"1","date":"2026-03-01"}]}})");
    PointsGuidePage* guide = p->pointsGuidePage();
    // Leaves the other tab chosen, so the crown's click has to switch to the records tab itself.
    guide->jifen_gonlue_tagClick();   // left on the guide before
    p.home()->jifen_crown_tag->click();

    QCOMPARE(p.service.requests, QStringList{"integral/getIntegralDetail/user_id/7"});
    QCOMPARE(p->TabControl1->currentIndex(), 11);
    QVERIFY(guide->recordsTabSelected());
    QCOMPARE(guide->ListView6->count(), 2);   // as many as the count says
    // Text01 is the row's own number, counted from one, so index 1 shows "2"; the other three
    // texts come from the reply.
    const ListItem& second = guide->ListView6->item(1);
    QCOMPARE((QStringList{second.text(u"Text01"), second.text(u"Text02"), second.text(u"Text03"), second.text(u"Text04")}),
             (QStringList{"2", "新伙伴加入排行榜", "72", "2026-03-04 09:18"}));
    QCOMPARE(second.style, PointsGuidePage::kTemplate);
    QCOMPARE(int(p->Timer2Tag), 6);
    QVERIFY(p->Timer2->isActive());

    // The tabs: the chosen one underlined, its part shown.
    QVERIFY(guide->jifen_jilu_tag->styleSheet().contains("border-bottom: 2px solid #0FAFF1"));
    QVERIFY(guide->jifen_gonlue_tag->styleSheet().contains("border-bottom: none"));
    guide->jifen_gonlue_tag->click();
    QVERIFY(!guide->recordsTabSelected());
    QVERIFY(!guide->jifen_gonlue->isHidden());
    QVERIFY(guide->jifen_gonlue_tag->styleSheet().contains("border-bottom: 2px solid #0FAFF1"));
    QVERIFY(guide->jifen_jilu_tag->styleSheet().contains("border-bottom: none"));
    guide->jifen_jilu_tag->click();
    QVERIFY(guide->recordsTabSelected() && guide->jifen_gonlue->isHidden());

    guide->jifen_guide_back->click();
    QCOMPARE(p->TabControl1->currentIndex(), 1);
}

void PointsRecordsTest::unreadableRecordsKeepTheHome()
{
    Points p;
    p.logIn();
    // Starting on the home page makes the index 1 below mean that the page did not change.
    p->showPage(PageIndex::PointsHome);
    // Valid JSON, but an array where an object with error_code and data is expected.
    p.service.replies["integral/getIntegralDetail"] = QStringLiteral("[]");
    p.home()->jifen_crown_tagClick();
    QCOMPARE(p.messages(), QStringList{"0:数据有误，请检查网络！"});
    QCOMPARE(p->TabControl1->currentIndex(), 1);
    QVERIFY(!p->Timer2->isActive());
}

void PointsRecordsTest::longRecordsShowTheNewestAndGoWithThePage()
{
    Points p;
    p.logIn();
    // The records come newest first.
    QStringList records;
    // One arg call fills all three markers: i = 5 gives 记录5 with integral "5" and date d5.
    for (int i = 0; i < 2000; ++i)
        records << QStringLiteral(R"({"name":"记录%1","integral":"%1","date":"d%1"})").arg(i);
    p.service.replies["integral/getIntegralDetail"] =
        QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"count":2000,"list":[%1]}})").arg(records.join(u','));
    PointsGuidePage* guide = p->pointsGuidePage();
    p.home();   // both pages built before the widgets are counted
    const qsizetype widgets = p->findChildren<QWidget*>().size();
    p.home()->jifen_crown_tag->click();

    ListView* list = guide->ListView6;
    QCOMPARE(list->count(), kListLimit);
    QCOMPARE(list->item(0).text(u"Text02"), QString("记录0"));
    // Names count from zero and row numbers from one, so the last row kept holds the name
    // kListLimit - 1 beside the number kListLimit.
    QCOMPARE(list->item(kListLimit - 1).text(u"Text02"), QStringLiteral("记录%1").arg(kListLimit - 1));
    QCOMPARE(list->item(kListLimit - 1).text(u"Text01"), QString::number(kListLimit));
    QCOMPARE(p->findChildren<QWidget*>().size(), widgets);   // rows are data, not widgets

    // The guide tab is still the same page; going back home lets the records go.
    guide->jifen_gonlue_tag->click();
    QCOMPARE(list->count(), kListLimit);
    guide->jifen_guide_back->click();
    QCOMPARE(list->count(), 0);
    p.home()->jifen_crown_tag->click();
    QCOMPARE(list->count(), kListLimit);
}
