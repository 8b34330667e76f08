/*
 * Checks how a group's members become the bar chart, the ranking list and the friends list, and
 * how the panels over the home open and close. Most tests hand a member array straight to
 * jifen_cuser(), with the user's id and the announced count, so no index reply is involved. Each
 * call refills the chart and both lists, and some tests call it twice to see what the earlier
 * group leaves behind. The dimming behind the panels is shared, so closing one may lift it only
 * when no other is open.
 */
#include "tst_points.h"

#include "lists/ListView.h"
#include "points/FriendsPanel.h"
#include "points/PointsArt.h"
#include "points/RankingPanel.h"
#include "points/RankingRulesPanel.h"
#include "PointsFixture.h"
#include "widgets/ArtButton.h"
#include "widgets/SvgPicture.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

using Json = nlohmann::ordered_json;

// Goes through the text that members() builds, so these tests and the index replies use the same
// member format.
Json group(const QList<std::tuple<QString, QString, QString>>& list) { return Json::parse(members(list).toStdString()); }

// What one chart column looks like at the moment of asking; it is a copy and does not follow later
// fills.
struct Column {
    // True only when the bar, the value and the name are all unhidden, so a half-hidden column
    // counts as not shown.
    bool shown;
    QRect bar;
    // The value's top edge, which lies 26 pixels above the bar's: 38 over a full bar at 64, 204
    // over an empty one at 230.
    int valueTop;
    QString picture;
};

Column column(PointsHomePage* h, int c)
{
    // Columns are counted from 1, as a reader of the chart would, while the widget arrays start at
    // 0.
    const size_t i = size_t(c - 1);
    const bool shown = !h->jifen_center_img[i]->isHidden() && !h->jifen_center_value[i]->isHidden()
                       && !h->jifen_center_name[i]->isHidden();
    return {shown, h->jifen_center_img[i]->geometry(), h->jifen_center_value[i]->y(), h->jifen_center_img[i]->file()};
}

}  // namespace

void GroupRankingTest::membersFillChartAndLists()
{
    Points p;
    p.logIn();
    PointsHomePage* h = p.home();
    // Each member tests one case: exactly full, over the limit, zero, the user, negative, the last
    // column and one beyond the chart.
    const Json seven = group({{"1", "满格", "800"}, {"2", "超出", "1000"}, {"3", "零分", "0"}, {"7", "自己", "640"},
                              {"5", "负分", "-5"}, {"6", "第六", "300"}, {"8", "第七", "200"}});
    h->jifen_cuser(QStringLiteral("7"), seven, 7);

    // 800 points or more fill the bar; none leave a bar of no height on the base line.
    const int x1 = h->jifen_center_img[0]->x();
    // Top 64 plus height 166 puts the base line at 230, where the bar without points is expected
    // below.
    QCOMPARE(column(h, 1).bar, QRect(x1, 64, 20, 166));
    QCOMPARE(column(h, 1).valueTop, 38);
    // 1000 points would give 207.5 pixels, so the height has to be capped at that of 800.
    QCOMPARE(column(h, 2).bar.height(), 166);
    QCOMPARE(column(h, 3).bar.y(), 230);
    QCOMPARE(column(h, 3).bar.height(), 0);
    QVERIFY(column(h, 3).shown);
    QCOMPARE(column(h, 3).valueTop, 204);
    // The exact result is 132.8, so the height is rounded and not cut off.
    QCOMPARE(column(h, 4).bar.height(), 133);   // 640 / 800 * 166
    QCOMPARE(column(h, 4).picture, PointsArt::kBarOwn);
    QCOMPARE(column(h, 1).picture, PointsArt::kBarOther);
    QVERIFY(!column(h, 5).shown);                 // negative points: listed, not drawn
    QVERIFY(column(h, 6).shown);
    // The sixth member stays in the sixth column: the undrawn fifth leaves a gap and nobody moves
    // up.
    QCOMPARE(h->jifen_center_name[5]->text(), QStringLiteral("第六"));
    QCOMPARE(h->jifen_center_value[5]->text(), QStringLiteral("300"));

    // Both lists hold all seven, the seventh too.
    ListView* ranking = h->rankingPanel->ListView5;
    ListView* friends = h->friendsPanel->ListView7;
    QCOMPARE(ranking->count(), 7);
    QCOMPARE(friends->count(), 7);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(ranking->item(row).picture(u"Image01").file, PointsArt::kBadge.arg(row + 1));
    QVERIFY(ranking->item(3).picture(u"Image01").isNull());
    QVERIFY(!ranking->item(0).picture(u"Image02").pixmap.isNull());   // downloaded from head_url
    QCOMPARE(ranking->item(1).picture(u"Image02").file, PointsArt::kMemberAvatar);   // none given
    QCOMPARE(p.service.pictures.first(), QStringLiteral("http://127.0.0.1:9/m1.png"));
    QCOMPARE(ranking->item(6).text(u"Text01"), QStringLiteral("第 7 名"));
    QCOMPARE(ranking->item(6).text(u"Text02"), QStringLiteral("第七"));
    QCOMPARE(ranking->item(0).text(u"Text03"), QStringLiteral("800积分"));
    QCOMPARE(ranking->item(0).style, RankingPanel::kTemplate);
    // The "7" in the first text is the row's place. This member's id is 8, so the two cannot be
    // confused.
    const ListItem& last = friends->item(6);
    QCOMPARE((QStringList{last.text(u"Text01"), last.text(u"Text02"), last.text(u"Text03"), last.text(u"Text04")}),
             (QStringList{"7", "第七", "7000", "2026-01-07"}));
    QCOMPARE(last.style, FriendsPanel::kTemplate);

    // The user's place
    QCOMPARE(h->friendsPanel->jifen_adduser_memo_label->text(), QStringLiteral("我的健眼伙伴：共7位"));
    // The place is the position in the array, not one worked out from the points: 640 is the third
    // highest here, yet the user stands fourth.
    QCOMPARE(h->jifen_center_midden_rank->text(), QStringLiteral("你当前排行第4名"));
    QCOMPARE(h->rankingPanel->jifen_paihan_list_integral->text(), QStringLiteral("本周积分：640"));
    QCOMPARE(h->rankingPanel->jifen_paihan_list_rank->text(), QStringLiteral("排名：第 4 名"));
    // A completed fill leaves the shared timer running with tag 4; opening the ranking panel sets
    // 5 instead.
    QCOMPARE(int(p->Timer2Tag), 4);
    QVERIFY(p->Timer2->isActive());

    // A smaller group later: the columns it does not fill are hidden again.
    h->jifen_cuser(QStringLiteral("7"), group({{"7", "自己", "10"}}), 1);
    QVERIFY(column(h, 1).shown);
    QCOMPARE(column(h, 1).picture, PointsArt::kBarOwn);
    QVERIFY(!column(h, 2).shown && !column(h, 6).shown);
    QCOMPARE(friends->count(), 1);
}

void GroupRankingTest::userNotAmongTheMembers()
{
    Points p;
    PointsHomePage* h = p.home();
    // Puts known values on the labels first, so that the next fill, which has no user 7, shows
    // what is kept.
    h->jifen_cuser(QStringLiteral("7"), group({{"7", "自己", "55"}}), 1);
    h->jifen_cuser(QStringLiteral("7"), group({{"1", "甲", "90"}, {"2", "乙", "80"}, {"3", "丙", "70"}}), 3);
    QCOMPARE(h->jifen_center_midden_rank->text(), QStringLiteral("你当前排行第1名"));
    QCOMPARE(h->rankingPanel->jifen_paihan_list_rank->text(), QStringLiteral("排名：第 3 名"));
    QCOMPARE(h->rankingPanel->jifen_paihan_list_integral->text(), QStringLiteral("本周积分：55"));   // unchanged
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(column(h, c).picture, PointsArt::kBarOther);
}

void GroupRankingTest::pointsThatAreNoNumberEndTheFill()
{
    Points p;
    PointsHomePage* h = p.home();
    // The third member is valid but must not appear either, because the fill ends at the second
    // and does not skip it.
    h->jifen_cuser(QStringLiteral("7"), group({{"1", "甲", "90"}, {"2", "乙", "很多"}, {"3", "丙", "70"}}), 3);
    QVERIFY(column(h, 1).shown);
    QVERIFY(!column(h, 2).shown && !column(h, 3).shown);
    QCOMPARE(h->rankingPanel->ListView5->count(), 1);
    QCOMPARE(h->friendsPanel->ListView7->count(), 1);
    // The timer is started only by a fill that gets to its end.
    QVERIFY(!p->Timer2->isActive());

    // More members announced than the array holds: the same, at the first one missing.
    h->jifen_cuser(QStringLiteral("7"), group({{"1", "甲", "90"}}), 2);
    QCOMPARE(h->friendsPanel->ListView7->count(), 1);
}

void GroupRankingTest::rankingPanelOverTheDimming()
{
    Points p;
    p.logIn();
    PointsHomePage* h = p.home();
    h->jifen_cuser(QStringLiteral("7"), group({{"1", "甲", "90"}, {"7", "自己", "80"}}), 2);
    h->jifen_center_tag2->click();
    RankingPanel* panel = h->rankingPanel;
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->parentWidget(), p->info_panel);
    QCOMPARE(panel->size(), QSize(320, 397));
    QVERIFY(!p->LightSource_bg->isHidden());
    QCOMPARE(int(p->Timer2Tag), 5);
    // Calls the timer's handler directly instead of waiting. The handler goes by Timer2Tag, so the
    // tag has to be 5 by now.
    p->Timer2Timer();   // the deferred pass over the ranking list
    QCOMPARE(panel->ListView5->item(1).text(u"Text02"), QStringLiteral("自己"));

    panel->closeButton()->click();
    QVERIFY(panel->isHidden());
    QVERIFY(p->LightSource_bg->isHidden());
}

void GroupRankingTest::rulesPanelTextAndItsClose()
{
    Points p;
    PointsHomePage* h = p.home();
    h->jifen_center_tag3->click();
    RankingRulesPanel* rules = h->rulesPanel;
    QVERIFY(!rules->isHidden());
    QVERIFY(!p->LightSource_bg->isHidden());
    QCOMPARE(rules->titleLabel()->text(), QStringLiteral("排行榜规则"));
    // Compared in full, line breaks and wide spaces included, so any change to the wording has to
    // be made here too.
    QCOMPARE(rules->jifen_paihanban_text->text(),
             QStringLiteral("邀请伙伴参与排行可额外获得积分。\n"
                            "1、新人成功加入排行榜后，新排行榜全\u3000\u3000\u3000员各增加72积分；\n"
                            "2、每个团组上限50人；\n"
                            "3、用户退出排行榜后，因其加入排行榜获得积分的其他用户同时扣除72积分；\n"
                            "4、用户退出排行榜后，本人在排行榜内获得所有积分全都清零，若积分不足则无法退榜。"));
    // Alone, its "Ｘ" takes the dimming with it.
    rules->closeButton()->click();
    QVERIFY(rules->isHidden());
    QVERIFY(p->LightSource_bg->isHidden());

    // Over the friends panel it closes alone.
    h->jifen_center_tag1->click();
    h->openRankingRules();
    QVERIFY(!rules->isHidden());
    const QObjectList stack = p->info_panel->children();   // later ones lie on top
    // Being unhidden is not enough: opened second, the rules must also lie above the friends panel
    // or they would be covered.
    QVERIFY(stack.indexOf(rules) > stack.indexOf(h->friendsPanel));
    rules->closeButton()->click();
    QVERIFY(rules->isHidden());
    QVERIFY(!h->friendsPanel->isHidden());
    // The friends panel is still open and needs the dimming, so here the rules must leave it in
    // place.
    QVERIFY(!p->LightSource_bg->isHidden());
}
