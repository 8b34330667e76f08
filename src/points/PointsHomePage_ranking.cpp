// The points home: this week's ranking of the user's group (the chart, the ranking panel and the friends
// panel's list) and the handlers of the ranking panels.

#include "points/PointsHomePage.h"

#include "core/AppContext.h"
#include "core/Guard.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "points/FriendsPanel.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "points/PointsRules.h"
#include "points/RankingPanel.h"
#include "points/RankingRulesPanel.h"
#include "service/Pictures.h"
#include "service/Service.h"
#include "widgets/AvatarPicture.h"
#include "widgets/SvgPicture.h"

#include <QLabel>

namespace {

using Json = nlohmann::ordered_json;
using pointsreply::text;
using pointsreply::whole;

const QSize kMemberAvatarSize(54, 54);   // a member's picture in the ranking panel

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The group ranking

void PointsHomePage::jifen_cuser(const QString& userId, const Json& members, int count)
{
    guarded("PointsHomePage.jifen_cuser", [&] {
        // Hiding every column first leaves those without a member, or with negative points, empty;
        // the loop below shows just the ones it fills. The label and bar arrays hold six, so
        // kChartColumns must not be larger.
        for (int i = 0; i < points::kChartColumns; ++i) {
            jifen_center_name[size_t(i)]->hide();
            jifen_center_value[size_t(i)]->hide();
            jifen_center_img[size_t(i)]->hide();
        }
        ListView* ranking = rankingPanel->ListView5;
        ListView* friends = friendsPanel->ListView7;
        ranking->clear();
        ranking->prepareFill(RankingPanel::kTemplate);
        friends->clear();
        friends->prepareFill(FriendsPanel::kTemplate);
        {
            // Both update objects live until the end of this inner block, so they are gone before
            // the restyle pass is started below.
            ListUpdate rankingUpdate(*ranking);
            ListUpdate friendsUpdate(*friends);
            const QString n = QString::number(count);
            friendsPanel->jifen_adduser_memo_label->setText(QStringLiteral("我的健眼伙伴：共") + n + QStringLiteral("位"));
            // Starting texts, which the user's own row replaces further down. If no member has the
            // user's id they stay: with 8 members the panel then reads rank 8.
            jifen_center_midden_rank->setText(QStringLiteral("你当前排行第1名"));
            rankingPanel->jifen_paihan_list_rank->setText(QStringLiteral("排名：第 ") + n + QStringLiteral(" 名"));

            for (int j = 1; j <= count; ++j) {
                // The rank is simply the place in the reply; nothing is sorted here. at() throws
                // when count is larger than the array, and the rows added so far remain.
                const Json& member = members.at(size_t(j - 1));
                const long long p = whole(member, "integral");
                const QString nickname = text(member, "nickname");
                const QString weekly = QString::number(p);
                // Both ids are compared as text, so it does not matter whether the service sends a
                // number or a string.
                const bool own = text(member, "id") == userId;

                // A member with negative points gets no column but still gets its rows in the
                // lists.
                if (j <= points::kChartColumns && p >= 0) {
                    const size_t c = size_t(j - 1);
                    const int h = points::barHeight(p);
                    // Bars share the bottom edge kBarBase, and y grows downwards, so a higher bar
                    // needs a smaller y. At half of kBarFullPoints the bar has half of
                    // kBarFullHeight and starts that far above the base.
                    const int y = points::kBarBase - h;
                    jifen_center_name[c]->setText(nickname);
                    jifen_center_value[c]->setText(weekly);
                    // Only the height on the page changes, so the value rides on top of its bar
                    // while x stays that of the column.
                    jifen_center_value[c]->move(jifen_center_value[c]->x(), y - points::kValueAboveBar);
                    SvgPicture* bar = jifen_center_img[c];
                    bar->setGeometry(bar->x(), y, points::kBarWidth, h);
                    bar->setFile(own ? PointsArt::kBarOwn : PointsArt::kBarOther);
                    jifen_center_name[c]->show();
                    jifen_center_value[c]->show();
                    bar->show();
                }

                // Past the list's limit a member still counts for the user's own rank, but gets no rows
                // (nor an avatar fetched for one).
                if (j <= kListLimit) {
                    ListItem& friendRow = friends->addItem();
                    friendRow.setText(u"Text01", QString::number(j));
                    friendRow.setText(u"Text02", nickname);
                    friendRow.setText(u"Text03", text(member, "total_integral"));
                    friendRow.setText(u"Text04", text(member, "create_time"));
                    friends->applyTemplate(friendRow, FriendsPanel::kTemplate);

                    ListItem& rankRow = ranking->addItem();
                    // Ranks 1 to 3 have a badge picture, chosen by putting the rank into the path.
                    if (j <= 3)
                        rankRow.setPicture(u"Image01", ItemPicture::svg(PointsArt::kBadge.arg(j)));
                    // A new image for each member, so a failed fetch cannot show the previous
                    // member's avatar.
                    QImage avatar;
                    const QString headUrl = text(member, "head_url");
                    if (!headUrl.isEmpty() && ctx_.service)
                        savepics(*ctx_.service, headUrl, avatar);
                    // A null image covers an empty address, an absent service and a failed fetch
                    // alike; each falls back to the standard avatar.
                    rankRow.setPicture(u"Image02", avatar.isNull() ? ItemPicture::svg(PointsArt::kMemberAvatar)
                                                                   : ItemPicture::of(roundAvatar(avatar, kMemberAvatarSize)));
                    rankRow.setText(u"Text01", QStringLiteral("第 %1 名").arg(j));
                    rankRow.setText(u"Text02", nickname);
                    rankRow.setText(u"Text03", weekly + QStringLiteral("积分"));
                    ranking->applyTemplate(rankRow, RankingPanel::kTemplate);
                }

                // Stands outside the limit check so that a user far down the list still gets the
                // right rank. If several members matched, the last would win.
                if (own) {
                    rankingPanel->jifen_paihan_list_integral->setText(QStringLiteral("本周积分：") + weekly);
                    rankingPanel->jifen_paihan_list_rank->setText(QStringLiteral("排名：第 %1 名").arg(j));
                    jifen_center_midden_rank->setText(QStringLiteral("你当前排行第%1名").arg(j));
                }
            }
        }
        // Only the friends list gets its deferred pass here; the ranking list gets its own when
        // jifen_center_tag2Click opens the panel. The callback holds this page's pointer, so the
        // page must outlive the wait.
        host_.startListRestyle(RestyleCode::RankingFriends, [this] { restyleListView7(); });
    });
}

void PointsHomePage::restyleListView5() { rankingPanel->ListView5->restyle(); }

void PointsHomePage::restyleListView7() { friendsPanel->ListView7->restyle(); }

// ---------------------------------------------------------------------------------------------------
// The ranking panels

void PointsHomePage::jifen_center_tag1Click() { friendsPanel->openPanel(); }

void PointsHomePage::jifen_center_tag2Click()
{
    guarded("PointsHomePage.jifen_center_tag2Click", [&] {
        rankingPanel->open();
        host_.show_bg();
        // Started at each opening, since jifen_cuser does not schedule a pass for this list.
        host_.startListRestyle(RestyleCode::TeamRanking, [this] { restyleListView5(); });
    });
}

void PointsHomePage::jifen_center_tag3Click()
{
    guarded("PointsHomePage.jifen_center_tag3Click", [&] {
        rulesPanel->open();
        host_.show_bg();
    });
}

void PointsHomePage::openRankingRules() { jifen_center_tag3Click(); }

// Over the friends panel the rules close alone; anywhere else they take the dimming with them.
void PointsHomePage::jifen_paihanban_closeClick()
{
    guarded("PointsHomePage.jifen_paihanban_closeClick", [&] {
        // isHidden() looks at the panel's own hidden state, not at whether its parents are on
        // screen. The other branch does not hide the rules itself but leaves that to close_bg().
        if (!friendsPanel->isHidden())
            rulesPanel->hide();
        else
            host_.close_bg();
    });
}

// The user has already confirmed by now; the friends panel does the actual leaving.
void PointsHomePage::quitRank() { friendsPanel->jifen_adduser_(); }
