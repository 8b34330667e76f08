#pragma once

#include "account/LoginFigures.h"
#include "mainwindow/MainWindowPage.h"

#include <QImage>
#include <array>

#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class ArtButton;
class AvatarPicture;
class FillButton;
class FriendsPanel;
class RankingPanel;
class RankingRulesPanel;
class RectButton;
class SlotPicture;
class SvgPicture;

// Page 1 of the main window, "积分中心": the user's points, today's formula, the level title with its
// crown, this week's ranking of the user's group as a chart, the gift-bag strip and, on the right, the
// gift exchange or the maker's related products. Everything comes from the points index, read again
// each time the page opens; the login fills the same controls from its own reply.
//
// The home also holds the points centre's pop-up panels: the group ranking, the ranking rules and the
// ranking friends.
class PointsHomePage : public MainWindowPage {
    Q_OBJECT
public:
    explicit PointsHomePage(PageHost& host);

    // Refreshes the home for the current account (logged in or out): reads the index, then shows the
    // user's parts or the invitation to log in.
    void jifen_show();
    // Reads the points index and fills the home.
    void jifen_first();
    // Fills the group ranking (chart, ranking panel, friends panel) from `count` members of `members`
    // (an array, or nothing when `count` is 0), marking the member whose id is `userId`.
    void jifen_cuser(const QString& userId, const nlohmann::ordered_json& members, int count);
    // Fills the two gift slots from the `isitemc` gifts of HomeGiftList, from the first shown one on.
    void jifen_list(int isitemc);
    // A new total from the service: the home and both ball menu headers show it.
    void showTotal(const QString& total);

    // Leaves the ranking group the user confirmed in the message box.
    void quitRank();
    // Shows the ranking-rules panel over the dimmed window (also from the leave question's link).
    void openRankingRules();

    // What the login writes here: the nickname and title with its crown; the figures, the week, the
    // ranking and the gift-bag button; the ambassador entry's text.
    void showLoginAccount(const QString& nickname, const QString& title);
    void showLoginPoints(const LoginPoints& points);
    void showAmbassadorStatus(const QString& status);
    // At logout: the user's figures, ranking, gifts and pictures leave the home, which shows its
    // logged-out parts (without reading the index again). The frame has the other points pages forget
    // the user right after.
    void forgetUser();

    // The deferred passes over the team ranking ListView5 (Timer2 code 5) and the ranking friends
    // ListView7 (code 4).
    void restyleListView5();
    void restyleListView7();

    // Handlers
    void jifen_crown_tagClick();    // the points records and guide (page 11)
    void jifen_center_tag1Click();  // the friends panel
    void jifen_center_tag2Click();  // the group ranking panel
    void jifen_center_tag3Click();  // the ranking rules panel
    void jifen_paihanban_closeClick();
    void jifen_logo_loginClick();   // the logged-out avatar: the account page
    void jifen_center_pro1MouseEnter();
    void jifen_center_pro1MouseLeave();
    void jifen_center_pro2MouseEnter();
    void jifen_center_pro2MouseLeave();
    void jifen_downClick();          // the gifts one back
    void jifen_upClick();            // ... and one on
    void jifen_center_pro1Click();   // a slot picture: the gift's detail
    void jifen_center_pro2Click();
    void jifen_center_buycarClick(); // my gifts
    void jifen_coupon_btnClick();    // "点击领取": the gift bag
    void jifen_logo_btnClick();      // the ambassador programme

    // Whether the last index read got as far as its data (false while one is being read).
    bool indexLoaded() const { return indexLoaded_; }

    // The gifts of the exchange panel, as the last index or login gave them.
    nlohmann::ordered_json HomeGiftList;
    int giftCount = 0;      // the index's count
    int giftPosition = 1;   // the gift in the first slot, from 1

    // Named controls. Arrays hold a family by number: jifen_center_name[0] is jifen_center_name1.
    SvgPicture* jifen_banner = nullptr;
    QWidget* jifen_layout = nullptr;          // the user block
    AvatarPicture* jifen_logo = nullptr;
    QLabel* jifen_user = nullptr;
    QLabel* jifen_tag = nullptr;
    QLabel* jifen_crown = nullptr;
    QLabel* jifen_sum_tag = nullptr;
    QLabel* jifen_sum = nullptr;
    ArtButton* jifen_crown_tag = nullptr;      // "积分记录和攻略"
    QPushButton* jifen_logo_btn = nullptr;     // the ambassador entry
    QWidget* jifen_loginlayout = nullptr;      // the login block
    AvatarPicture* jifen_logo_login = nullptr;
    RectButton* jifen_login_btn = nullptr;

    QWidget* jifen_coupon = nullptr;           // the gift-bag strip
    QLabel* jf_title = nullptr;
    QLabel* jf_tag = nullptr;
    QLabel* jf_name = nullptr;
    QLabel* jf_type = nullptr;
    QLabel* jf_desc = nullptr;
    QLabel* jf_price = nullptr;
    FillButton* jifen_coupon_btn = nullptr;    // "点击领取"

    QWidget* jifen_center_left = nullptr;      // the card of the figures and the chart
    QWidget* jifen_center_div_login = nullptr; // the figures
    QLabel* jifen_center_div_temp1label = nullptr;   // today's total
    QLabel* jifen_center_div_temp2label = nullptr;   // daily points
    QLabel* jifen_center_div_temp3label = nullptr;   // multiplier
    QLabel* jifen_center_div_temp4label = nullptr;   // extra points
    SvgPicture* jifen_center_div_nologin = nullptr;
    QWidget* jifen_center_midden = nullptr;    // the ranking chart
    QLabel* jifen_center_midden_date = nullptr;
    QLabel* jifen_center_midden_rank = nullptr;
    ArtButton* jifen_center_tag1 = nullptr;    // "添加伙伴"
    ArtButton* jifen_center_tag2 = nullptr;    // "当前团队排行明细"
    ArtButton* jifen_center_tag3 = nullptr;    // "排行榜规则"
    std::array<QLabel*, 6> jifen_center_name{};
    std::array<QLabel*, 6> jifen_center_value{};
    std::array<SvgPicture*, 6> jifen_center_img{};

    QWidget* jifen_center_right = nullptr;     // gift exchange or related products
    QLabel* jifen_center_rightlabel = nullptr;
    ArtButton* jifen_center_buycar = nullptr;  // "我的礼物"
    ArtButton* jifen_down = nullptr;           // the gifts' paging arrows
    ArtButton* jifen_up = nullptr;
    std::array<QWidget*, 2> jifen_center_slot{};
    SlotPicture* jifen_center_pro1 = nullptr;
    SlotPicture* jifen_center_pro2 = nullptr;
    std::array<QLabel*, 2> jifen_center_pro_name{};   // jifen_center_pro1_name, jifen_center_pro2_name
    std::array<QLabel*, 2> jifen_center_pro_desc{};   // jifen_center_pro1_desc, jifen_center_pro2_desc
    std::array<SvgPicture*, 2> jifen_center_pro_frame{};   // behind a gift's picture
    FillButton* jifen_center_buy1 = nullptr;
    FillButton* jifen_center_buy2 = nullptr;

    RankingPanel* rankingPanel = nullptr;       // jifen_paihan_list
    RankingRulesPanel* rulesPanel = nullptr;    // jifen_paihanban
    FriendsPanel* friendsPanel = nullptr;       // jifen_adduser

    // The related products' pictures and their codes, as the last index gave them.
    QImage lightPicture, lightCode, miniPicture, miniCode;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildHeader();
    void buildGiftBag(QWidget* banner);
    void buildFigures();
    void buildChart();
    void buildRightPanel();
    void applyHeaderLayout(bool exchange);
    void placeCrown();
    void placeGiftBagTags();
    void showRelatedProducts();
    void showRankText(const QString& num);
    // The user's parts or the invitation to log in, for the account of the moment.
    void showAccountParts();

    bool indexLoaded_ = false;
    // The gift bag's tags wait for the page to be shown: measuring its bold texts earlier would load
    // the bold face of the CJK font for a page nobody looked at.
    bool giftBagTagsPending_ = false;
};
