// The points home: reading the points index, the gift slots it fills, and the figures the login writes
// and the logout takes away.

#include "points/PointsHomePage.h"
#include "widgets/NetworkNotice.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "mainwindow/PageHost.h"
#include "points/GiftRules.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "points/PointsRules.h"
#include "points/RankingPanel.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/FillButton.h"
#include "widgets/SlotPicture.h"
#include "widgets/SvgPicture.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace {

using Json = nlohmann::ordered_json;
using pointsreply::flag;
using pointsreply::text;
using pointsreply::whole;

// Fill of an exchange button whose gift the current user may exchange; jifen_list picks it or
// grey.
const QColor kExchangeOrange(239, 147, 0);

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Opening and reading the index

void PointsHomePage::jifen_show()
{
    guarded("PointsHomePage.jifen_show", [&] {
        // The read comes first because showAccountParts goes by what it leaves behind:
        // indexLoaded_ and the IsIntegral flag.
        jifen_first();
        showAccountParts();
    });
}

// Works from the shared state alone and asks nothing of the service, so forgetUser can call it as
// well as jifen_show. An empty UserId means logged out.
void PointsHomePage::showAccountParts()
{
    guarded("PointsHomePage.jifen_show", [&] {
        const AppState& st = ctx_.state;
        const bool loggedIn = !st.UserId.isEmpty();
        if (loggedIn) {
            jifen_center_buycar->setPicture(PointsArt::kMyGifts);
            jifen_layout->show();
            jifen_loginlayout->hide();
            // "0" is the same value that makes jifen_first choose the gift exchange, so the strip
            // and the exchange appear together.
            jifen_coupon->setVisible(st.IsIntegral == QLatin1String("0"));
        } else {
            // After a logout this loop is what greys the exchange buttons, since forgetUser resets
            // their tags but not their colour.
            for (FillButton* b : {jifen_coupon_btn, jifen_center_buy1, jifen_center_buy2})
                b->setSolid(FillButton::kGrey, FillButton::kGrey);
            // jifen_first puts the active picture here whoever is logged in, so for a logged-out
            // home this has to run after it.
            jifen_center_buycar->setPicture(PointsArt::kMyGiftsOff);
            jifen_layout->hide();
            jifen_loginlayout->show();
            // Without an index there is nothing to fill the strip or the right panel. With one,
            // the right panel stays as jifen_first left it, so a logged-out visitor still sees
            // gifts or products.
            if (!indexLoaded_) {
                jifen_coupon->hide();
                jifen_center_right->hide();
            }
        }
        jifen_center_div_login->setVisible(loggedIn);
        jifen_center_midden->setVisible(loggedIn);
        jifen_center_div_nologin->setVisible(!loggedIn);
    });
}

// Fills the controls in the order of the reply. A missing key or a value that is no whole number
// throws, so the controls before it already hold the new values and those after it keep their old
// ones.
void PointsHomePage::jifen_first()
{
    guarded("PointsHomePage.jifen_first", [&] {
        AppState& st = ctx_.state;
        // Cleared before the request, so that an early return or a throw while reading the first
        // fields leaves it false.
        indexLoaded_ = false;
        if (!ctx_.service)
            return;
        // When logged out, user_id is sent empty; the index is still asked for, because the gifts
        // or products are shown then too.
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/integralIndex")).add(QStringLiteral("user_id"), st.UserId));
        // The notice is told of a success as well as a failure, hence the call before the return.
        networknotice::follow(this, reply.has_value(), st.Offline);
        if (!reply)
            return;
        const Json& data = reply->at("data");

        jf_title->setText(text(data, "jf_title"));
        jf_tag->setText(text(data, "jf_tag"));
        jf_name->setText(text(data, "jf_name"));
        jf_type->setText(text(data, "jf_type"));
        jf_desc->setText(text(data, "jf_desc"));
        jf_price->setText(text(data, "jf_price"));
        // Must follow the texts above, because the tags are placed by measuring them.
        placeGiftBagTags();
        // Read ahead of indexLoaded_, so a count that is no whole number ends the read while the
        // index still counts as not loaded.
        const long long count = whole(data, "count");
        // flag() gives the same digits for the number 2 and the string "2", so either one hides
        // the button.
        jifen_logo_btn->setVisible(flag(data, "is_health") != QLatin1String("2"));
        // Both flags outlive this read in the shared state; showAccountParts and forgetUser look
        // at IsIntegral again later.
        st.IsIndex = flag(data, "is_index");
        st.IsIntegral = flag(data, "is_integral");

        if (!jifen_coupon_btn->isEnabled())
            jifen_coupon_btn->setSolid(FillButton::kGrey, FillButton::kGrey);
        // Set before the gifts and the ranking are read: if one of those throws, the page still
        // counts as loaded and showAccountParts does not hide the right panel.
        indexLoaded_ = true;

        const bool exchange = st.IsIntegral == QLatin1String("0");
        applyHeaderLayout(exchange);
        jifen_center_right->show();
        if (!exchange) {
            // The four images are kept as members. Only the two product pictures go into the slots
            // here; the codes are just stored.
            savepics(*ctx_.service, text(data, "light_pic"), lightPicture);
            savepics(*ctx_.service, text(data, "light_code"), lightCode);
            savepics(*ctx_.service, text(data, "mini_pic"), miniPicture);
            savepics(*ctx_.service, text(data, "mini_code"), miniCode);
            showRelatedProducts();
        } else {
            // jifen_list fills slots but does not hide them, so a list of one gift must hide the
            // second slot here, and an empty list both.
            jifen_center_slot[0]->setVisible(count >= 1);
            jifen_center_slot[1]->setVisible(count >= 2);
            HomeGiftList = data.at("list");
            // Clamped before narrowing to int: a negative count becomes 0 and a huge one INT_MAX
            // instead of wrapping round.
            giftCount = int(std::clamp<long long>(count, 0, INT_MAX));
            jifen_list(giftCount);
        }

        const Json& index = data.at("index");
        jifen_center_div_temp1label->setText(text(index, "today_sum"));
        jifen_center_div_temp2label->setText(text(index, "base_integral"));
        jifen_center_div_temp3label->setText(text(index, "icount"));
        jifen_center_div_temp4label->setText(text(index, "extra_integral"));
        jifen_sum->setText(points::shownTotal(text(index, "integral")));
        jifen_center_midden_date->setText(text(index, "start") + u'-' + text(index, "end"));
        showRankText(text(index, "num"));
        jifen_center_buycar->setPicture(PointsArt::kMyGifts);
        const long long members = whole(index, "rank_count");
        // With 0 members the array is not indexed, so "rank" may then be null, but the key itself
        // must be there.
        jifen_cuser(text(index, "id"), index.at("rank"), int(std::clamp<long long>(members, 0, INT_MAX)));
    });
}

// Shows both slots again, because an exchange with fewer than two gifts may have hidden them.
void PointsHomePage::showRelatedProducts()
{
    jifen_center_slot[0]->show();
    jifen_center_slot[1]->show();
    jifen_center_pro1->showImage(lightPicture);
    jifen_center_pro2->showImage(miniPicture);
}

void PointsHomePage::showRankText(const QString& num)
{
    jifen_center_midden_rank->setText(QStringLiteral("你当前排名第") + num + QStringLiteral("位"));
}

void PointsHomePage::jifen_list(int isitemc)
{
    guarded("PointsHomePage.jifen_list", [&] {
        // The count must not exceed the size of HomeGiftList, as at() throws past its end. Example
        // for the clamp below: at position 4 a list cut to 3 gifts gives clamp(4, 1, 2) = 2, so
        // gifts 2 and 3 are shown. An empty list gives position 1 and the loop does not run.
        giftCount = isitemc;
        // A list that has become shorter shows its last two.
        giftPosition = std::clamp(giftPosition, 1, std::max(1, giftCount - 1));
        const bool loggedIn = !ctx_.state.UserId.isEmpty();
        SlotPicture* const pictures[] = {jifen_center_pro1, jifen_center_pro2};
        FillButton* const buttons[] = {jifen_center_buy1, jifen_center_buy2};
        // j counts gifts from 1 while the list counts from 0. Position 3 of 5 puts gifts 3 and 4
        // into slots 0 and 1.
        for (int j = giftPosition, s = 0; j <= giftCount && s < 2; ++j, ++s) {
            const Json& gift = HomeGiftList.at(size_t(j - 1));
            jifen_center_right->show();
            // A gift whose picture cannot be fetched shows none rather than the one before it.
            QImage picture;
            if (ctx_.service)
                savepics(*ctx_.service, text(gift, "pic_url"), picture);
            pictures[s]->showImage(picture);
            jifen_center_pro_name[size_t(s)]->setText(text(gift, "name"));
            jifen_center_pro_desc[size_t(s)]->setText(QStringLiteral("积分：") + text(gift, "integral"));
            FillButton* b = buttons[s];
            // The button carries its gift with it: the id as tag, coupon_id as tag text and the
            // points as hint. forgetUser resets all three.
            b->setTag(int(std::clamp<long long>(whole(gift, "id"), INT_MIN, INT_MAX)));
            b->setTagText(text(gift, "coupon_id"));
            b->setHint(text(gift, "integral"));
            if (loggedIn && b->tagText() != QLatin1String("0"))
                b->setSolid(kExchangeOrange, kExchangeOrange);
            else
                b->setSolid(FillButton::kGrey, FillButton::kGrey);
        }
        // The arrows depend on the position after clamping, so they are set last.
        jifen_down->setPicture(gifts::leftArrow(giftPosition));
        jifen_up->setPicture(gifts::rightArrow(giftPosition, giftCount));
    });
}

void PointsHomePage::showTotal(const QString& total)
{
    jifen_sum->setText(total);
    host_.showMenuPoints(total + QStringLiteral("积分"));
}

// ---------------------------------------------------------------------------------------------------
// What the login shows, and the logout

void PointsHomePage::showLoginPoints(const LoginPoints& points)
{
    jifen_center_div_temp1label->setText(points.todaySum);
    jifen_center_div_temp2label->setText(points.baseIntegral);
    jifen_center_div_temp3label->setText(points.icount);
    jifen_center_div_temp4label->setText(points.extraIntegral);
    jifen_sum->setText(points.integral);
    showRankText(points.num);
    jifen_center_midden_date->setText(points.start + u'-' + points.end);
    // Only stored here: the slots change when jifen_list next runs, and then start from the first
    // gift.
    HomeGiftList = points.list;
    giftPosition = 1;
    jifen_cuser(replyText(points.id), points.rank, points.rankCount);
    // Enabled state, tag and colour change together. jifen_first reads the enabled state back and
    // greys a disabled button again.
    jifen_coupon_btn->setEnabled(points.giftBagEnabled);
    jifen_coupon_btn->setTag(points.giftBagEnabled ? 1 : 0);
    if (points.giftBagEnabled)
        jifen_coupon_btn->setGradient();
    else
        jifen_coupon_btn->setSolid(FillButton::kGrey, FillButton::kGrey);
}

void PointsHomePage::forgetUser()
{
    guarded("PointsHomePage.forgetUser", [&] {
        showLoginAccount(QString(), QStringLiteral("双眼迷蒙"));
        for (QLabel* figure : {jifen_center_div_temp1label, jifen_center_div_temp2label, jifen_center_div_temp3label,
                               jifen_center_div_temp4label, jifen_sum})
            figure->setText(QStringLiteral("0"));
        jifen_center_midden_date->clear();
        // jifen_cuser writes this text only for the user's own row, so with no members the last
        // user's points would stay.
        rankingPanel->jifen_paihan_list_integral->setText(QStringLiteral("本周积分：0"));
        // A count of 0 hides the chart columns and empties both lists without touching the null
        // members value.
        jifen_cuser(QString(), Json(), 0);
        // Has to come after jifen_cuser, which writes a default rank into this label.
        jifen_center_midden_rank->clear();
        // The exchange's gifts carry the user's own exchange rights; the related products are the
        // maker's and stay.
        HomeGiftList = Json::array();
        giftCount = 0;
        giftPosition = 1;
        // IsIntegral tells whether the slots hold gifts or related products.
        if (ctx_.state.IsIntegral == QLatin1String("0")) {
            for (size_t s = 0; s < 2; ++s) {
                jifen_center_slot[s]->hide();
                jifen_center_pro_name[s]->clear();
                jifen_center_pro_desc[s]->clear();
            }
            jifen_center_pro1->showImage(QImage());
            jifen_center_pro2->showImage(QImage());
        }
        for (FillButton* b : {jifen_center_buy1, jifen_center_buy2}) {
            // A tag text of "0" is what jifen_list treats as a gift that cannot be exchanged.
            b->setTag(0);
            b->setTagText(QStringLiteral("0"));
            b->setHint(QString());
        }
        // Goes by UserId, so the caller must have emptied that first; otherwise the user's parts
        // would be shown again.
        showAccountParts();
    });
}
