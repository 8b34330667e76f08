// The points home: its controls and the handlers of its header and gift exchange. Reading the index and
// the login's figures are in PointsHomePage_index.cpp, the group ranking and its panels in
// PointsHomePage_ranking.cpp.

#include "points/PointsHomePage.h"

#include "account/TitleLadder.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "mainwindow/PageHost.h"
#include "points/FriendsPanel.h"
#include "points/GiftRules.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "points/PointsRules.h"
#include "points/RankingPanel.h"
#include "points/RankingRulesPanel.h"
#include "service/RequestText.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/AvatarPicture.h"
#include "widgets/FillButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"
#include "widgets/SlotPicture.h"
#include "widgets/SvgPicture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

// The crown's label and the pixmap drawn for it both take this size, so they must change together.
const QSize kCrownSize(32, 30);
const QColor kDescriptionBlack(0, 0, 0);
const QColor kDescriptionGrey(176, 176, 176);

// Geometry of the page (855 x 519): the banner and the two cards below it.
const QRect kBannerRect(24, 12, 807, 120);
// The left card ends at 586 and the right one begins at 598, a gap of 12. The right card ends at
// 831, level with the banner's right edge (24 + 807).
const QRect kLeftCard(24, 146, 562, 360);
const QRect kRightCard(598, 146, 233, 360);
constexpr int kCardInset = 18;              // the figures, their rule and the chart's grid, inside the left card

// The header, in the banner: the user block and the login block share the avatar's place.
const QRect kAvatarRect(52, 20, 80, 80);
const QRect kUserRect(161, 30, 170, 22);
const QRect kTitleRect(161, 52, 90, 22);
// The header rectangles from here on give sizes and first positions; applyHeaderLayout then moves
// several of these controls to the places of the chosen layout.
const QRect kSumCaptionRect(377, 78, 48, 22);
const QRect kSumRect(338, 35, 150, 48);     // centred; left-aligned it is wider
constexpr int kSumWideWidth = 230;
const QRect kRecordsRect(427, 84, 16, 16);
const QRect kAmbassadorButtonRect(161, 80, 127, 22);
constexpr int kAmbassadorButtonShortWidth = 100;   // "眼健康传播大使", for an ambassador
constexpr int kAmbassadorButtonBelowTitle = 28;    // in either header layout
const QRect kLoginTextRect(161, 26, 300, 28);
const QRect kLoginButtonRect(161, 64, 99, 32);

// The gift-bag strip, in the banner, and its texts in the strip.
const QRect kGiftBagRect(488, 11, 307, 98);
const QRect kBagTitleRect(16, 9, 130, 20);
const QRect kBagTagRect(118, 10, 46, 18);
const QRect kBagNameRect(16, 32, 120, 30);
const QRect kBagTypeRect(118, 40, 70, 20);
const QRect kBagDescriptionRect(16, 66, 184, 20);
const QRect kBagPriceRect(208, 14, 90, 34);
const QRect kBagButtonRect(212, 58, 82, 26);

// The figures row of the left card: four figures with the signs between them, a caption under each.
constexpr int kFiguresHeight = 83;
// A column and the sign after it take 112 + 30 = 142 pixels, so the four figures start at 18, 160,
// 302 and 444, and the last ends at 556, inside the 562 wide card.
constexpr int kFigureColumn = 112;
constexpr int kFigureSign = 30;
constexpr int kFigureTop = 12;
constexpr int kFigureHeight = 32;
constexpr int kFigureCaptionTop = 46;
constexpr int kFigureCaptionHeight = 20;

// The ranking chart, below the figures: its heading row and the six columns of bars.
constexpr int kChartTop = 88;
const QRect kChartTitleRect(18, 6, 100, 24);
const QRect kChartDateRect(122, 6, 160, 24);
const QRect kChartRankRect(284, 6, 166, 24);
const QRect kAddFriendRect(460, 6, 24, 24);
const QRect kRankingDetailRect(490, 6, 24, 24);
const QRect kRankingRulesRect(520, 6, 24, 24);
// Column centres run 66, 152, 238 and so on in steps of 86. A name label is 84 wide, which leaves
// 2 pixels between neighbouring names; a wider label would overlap the next one.
constexpr int kFirstBarCentre = 66;
constexpr int kBarStep = 86;
constexpr int kBarValueWidth = 80;
constexpr int kBarNameWidth = 84;
constexpr int kBarLabelHeight = 22;
constexpr int kBarNameGap = 4;              // between the base and the member's name

// The right card: its heading row and the two gift slots, each with its picture, texts and button.
const QRect kRightTitleRect(16, 10, 100, 24);
const QRect kMyGiftsRect(130, 10, 24, 24);
const QRect kGiftsBackRect(170, 12, 20, 20);
const QRect kGiftsOnRect(198, 12, 20, 20);
// The slots start at 44 and 200, and the second ends at 356, inside the 360 high card.
constexpr int kSlotsTop = 44;
constexpr int kSlotHeight = 156;
constexpr int kSlotRuleInset = 14;
const QRect kGiftPictureRect(12, 14, 92, 92);
const QRect kGiftNameRect(112, 14, 112, 40);
const QRect kGiftDescriptionRect(112, 56, 112, 52);
const QRect kGiftButtonRect(112, 112, 92, 28);

QFrame* card(QWidget* parent, const QString& name, QRect geometry)
{
    return makeCard(parent, name, geometry, QColor::fromString(palette::card), QColor::fromString(palette::line), 12);
}

}  // namespace

// The four builders run first because applyHeaderLayout touches controls from both the header and
// the right panel. The page starts in its logged-out look.
PointsHomePage::PointsHomePage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("PointsHomePage"), QStringLiteral("积分中心"), false)
{
    buildHeader();
    buildFigures();
    // The chart's parent is jifen_center_left, which buildFigures creates, so these two calls
    // cannot be swapped.
    buildChart();
    buildRightPanel();

    rankingPanel = new RankingPanel(host, this);
    friendsPanel = new FriendsPanel(host, *this);
    rulesPanel = new RankingRulesPanel(host, this);
    connect(rulesPanel->closeButton(), &QAbstractButton::clicked, this, &PointsHomePage::jifen_paihanban_closeClick);

    // The value "0" chooses the gift exchange; whatever else the state holds gives the related
    // products.
    applyHeaderLayout(ctx_.state.IsIntegral == QLatin1String("0"));
    // The account block, the figures and the chart start hidden, which leaves their logged-out
    // counterparts, jifen_loginlayout and jifen_center_div_nologin, in view.
    jifen_layout->hide();
    jifen_center_div_login->hide();
    jifen_center_midden->hide();
}

// ---------------------------------------------------------------------------------------------------
// Building

void PointsHomePage::buildHeader()
{
    jifen_banner = new SvgPicture(this, QStringLiteral("jifen_banner"), PointsArt::kBanner, kBannerRect);
    // The controls go into a clear area of the banner's size, not into the banner picture. It is
    // created after the picture, so Qt stacks it above.
    QWidget* banner = makeArea(this, QStringLiteral("jifen_header"), kBannerRect);

    // This block and jifen_loginlayout both fill the banner and put their avatar in the same
    // place, so they are meant to be shown one at a time.
    jifen_layout = makeArea(banner, QStringLiteral("jifen_layout"), QRect(QPoint(0, 0), kBannerRect.size()));
    jifen_logo = new AvatarPicture(jifen_layout, QStringLiteral("jifen_logo"), kAvatarRect);
    jifen_user = makeLabel(jifen_layout, QStringLiteral("jifen_user"), QString(), 18, kUserRect,
                           Qt::AlignLeft | Qt::AlignVCenter, palette::white, true);
    jifen_tag = makeLabel(jifen_layout, QStringLiteral("jifen_tag"), QStringLiteral("双眼迷蒙"), 14, kTitleRect,
                          Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#E6F7FF"));
    // The label gets a size but no position here, because its place depends on the width of the
    // title; placeCrown sets it.
    jifen_crown = new QLabel(jifen_layout);
    jifen_crown->setObjectName(QStringLiteral("jifen_crown"));
    jifen_crown->resize(kCrownSize);
    jifen_sum_tag = makeLabel(jifen_layout, QStringLiteral("jifen_sum_tag"), QStringLiteral("总积分"), 14, kSumCaptionRect,
                              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#E6F7FF"));
    jifen_sum = makeLabel(jifen_layout, QStringLiteral("jifen_sum"), QStringLiteral("0"), 35, kSumRect,
                          Qt::AlignCenter, palette::white, true);
    jifen_crown_tag = new ArtButton(jifen_layout, QStringLiteral("jifen_crown_tag"), PointsArt::kRecords, kRecordsRect,
                                    QStringLiteral("积分记录和攻略"));
    connect(jifen_crown_tag, &QAbstractButton::clicked, this, &PointsHomePage::jifen_crown_tagClick);

    jifen_logo_btn = new QPushButton(QStringLiteral("成为眼健康传播大使"), jifen_layout);
    jifen_logo_btn->setObjectName(QStringLiteral("jifen_logo_btn"));
    jifen_logo_btn->setFont(pixelFont(jifen_logo_btn->font(), 12));
    jifen_logo_btn->setCursor(Qt::PointingHandCursor);
    jifen_logo_btn->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; background: rgba(255,255,255,0.16); border: 1px solid rgba(255,255,255,0.7);"
        " border-radius: 11px; padding: 0 6px; }"
        "QPushButton:hover { background: rgba(255,255,255,0.3); }").arg(palette::white));
    jifen_logo_btn->setGeometry(kAmbassadorButtonRect);
    connect(jifen_logo_btn, &QPushButton::clicked, this, &PointsHomePage::jifen_logo_btnClick);

    jifen_loginlayout = makeArea(banner, QStringLiteral("jifen_loginlayout"), QRect(QPoint(0, 0), kBannerRect.size()));
    jifen_logo_login = new AvatarPicture(jifen_loginlayout, QStringLiteral("jifen_logo_login"), kAvatarRect);
    jifen_logo_login->setCursor(Qt::PointingHandCursor);
    connect(jifen_logo_login, &AvatarPicture::clicked, this, &PointsHomePage::jifen_logo_loginClick);
    makeLabel(jifen_loginlayout, QStringLiteral("jifen_login_text"), QStringLiteral("登 陆 查 看 我 的 积 分"), 18,
              kLoginTextRect, Qt::AlignLeft | Qt::AlignVCenter, palette::white, true);
    jifen_login_btn = new RectButton(jifen_loginlayout, QStringLiteral("jifen_login_btn"), QStringLiteral("登 录"),
                                     kLoginButtonRect, RectButton::Look::Outlined, 14);
    connect(jifen_login_btn, &QAbstractButton::clicked, this, [this] { host_.userlgoinClick(); });

    // The gift bag is built last so that it lies above both header blocks, which span the whole
    // banner. Built earlier, it would be covered by them and they would take its clicks.
    buildGiftBag(banner);
}

// The texts given here are starting values. They are laid out at fixed places first, and
// placeGiftBagTags then moves the two labels that depend on a text's width.
void PointsHomePage::buildGiftBag(QWidget* banner)
{
    jifen_coupon = makeArea(banner, QStringLiteral("jifen_coupon"), kGiftBagRect);
    new SvgPicture(jifen_coupon, QStringLiteral("jifen_coupon_bg"), PointsArt::kGiftBag, QRect(QPoint(0, 0), kGiftBagRect.size()));
    jf_title = makeLabel(jifen_coupon, QStringLiteral("jf_title"), QStringLiteral("全民眼健康计划"), 13, kBagTitleRect,
                         Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    jf_tag = makeLabel(jifen_coupon, QStringLiteral("jf_tag"), QStringLiteral("大礼包"), 11, kBagTagRect, Qt::AlignCenter);
    jf_tag->setStyleSheet(QStringLiteral("color: %1; background: #F39300; border-radius: 9px;").arg(palette::white));
    jf_name = makeLabel(jifen_coupon, QStringLiteral("jf_name"), QStringLiteral("Ravossa"), 21, kBagNameRect,
                        Qt::AlignLeft | Qt::AlignVCenter, palette::blue, true);
    jf_type = makeLabel(jifen_coupon, QStringLiteral("jf_type"), QStringLiteral("成交券"), 13, kBagTypeRect,
                        Qt::AlignLeft | Qt::AlignVCenter, palette::blue);
    jf_desc = makeLabel(jifen_coupon, QStringLiteral("jf_desc"), QStringLiteral("分享购买即可获得10000积分"), 12,
                        kBagDescriptionRect, Qt::AlignLeft | Qt::AlignVCenter, palette::muted);
    jf_price = makeLabel(jifen_coupon, QStringLiteral("jf_price"), QStringLiteral("￥599"), 22, kBagPriceRect,
                         Qt::AlignCenter, palette::orange, true);
    jifen_coupon_btn = new FillButton(jifen_coupon, QStringLiteral("jifen_coupon_btn"), QStringLiteral("点击领取"),
                                      kBagButtonRect, 13);
    connect(jifen_coupon_btn, &QAbstractButton::clicked, this, &PointsHomePage::jifen_coupon_btnClick);
    // During construction the page is not yet visible, so this call just marks the placing as
    // pending, and showEvent carries it out.
    placeGiftBagTags();
}

// The tag follows the title and the type follows the name, however long the service's texts are.
void PointsHomePage::placeGiftBagTags()
{
    // Qt finishes a widget's style when it is first shown, so a text measured earlier could have
    // the width of another font. Until then the request is remembered in a flag, and several
    // requests collapse into one.
    if (!isVisible()) {
        giftBagTagsPending_ = true;
        return;
    }
    giftBagTagsPending_ = false;
    // The right edge of the text as drawn, plus a gap of 6. For the title at x 16 and 130 wide, a
    // text of 90 pixels puts the tag at 112, while one of 200 pixels counts as 130 and puts it at
    // 152, so a long text cannot push the tag further than the label's own edge.
    auto after = [](QLabel* l) { return l->x() + qMin(l->width(), l->fontMetrics().horizontalAdvance(l->text())) + 6; };
    jf_tag->move(after(jf_title), jf_tag->y());
    jf_type->move(after(jf_name), jf_type->y());
}

void PointsHomePage::showEvent(QShowEvent* e)
{
    MainWindowPage::showEvent(e);
    // The page already counts as visible inside its show event, so the call gets past the
    // visibility test and clears the flag. Later shows skip it unless a new request came in while
    // the page was hidden.
    if (giftBagTagsPending_)
        placeGiftBagTags();
}

void PointsHomePage::buildFigures()
{
    // The card is a sibling created before the area of the same rectangle, so it is drawn behind
    // the controls placed in that area.
    card(this, QStringLiteral("jifen_center_card"), kLeftCard);
    jifen_center_left = makeArea(this, QStringLiteral("jifen_center_left"), kLeftCard);

    jifen_center_div_login = makeArea(jifen_center_left, QStringLiteral("jifen_center_div_login"),
                                      QRect(0, 0, kLeftCard.width(), kFiguresHeight));
    // Each entry holds the address of a member pointer, so the loop below can create the labels in
    // turn and still store each one in its own named member.
    struct Figure {
        QLabel** label;
        const char* name;
        const char* caption;
    };
    const Figure figures[] = {
        {&jifen_center_div_temp1label, "jifen_center_div_temp1label", "今日总积分"},
        {&jifen_center_div_temp2label, "jifen_center_div_temp2label", "日常润眼积分"},
        {&jifen_center_div_temp3label, "jifen_center_div_temp3label", "奖励增长倍数"},
        {&jifen_center_div_temp4label, "jifen_center_div_temp4label", "额外奖励积分"},
    };
    // The signs make the row read as a formula: the first figure equals the second times the third
    // plus the fourth. With 100, 2 and 50 it would read 250 = 100 x 2 + 50, so the order of the
    // figures must match the signs.
    const char* const signs[] = {"=", "x", "+"};
    for (int i = 0; i < 4; ++i) {
        const int x = kCardInset + i * (kFigureColumn + kFigureSign);
        const QString name = QString::fromLatin1(figures[i].name);
        *figures[i].label = makeLabel(jifen_center_div_login, name, QStringLiteral("0"), 24,
                                      QRect(x, kFigureTop, kFigureColumn, kFigureHeight),
                                      Qt::AlignCenter, i == 0 ? palette::orange : palette::blue, true);
        makeLabel(jifen_center_div_login, name + QStringLiteral("_caption"), QString::fromUtf8(figures[i].caption), 12,
                  QRect(x, kFigureCaptionTop, kFigureColumn, kFigureCaptionHeight), Qt::AlignCenter, palette::muted);
        // Four figures have three gaps, so the last one gets no sign; without the test the index
        // would run past the end of signs.
        if (i < 3)
            makeLabel(jifen_center_div_login, QStringLiteral("jifen_center_div_sign%1").arg(i + 1), QString::fromLatin1(signs[i]), 22,
                      QRect(x + kFigureColumn, kFigureTop, kFigureSign, kFigureHeight), Qt::AlignCenter, QStringLiteral("#A9B6C3"));
    }
    // The rule takes the last pixel row of the figures area, y 82 of 83, and is inset by 18 on
    // both sides, which makes it 526 wide.
    makeRule(jifen_center_div_login, QStringLiteral("jifen_center_rule"),
             QRect(kCardInset, kFiguresHeight - 1, kLeftCard.width() - 2 * kCardInset, 1), QColor::fromString(palette::line));

    // This picture covers the whole left card, figures and chart alike, so it must be hidden when
    // those are shown.
    jifen_center_div_nologin = new SvgPicture(jifen_center_left, QStringLiteral("jifen_center_div_nologin"), PointsArt::kLoggedOut,
                                              QRect(QPoint(0, 0), kLeftCard.size()));
}

void PointsHomePage::buildChart()
{
    // The chart takes what the figures leave: it starts at 88 and is 360 - 88 = 272 high.
    // Positions inside it, the bars' base included, count from its own top.
    jifen_center_midden = makeArea(jifen_center_left, QStringLiteral("jifen_center_midden"),
                                   QRect(0, kChartTop, kLeftCard.width(), kLeftCard.height() - kChartTop));
    QWidget* chart = jifen_center_midden;
    makeLabel(chart, QStringLiteral("jifen_center_midden_title"), QStringLiteral("本周团队排行"), 15, kChartTitleRect,
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    jifen_center_midden_date = makeLabel(chart, QStringLiteral("jifen_center_midden_date"), QString(), 12, kChartDateRect,
                                         Qt::AlignLeft | Qt::AlignVCenter, palette::muted);
    jifen_center_midden_rank = makeLabel(chart, QStringLiteral("jifen_center_midden_rank"), QString(), 13, kChartRankRect,
                                         Qt::AlignLeft | Qt::AlignVCenter, palette::blue);
    jifen_center_tag1 = new ArtButton(chart, QStringLiteral("jifen_center_tag1"), PointsArt::kAddFriend, kAddFriendRect,
                                      QStringLiteral("添加伙伴"));
    jifen_center_tag2 = new ArtButton(chart, QStringLiteral("jifen_center_tag2"), PointsArt::kRankingDetail, kRankingDetailRect,
                                      QStringLiteral("当前团队排行明细"));
    jifen_center_tag3 = new ArtButton(chart, QStringLiteral("jifen_center_tag3"), PointsArt::kRankingRules, kRankingRulesRect,
                                      QStringLiteral("排行榜规则"));
    connect(jifen_center_tag1, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_tag1Click);
    connect(jifen_center_tag2, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_tag2Click);
    connect(jifen_center_tag3, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_tag3Click);

    // The grid's top line is the full bar's top, its bottom line the base.
    constexpr int kGridTop = points::kBarBase - points::kBarFullHeight;
    // The extra pixel makes room for the base line itself: from the full bar's top down to and
    // including the base there are kBarFullHeight + 1 rows. The grid is created before the bars so
    // that they are drawn over it.
    new SvgPicture(chart, QStringLiteral("jifen_center_grid"), PointsArt::kChartGrid,
                   QRect(kCardInset, kGridTop, kLeftCard.width() - 2 * kCardInset, points::kBarFullHeight + 1));
    for (int i = 0; i < points::kChartColumns; ++i) {
        // The bar, its value and its name are each placed by subtracting half their own width from
        // this centre, so they stay aligned although their widths differ.
        const int centre = kFirstBarCentre + i * kBarStep;
        // A bar begins with height 0 on the base line. Its value label below is placed for that
        // empty bar, kValueAboveBar over the base.
        jifen_center_img[size_t(i)] = new SvgPicture(chart, QStringLiteral("jifen_center_img%1").arg(i + 1), PointsArt::kBarOther,
                                                      QRect(centre - points::kBarWidth / 2, points::kBarBase, points::kBarWidth, 0));
        jifen_center_value[size_t(i)] = makeLabel(chart, QStringLiteral("jifen_center_value%1").arg(i + 1), QString(), 12,
                                                  QRect(centre - kBarValueWidth / 2, points::kBarBase - points::kValueAboveBar,
                                                        kBarValueWidth, kBarLabelHeight),
                                                  Qt::AlignCenter, palette::caption);
        jifen_center_name[size_t(i)] = makeLabel(chart, QStringLiteral("jifen_center_name%1").arg(i + 1), QString(), 12,
                                                 QRect(centre - kBarNameWidth / 2, points::kBarBase + kBarNameGap, kBarNameWidth,
                                                       kBarLabelHeight),
                                                 Qt::AlignCenter, palette::text);
        // The three parts of a column start hidden, so a column that has not been filled shows
        // neither a bar nor empty labels.
        jifen_center_img[size_t(i)]->hide();
        jifen_center_value[size_t(i)]->hide();
        jifen_center_name[size_t(i)]->hide();
    }
}

void PointsHomePage::buildRightPanel()
{
    jifen_center_right = makeArea(this, QStringLiteral("jifen_center_right"), kRightCard);
    // The panel's white card is its own first child, so that it goes whenever the panel goes.
    card(jifen_center_right, QStringLiteral("jifen_center_right_card"), QRect(QPoint(0, 0), kRightCard.size()));
    jifen_center_rightlabel = makeLabel(jifen_center_right, QStringLiteral("jifen_center_rightlabel"), QStringLiteral("积分兑换"), 15,
                                        kRightTitleRect, Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    jifen_center_buycar = new ArtButton(jifen_center_right, QStringLiteral("jifen_center_buycar"), PointsArt::kMyGiftsOff,
                                        kMyGiftsRect, QStringLiteral("我的礼物"));
    jifen_down = new ArtButton(jifen_center_right, QStringLiteral("jifen_down"), gifts::leftArrow(1), kGiftsBackRect);
    jifen_up = new ArtButton(jifen_center_right, QStringLiteral("jifen_up"), gifts::rightArrow(1, 0), kGiftsOnRect);
    connect(jifen_down, &QAbstractButton::clicked, this, &PointsHomePage::jifen_downClick);
    connect(jifen_up, &QAbstractButton::clicked, this, &PointsHomePage::jifen_upClick);
    connect(jifen_center_buycar, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_buycarClick);

    // The pictures and buttons are separate named members, so the loop reaches them through their
    // addresses; the other parts of a slot are arrays indexed by s.
    SlotPicture** pictures[] = {&jifen_center_pro1, &jifen_center_pro2};
    FillButton** buttons[] = {&jifen_center_buy1, &jifen_center_buy2};
    for (int s = 0; s < 2; ++s) {
        const QString n = QString::number(s + 1);
        QWidget* slot = makeArea(jifen_center_right, QStringLiteral("jifen_center_slot") + n,
                                 QRect(0, kSlotsTop + s * kSlotHeight, kRightCard.width(), kSlotHeight));
        jifen_center_slot[size_t(s)] = slot;
        // Just the second slot has a rule at its top, which makes it the divider between the two.
        if (s == 1) {
            makeRule(slot, QStringLiteral("jifen_center_slot_rule"),
                     QRect(kSlotRuleInset, 0, kRightCard.width() - 2 * kSlotRuleInset, 1), QColor::fromString(palette::line));
        }
        // The frame and the picture share one rectangle, and the frame comes first so that it lies
        // behind. It is a control of its own because applyHeaderLayout hides it for the related
        // products while the picture stays.
        jifen_center_pro_frame[size_t(s)] = new SvgPicture(slot, QStringLiteral("jifen_center_pro%1_frame").arg(n), PointsArt::kGiftSlot,
                                                           kGiftPictureRect);
        *pictures[s] = new SlotPicture(slot, QStringLiteral("jifen_center_pro") + n, kGiftPictureRect);
        jifen_center_pro_name[size_t(s)] = makeLabel(slot, QStringLiteral("jifen_center_pro%1_name").arg(n), QString(), 14,
                                                     kGiftNameRect, Qt::AlignLeft | Qt::AlignTop, palette::text, true);
        jifen_center_pro_name[size_t(s)]->setWordWrap(true);
        jifen_center_pro_desc[size_t(s)] = makeLabel(slot, QStringLiteral("jifen_center_pro%1_desc").arg(n), QString(), 12,
                                                     kGiftDescriptionRect, Qt::AlignLeft | Qt::AlignTop);
        jifen_center_pro_desc[size_t(s)]->setWordWrap(true);
        *buttons[s] = new FillButton(slot, QStringLiteral("jifen_center_buy") + n, QStringLiteral("立即兑换"), kGiftButtonRect, 13);
    }
    // This loop copies the two pointers, so it has to come after the slots are built. One host
    // function serves both buttons, and the button passed along tells it which slot was clicked.
    for (FillButton* b : {jifen_center_buy1, jifen_center_buy2})
        connect(b, &QAbstractButton::clicked, this, [this, b] { host_.exchangeGiftSlot(b); });
    connect(jifen_center_pro1, &SlotPicture::clicked, this, &PointsHomePage::jifen_center_pro1Click);
    connect(jifen_center_pro2, &SlotPicture::clicked, this, &PointsHomePage::jifen_center_pro2Click);
    // The enter and leave signals are connected whatever the layout; the handlers check the state
    // themselves, so switching layouts needs no reconnecting.
    connect(jifen_center_pro1, &SlotPicture::entered, this, &PointsHomePage::jifen_center_pro1MouseEnter);
    connect(jifen_center_pro1, &SlotPicture::left, this, &PointsHomePage::jifen_center_pro1MouseLeave);
    connect(jifen_center_pro2, &SlotPicture::entered, this, &PointsHomePage::jifen_center_pro2MouseEnter);
    connect(jifen_center_pro2, &SlotPicture::left, this, &PointsHomePage::jifen_center_pro2MouseLeave);
}

// The header and the right panel for the gift exchange or the related products.
void PointsHomePage::applyHeaderLayout(bool exchange)
{
    // The positions come from a table for the chosen layout, while the sizes mostly stay those
    // given when the controls were built. The method can be called again whenever the layout
    // changes, since it sets each property for both cases.
    const points::HeaderLayout& at = points::headerLayout(exchange);
    jifen_user->move(at.user);
    jifen_tag->move(at.tag);
    jifen_sum_tag->move(at.sumTag);
    // The layout's text size may be fractional and is rounded to whole pixels, so 34.5 would
    // become 35.
    jifen_sum->setFont(pixelFont(jifen_sum->font(), int(std::lround(at.sumPx)), true));
    jifen_sum->setAlignment(at.sumCentred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // A centred sum keeps its 150 pixels, because a wider box would shift its middle.
    // Left-aligned, it can grow to 230 without moving, which leaves room for more digits.
    jifen_sum->setGeometry(QRect(at.sum, QSize(at.sumCentred ? kSumRect.width() : kSumWideWidth, kSumRect.height())));
    jifen_crown_tag->move(at.crownTag);
    // The button lines up with the user's name and sits 28 below the title's top: a title at y 52
    // puts it at 80.
    jifen_logo_btn->move(at.user.x(), at.tag.y() + kAmbassadorButtonBelowTitle);
    // The crown is placed from the title's position, so this must follow the title's move above.
    placeCrown();

    // The gift bag, the arrows, the exchange buttons, the gifts button and the slot frames belong
    // to the exchange alone and vanish together for the related products.
    jifen_coupon->setVisible(exchange);
    jifen_down->setVisible(exchange);
    jifen_up->setVisible(exchange);
    jifen_center_buy1->setVisible(exchange);
    jifen_center_buy2->setVisible(exchange);
    jifen_center_buycar->setVisible(exchange);
    for (SvgPicture* frame : jifen_center_pro_frame)
        frame->setVisible(exchange);
    jifen_center_rightlabel->setText(exchange ? QStringLiteral("积分兑换") : QStringLiteral("相关产品"));
    const auto& products = ctx_.program.relatedProducts;
    // For the exchange the slot texts are emptied, so no product text is left beside a gift. For
    // the related products they come from the program's settings, which must hold an entry for
    // each of the two slots.
    for (size_t s = 0; s < 2; ++s) {
        jifen_center_pro_name[s]->setText(exchange ? QString() : products[s].name);
        jifen_center_pro_desc[s]->setText(exchange ? QString() : products[s].description);
        setTextColour(jifen_center_pro_desc[s], exchange ? kDescriptionBlack : kDescriptionGrey);
    }
}

// The crown follows the title it belongs to.
void PointsHomePage::placeCrown()
{
    // The title label is first fitted to its text, plus 2 pixels of slack, and the crown goes 4
    // pixels after it. A title at x 161 with a text of 56 becomes 58 wide and puts the crown at
    // 223. Vertically the two are centred: a 30 high crown beside a 22 high title at y 52 starts
    // at 48.
    const int width = jifen_tag->fontMetrics().horizontalAdvance(jifen_tag->text());
    jifen_tag->resize(width + 2, jifen_tag->height());
    jifen_crown->move(jifen_tag->x() + jifen_tag->width() + 4, jifen_tag->y() + (jifen_tag->height() - jifen_crown->height()) / 2);
}

// ---------------------------------------------------------------------------------------------------
// The header's account parts

void PointsHomePage::showLoginAccount(const QString& nickname, const QString& title)
{
    // The title's text must be set before placeCrown runs, because the crown's position is
    // measured from it. The crown's picture is chosen by the same title and drawn for the screen's
    // pixel ratio.
    jifen_user->setText(nickname);
    jifen_tag->setText(title);
    jifen_crown->setPixmap(titles::crown(title, kCrownSize, devicePixelRatioF()));
    placeCrown();
}

void PointsHomePage::showAmbassadorStatus(const QString& status)
{
    // Just "1" counts as an ambassador; an empty or other status gives the longer invitation text.
    // The width follows the text, 100 or 127, while the button's position and height stay as they
    // are.
    const bool ambassador = status == QLatin1String("1");
    jifen_logo_btn->setText(ambassador ? QStringLiteral("眼健康传播大使") : QStringLiteral("成为眼健康传播大使"));
    jifen_logo_btn->resize(ambassador ? kAmbassadorButtonShortWidth : kAmbassadorButtonRect.width(), jifen_logo_btn->height());
}

// ---------------------------------------------------------------------------------------------------
// Handlers

void PointsHomePage::jifen_crown_tagClick() { host_.openRecords(); }

// The logged-out avatar acts as a click on the main window's account button, unlike the login
// button beside it, which calls userlgoinClick.
void PointsHomePage::jifen_logo_loginClick() { host_.clickLeftButton(LeftButton::Account); }

// The ambassador programme: the ambassador's page, the note that an application waits, or the form.
void PointsHomePage::jifen_logo_btnClick()
{
    guarded("PointsHomePage.jifen_logo_btnClick", [&] {
        AppState& st = ctx_.state;
        // The region list is closed first, whichever of the three ways the click then takes.
        host_.closeAmbassadorRegionList();
        if (st.AmbassadorStatus == QLatin1String("1")) {
            host_.showPage(PageIndex::Ambassador);
        } else if (st.AmbassadorStatus == QLatin1String("0")) {
            // The box mode has to be in the state before showmessages is called, since that call
            // is handed the same state.
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("申请已提交，请耐心等待审核"));
        } else {
            // A status that is neither "1" nor "0", an empty one included, leads to the
            // application form.
            host_.openAmbassadorForm();
        }
    });
}

void PointsHomePage::jifen_coupon_btnClick()
{
    guarded("PointsHomePage.jifen_coupon_btnClick", [&] {
        AppState& st = ctx_.state;
        // A disabled button emits no click, so this test matters when the handler is called
        // directly.
        if (!jifen_coupon_btn->isEnabled())
            return;
        // Two conditions stop the click before a request is made: no user, or an IsIndex of "2".
        // If both hold, the message about logging in is the one shown.
        if (st.UserId.isEmpty() || st.IsIndex == QLatin1String("2")) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, st.UserId.isEmpty() ? QStringLiteral("无法领取,请先登录！")
                                                                : QStringLiteral("此功能内测期间暂不开放！"));
            return;
        }
        // The return page is set before the request, so it stays changed even when no gift bag
        // opens afterwards.
        host_.setGiftReturnPage(PageIndex::PointsHome);
        if (!ctx_.service)
            return;
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/healthGift")).add(QStringLiteral("user_id"), st.UserId));
        // The code is read from the optional reply itself, and the lines below use the reply
        // without another test, so they depend on "0" being returned for an actual reply and not
        // for an empty one.
        if (pointsreply::code(reply) != QLatin1String("0"))
            return;
        // The download record is set before the gift bag is opened, so it is in place when the
        // bag's page starts.
        host_.setGiftDownloadRecord(QStringLiteral("0"), QStringLiteral("4"));
        host_.openGiftBag(reply->at("data"));
    });
}

void PointsHomePage::jifen_downClick()
{
    // Positions count from 1, so at the first gift the click changes nothing, though the list is
    // still redrawn.
    if (giftPosition > 1)
        --giftPosition;
    jifen_list(giftCount);
}

void PointsHomePage::jifen_upClick()
{
    // The limit keeps position + 1 within the count, so both slots have a gift: with 5 gifts the
    // position stops at 4, for gifts 4 and 5. With 2 gifts or fewer it never leaves 1.
    if (giftPosition + 1 < giftCount)
        ++giftPosition;
    jifen_list(giftCount);
}

// With gifts on the home, a slot's picture opens the gift's detail.
void PointsHomePage::jifen_center_pro1Click()
{
    // With the related products shown a click on the picture does nothing. Otherwise the slot is
    // named by its exchange button, the same way exchangeGiftSlot is told which slot is meant.
    if (ctx_.state.IsIntegral == QLatin1String("1"))
        return;
    host_.openGiftDetail(jifen_center_buy1);
}

void PointsHomePage::jifen_center_pro2Click()
{
    if (ctx_.state.IsIntegral == QLatin1String("1"))
        return;
    host_.openGiftDetail(jifen_center_buy2);
}

// Without a logged-in user the click is ignored silently, with no message.
void PointsHomePage::jifen_center_buycarClick()
{
    if (!ctx_.state.UserId.isEmpty())
        host_.openMyGifts();
}

// In the related products layout the pointer swaps the first slot's picture for lightCode, and
// leaving it brings lightPicture back. In the exchange layout the slot holds a gift, so hovering
// leaves it alone.
void PointsHomePage::jifen_center_pro1MouseEnter()
{
    if (ctx_.state.IsIntegral == QLatin1String("1") && !lightCode.isNull())
        jifen_center_pro1->showImage(lightCode);
}

void PointsHomePage::jifen_center_pro1MouseLeave()
{
    // Each handler tests the image it is about to show, so one that is null leaves the slot's
    // present picture in place instead of blanking it.
    if (ctx_.state.IsIntegral == QLatin1String("1") && !lightPicture.isNull())
        jifen_center_pro1->showImage(lightPicture);
}

// The second slot works like the first, but with its own pair, miniCode and miniPicture; the two
// pairs are independent, so one slot can swap while the other has no images.
void PointsHomePage::jifen_center_pro2MouseEnter()
{
    if (ctx_.state.IsIntegral == QLatin1String("1") && !miniCode.isNull())
        jifen_center_pro2->showImage(miniCode);
}

void PointsHomePage::jifen_center_pro2MouseLeave()
{
    // The layout is tested again on leaving, so if it changed to the exchange while the pointer
    // was over the slot, a gift's picture is not overwritten with the product's.
    if (ctx_.state.IsIntegral == QLatin1String("1") && !miniPicture.isNull())
        jifen_center_pro2->showImage(miniPicture);
}
