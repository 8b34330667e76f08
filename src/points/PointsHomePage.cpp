#include "points/PointsHomePage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/Windows.h"
#include "core/BallMenuPort.h"
#include "core/TrayMenuPort.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "widgets/PageControls.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"
#include "mainwindow/TLightSource.h"
#include "account/TitleLadder.h"
#include "widgets/ArtButton.h"
#include "widgets/AvatarPicture.h"
#include "points/CouponsPage.h"
#include "widgets/FillButton.h"
#include "points/FriendsPanel.h"
#include "points/GiftDetailPage.h"
#include "points/GiftRules.h"
#include "points/MyGiftsPage.h"
#include "points/AmbassadorApplyPage.h"
#include "points/AmbassadorPage.h"
#include "points/PointsArt.h"
#include "points/PointsGuidePage.h"
#include "points/PointsReply.h"
#include "points/PointsRules.h"
#include "points/RankingPanel.h"
#include "points/RankingRulesPanel.h"
#include "widgets/SlotPicture.h"
#include "service/ReplyValues.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "mainwindow/ShowMessages.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

const QSize kCrownSize(32, 30);
constexpr int kAccountPageTag = 6;   // source_left6
constexpr int kRankingRestyle = 5;
constexpr int kFriendsRestyle = 4;
const QColor kDescriptionBlack(0, 0, 0);
const QColor kDescriptionGrey(176, 176, 176);
const QColor kExchangeOrange(239, 147, 0);
constexpr int kAmbassadorPage = 13;

// The banner and the two cards below it, in the page.
const QRect kBannerRect(24, 12, 807, 120);
const QRect kLeftCard(24, 146, 562, 360);
const QRect kRightCard(598, 146, 233, 360);
constexpr int kFiguresHeight = 83;
constexpr int kChartTop = 88;

using pointsreply::flag;
using pointsreply::text;
using pointsreply::whole;

QFrame* card(QWidget* parent, const QString& name, QRect geometry)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(geometry);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: #F7FAFD; border: 1px solid #E3ECF5; border-radius: 12px; }").arg(name));
    return f;
}

void setColour(QLabel* l, const QColor& c)
{
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
}

}  // namespace

PointsHomePage::PointsHomePage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("PointsHomePage"), QStringLiteral("积分中心"), false)
{
    buildHeader();
    buildFigures();
    buildChart();
    buildRightPanel();

    rankingPanel = new RankingPanel(main, this);
    friendsPanel = new FriendsPanel(main, *this);
    rulesPanel = new RankingRulesPanel(main, this);
    connect(rulesPanel->closeButton(), &QAbstractButton::clicked, this, &PointsHomePage::jifen_paihanban_closeClick);

    applyHeaderLayout(ctx_.state.IsIntegral == QLatin1String("0"));
    jifen_layout->hide();
    jifen_center_div_login->hide();
    jifen_center_midden->hide();
}

// ---------------------------------------------------------------------------------------------------
// Building

void PointsHomePage::buildHeader()
{
    jifen_banner = new SvgPicture(this, QStringLiteral("jifen_banner"), PointsArt::kBanner, kBannerRect);
    QWidget* banner = makeArea(this, QStringLiteral("jifen_header"), kBannerRect);

    jifen_layout = makeArea(banner, QStringLiteral("jifen_layout"), QRect(QPoint(0, 0), kBannerRect.size()));
    jifen_logo = new AvatarPicture(jifen_layout, QStringLiteral("jifen_logo"), QRect(52, 20, 80, 80));
    jifen_user = makeLabel(jifen_layout, QStringLiteral("jifen_user"), QString(), 18, QRect(161, 30, 170, 22),
                           Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#FFFFFF"), true);
    jifen_tag = makeLabel(jifen_layout, QStringLiteral("jifen_tag"), QStringLiteral("双眼迷蒙"), 14, QRect(161, 52, 90, 22),
                          Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#E6F7FF"));
    jifen_crown = new QLabel(jifen_layout);
    jifen_crown->setObjectName(QStringLiteral("jifen_crown"));
    jifen_crown->resize(kCrownSize);
    jifen_sum_tag = makeLabel(jifen_layout, QStringLiteral("jifen_sum_tag"), QStringLiteral("总积分"), 14, QRect(377, 78, 48, 22),
                              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#E6F7FF"));
    jifen_sum = makeLabel(jifen_layout, QStringLiteral("jifen_sum"), QStringLiteral("0"), 35, QRect(338, 35, 150, 48),
                          Qt::AlignCenter, QStringLiteral("#FFFFFF"), true);
    jifen_crown_tag = new ArtButton(jifen_layout, QStringLiteral("jifen_crown_tag"), PointsArt::kRecords, QRect(427, 84, 16, 16),
                                    QStringLiteral("积分记录和攻略"));
    connect(jifen_crown_tag, &QAbstractButton::clicked, this, &PointsHomePage::jifen_crown_tagClick);

    jifen_logo_btn = new QPushButton(QStringLiteral("成为眼健康传播大使"), jifen_layout);
    jifen_logo_btn->setObjectName(QStringLiteral("jifen_logo_btn"));
    jifen_logo_btn->setFont(pixelFont(jifen_logo_btn->font(), 12));
    jifen_logo_btn->setCursor(Qt::PointingHandCursor);
    jifen_logo_btn->setStyleSheet(QStringLiteral(
        "QPushButton { color: #FFFFFF; background: rgba(255,255,255,0.16); border: 1px solid rgba(255,255,255,0.7);"
        " border-radius: 11px; padding: 0 6px; }"
        "QPushButton:hover { background: rgba(255,255,255,0.3); }"));
    jifen_logo_btn->setGeometry(161, 80, 127, 22);
    connect(jifen_logo_btn, &QPushButton::clicked, this, &PointsHomePage::jifen_logo_btnClick);

    jifen_loginlayout = makeArea(banner, QStringLiteral("jifen_loginlayout"), QRect(QPoint(0, 0), kBannerRect.size()));
    jifen_logo_login = new AvatarPicture(jifen_loginlayout, QStringLiteral("jifen_logo_login"), QRect(52, 20, 80, 80));
    jifen_logo_login->setCursor(Qt::PointingHandCursor);
    connect(jifen_logo_login, &AvatarPicture::clicked, this, &PointsHomePage::jifen_logo_loginClick);
    makeLabel(jifen_loginlayout, QStringLiteral("jifen_login_text"), QStringLiteral("登 陆 查 看 我 的 积 分"), 18,
              QRect(161, 26, 300, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#FFFFFF"), true);
    jifen_login_btn = new RectButton(jifen_loginlayout, QStringLiteral("jifen_login_btn"), QStringLiteral("登 录"),
                                     QRect(161, 64, 99, 32), RectButton::Look::Outlined, 14);
    connect(jifen_login_btn, &QAbstractButton::clicked, this, [this] { main_.userlgoinClick(); });

    buildGiftBag(banner);
}

void PointsHomePage::buildGiftBag(QWidget* banner)
{
    jifen_coupon = makeArea(banner, QStringLiteral("jifen_coupon"), QRect(488, 11, 307, 98));
    new SvgPicture(jifen_coupon, QStringLiteral("jifen_coupon_bg"), PointsArt::kGiftBag, QRect(0, 0, 307, 98));
    jf_title = makeLabel(jifen_coupon, QStringLiteral("jf_title"), QStringLiteral("全民眼健康计划"), 13, QRect(16, 9, 130, 20),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#323232"), true);
    jf_tag = makeLabel(jifen_coupon, QStringLiteral("jf_tag"), QStringLiteral("大礼包"), 11, QRect(118, 10, 46, 18), Qt::AlignCenter);
    jf_tag->setStyleSheet(QStringLiteral("color: #FFFFFF; background: #F39300; border-radius: 9px;"));
    jf_name = makeLabel(jifen_coupon, QStringLiteral("jf_name"), QStringLiteral("Ravossa"), 21, QRect(16, 32, 120, 30),
                        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#117AF2"), true);
    jf_type = makeLabel(jifen_coupon, QStringLiteral("jf_type"), QStringLiteral("成交券"), 13, QRect(118, 40, 70, 20),
                        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#117AF2"));
    jf_desc = makeLabel(jifen_coupon, QStringLiteral("jf_desc"), QStringLiteral("分享购买即可获得10000积分"), 12,
                        QRect(16, 66, 184, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#8A96A3"));
    jf_price = makeLabel(jifen_coupon, QStringLiteral("jf_price"), QStringLiteral("￥599"), 22, QRect(208, 14, 90, 34),
                         Qt::AlignCenter, QStringLiteral("#F08C00"), true);
    jifen_coupon_btn = new FillButton(jifen_coupon, QStringLiteral("jifen_coupon_btn"), QStringLiteral("点击领取"),
                                      QRect(212, 58, 82, 26), 13);
    connect(jifen_coupon_btn, &QAbstractButton::clicked, this, &PointsHomePage::jifen_coupon_btnClick);
    placeGiftBagTags();
}

// The tag follows the title and the type follows the name, however long the service's texts are.
void PointsHomePage::placeGiftBagTags()
{
    auto after = [](QLabel* l) { return l->x() + qMin(l->width(), l->fontMetrics().horizontalAdvance(l->text())) + 6; };
    jf_tag->move(after(jf_title), jf_tag->y());
    jf_type->move(after(jf_name), jf_type->y());
}

void PointsHomePage::buildFigures()
{
    card(this, QStringLiteral("jifen_center_card"), kLeftCard);
    jifen_center_left = makeArea(this, QStringLiteral("jifen_center_left"), kLeftCard);

    jifen_center_div_login = makeArea(jifen_center_left, QStringLiteral("jifen_center_div_login"), QRect(0, 0, kLeftCard.width(), kFiguresHeight));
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
    const char* const signs[] = {"=", "x", "+"};
    constexpr int kColumn = 112;
    constexpr int kSign = 30;
    for (int i = 0; i < 4; ++i) {
        const int x = 18 + i * (kColumn + kSign);
        const QString name = QString::fromLatin1(figures[i].name);
        *figures[i].label = makeLabel(jifen_center_div_login, name, QStringLiteral("0"), 24, QRect(x, 12, kColumn, 32),
                                      Qt::AlignCenter, i == 0 ? QStringLiteral("#F08C00") : QStringLiteral("#117AF2"), true);
        makeLabel(jifen_center_div_login, name + QStringLiteral("_caption"), QString::fromUtf8(figures[i].caption), 12,
                  QRect(x, 46, kColumn, 20), Qt::AlignCenter, QStringLiteral("#8A96A3"));
        if (i < 3)
            makeLabel(jifen_center_div_login, QStringLiteral("jifen_center_div_sign%1").arg(i + 1), QString::fromLatin1(signs[i]), 22,
                      QRect(x + kColumn, 12, kSign, 32), Qt::AlignCenter, QStringLiteral("#A9B6C3"));
    }
    auto* rule = new QFrame(jifen_center_div_login);
    rule->setObjectName(QStringLiteral("jifen_center_rule"));
    rule->setGeometry(18, kFiguresHeight - 1, kLeftCard.width() - 36, 1);
    rule->setStyleSheet(QStringLiteral("background: #E3ECF5;"));

    jifen_center_div_nologin = new SvgPicture(jifen_center_left, QStringLiteral("jifen_center_div_nologin"), PointsArt::kLoggedOut,
                                              QRect(0, 0, kLeftCard.width(), kLeftCard.height()));
}

void PointsHomePage::buildChart()
{
    jifen_center_midden = makeArea(jifen_center_left, QStringLiteral("jifen_center_midden"),
                                   QRect(0, kChartTop, kLeftCard.width(), kLeftCard.height() - kChartTop));
    QWidget* chart = jifen_center_midden;
    makeLabel(chart, QStringLiteral("jifen_center_midden_title"), QStringLiteral("本周团队排行"), 15, QRect(18, 6, 100, 24),
              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#323232"), true);
    jifen_center_midden_date = makeLabel(chart, QStringLiteral("jifen_center_midden_date"), QString(), 12, QRect(122, 6, 160, 24),
                                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#8A96A3"));
    jifen_center_midden_rank = makeLabel(chart, QStringLiteral("jifen_center_midden_rank"), QString(), 13, QRect(284, 6, 166, 24),
                                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#117AF2"));
    jifen_center_tag1 = new ArtButton(chart, QStringLiteral("jifen_center_tag1"), PointsArt::kAddFriend, QRect(460, 6, 24, 24),
                                      QStringLiteral("添加伙伴"));
    jifen_center_tag2 = new ArtButton(chart, QStringLiteral("jifen_center_tag2"), PointsArt::kRankingDetail, QRect(490, 6, 24, 24),
                                      QStringLiteral("当前团队排行明细"));
    jifen_center_tag3 = new ArtButton(chart, QStringLiteral("jifen_center_tag3"), PointsArt::kRankingRules, QRect(520, 6, 24, 24),
                                      QStringLiteral("排行榜规则"));
    connect(jifen_center_tag1, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_tag1Click);
    connect(jifen_center_tag2, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_tag2Click);
    connect(jifen_center_tag3, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_tag3Click);

    // The grid's top line is the full bar's top, its bottom line the base.
    constexpr int kGridTop = points::kBarBase - points::kBarFullHeight;
    new SvgPicture(chart, QStringLiteral("jifen_center_grid"), PointsArt::kChartGrid,
                   QRect(18, kGridTop, kLeftCard.width() - 36, points::kBarFullHeight + 1));
    for (int i = 0; i < points::kChartColumns; ++i) {
        const int centre = 66 + i * 86;
        jifen_center_img[size_t(i)] = new SvgPicture(chart, QStringLiteral("jifen_center_img%1").arg(i + 1), PointsArt::kBarOther,
                                                      QRect(centre - points::kBarWidth / 2, points::kBarBase, points::kBarWidth, 0));
        jifen_center_value[size_t(i)] = makeLabel(chart, QStringLiteral("jifen_center_value%1").arg(i + 1), QString(), 12,
                                                  QRect(centre - 40, points::kBarBase - points::kValueAboveBar, 80, 22),
                                                  Qt::AlignCenter, QStringLiteral("#6C7A89"));
        jifen_center_name[size_t(i)] = makeLabel(chart, QStringLiteral("jifen_center_name%1").arg(i + 1), QString(), 12,
                                                 QRect(centre - 42, points::kBarBase + 4, 84, 22), Qt::AlignCenter,
                                                 QStringLiteral("#323232"));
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
                                        QRect(16, 10, 100, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#323232"), true);
    jifen_center_buycar = new ArtButton(jifen_center_right, QStringLiteral("jifen_center_buycar"), PointsArt::kMyGiftsOff,
                                        QRect(130, 10, 24, 24), QStringLiteral("我的礼物"));
    jifen_down = new ArtButton(jifen_center_right, QStringLiteral("jifen_down"), gifts::leftArrow(1), QRect(170, 12, 20, 20));
    jifen_up = new ArtButton(jifen_center_right, QStringLiteral("jifen_up"), gifts::rightArrow(1, 0), QRect(198, 12, 20, 20));
    connect(jifen_down, &QAbstractButton::clicked, this, &PointsHomePage::jifen_downClick);
    connect(jifen_up, &QAbstractButton::clicked, this, &PointsHomePage::jifen_upClick);
    connect(jifen_center_buycar, &QAbstractButton::clicked, this, &PointsHomePage::jifen_center_buycarClick);

    SlotPicture** pictures[] = {&jifen_center_pro1, &jifen_center_pro2};
    FillButton** buttons[] = {&jifen_center_buy1, &jifen_center_buy2};
    for (int s = 0; s < 2; ++s) {
        const QString n = QString::number(s + 1);
        QWidget* slot = makeArea(jifen_center_right, QStringLiteral("jifen_center_slot") + n, QRect(0, 44 + s * 156, kRightCard.width(), 156));
        jifen_center_slot[size_t(s)] = slot;
        if (s == 1) {
            auto* rule = new QFrame(slot);
            rule->setObjectName(QStringLiteral("jifen_center_slot_rule"));
            rule->setGeometry(14, 0, kRightCard.width() - 28, 1);
            rule->setStyleSheet(QStringLiteral("background: #E3ECF5;"));
        }
        jifen_center_pro_frame[size_t(s)] = new SvgPicture(slot, QStringLiteral("jifen_center_pro%1_frame").arg(n), PointsArt::kGiftSlot,
                                                           QRect(12, 14, 92, 92));
        *pictures[s] = new SlotPicture(slot, QStringLiteral("jifen_center_pro") + n, QRect(12, 14, 92, 92));
        jifen_center_pro_name[size_t(s)] = makeLabel(slot, QStringLiteral("jifen_center_pro%1_name").arg(n), QString(), 14,
                                                     QRect(112, 14, 112, 40), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("#323232"), true);
        jifen_center_pro_name[size_t(s)]->setWordWrap(true);
        jifen_center_pro_desc[size_t(s)] = makeLabel(slot, QStringLiteral("jifen_center_pro%1_desc").arg(n), QString(), 12,
                                                     QRect(112, 56, 112, 52), Qt::AlignLeft | Qt::AlignTop);
        jifen_center_pro_desc[size_t(s)]->setWordWrap(true);
        *buttons[s] = new FillButton(slot, QStringLiteral("jifen_center_buy") + n, QStringLiteral("立即兑换"), QRect(112, 112, 92, 28), 13);
    }
    for (FillButton* b : {jifen_center_buy1, jifen_center_buy2})
        connect(b, &QAbstractButton::clicked, this, [this, b] { main_.giftDetailPage->jifen_center_buy1Click(b); });
    connect(jifen_center_pro1, &SlotPicture::clicked, this, &PointsHomePage::jifen_center_pro1Click);
    connect(jifen_center_pro2, &SlotPicture::clicked, this, &PointsHomePage::jifen_center_pro2Click);
    connect(jifen_center_pro1, &SlotPicture::entered, this, &PointsHomePage::jifen_center_pro1MouseEnter);
    connect(jifen_center_pro1, &SlotPicture::left, this, &PointsHomePage::jifen_center_pro1MouseLeave);
    connect(jifen_center_pro2, &SlotPicture::entered, this, &PointsHomePage::jifen_center_pro2MouseEnter);
    connect(jifen_center_pro2, &SlotPicture::left, this, &PointsHomePage::jifen_center_pro2MouseLeave);
}

// The header and the right panel for the gift exchange or the related products.
void PointsHomePage::applyHeaderLayout(bool exchange)
{
    const points::HeaderLayout& at = points::headerLayout(exchange);
    jifen_user->move(at.user);
    jifen_tag->move(at.tag);
    jifen_sum_tag->move(at.sumTag);
    jifen_sum->setFont(pixelFont(jifen_sum->font(), int(std::lround(at.sumPx)), true));
    jifen_sum->setAlignment(at.sumCentred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    jifen_sum->setGeometry(QRect(at.sum, QSize(at.sumCentred ? 150 : 230, 48)));
    jifen_crown_tag->move(at.crownTag);
    jifen_logo_btn->move(at.user.x(), at.tag.y() + 28);
    placeCrown();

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
    for (size_t s = 0; s < 2; ++s) {
        jifen_center_pro_name[s]->setText(exchange ? QString() : products[s].name);
        jifen_center_pro_desc[s]->setText(exchange ? QString() : products[s].description);
        setColour(jifen_center_pro_desc[s], exchange ? kDescriptionBlack : kDescriptionGrey);
    }
}

// The crown follows the title it belongs to.
void PointsHomePage::placeCrown()
{
    const int width = jifen_tag->fontMetrics().horizontalAdvance(jifen_tag->text());
    jifen_tag->resize(width + 2, jifen_tag->height());
    jifen_crown->move(jifen_tag->x() + jifen_tag->width() + 4, jifen_tag->y() + (jifen_tag->height() - jifen_crown->height()) / 2);
}

// ---------------------------------------------------------------------------------------------------
// Opening and reading the index

void PointsHomePage::jifen_show()
{
    guarded("TLightSource.jifen_show", [&] {
        jifen_first();
        showAccountParts();
    });
}

void PointsHomePage::showAccountParts()
{
    guarded("TLightSource.jifen_show", [&] {
        const AppState& st = ctx_.state;
        const bool loggedIn = !st.UserId.isEmpty();
        if (loggedIn) {
            jifen_center_buycar->setPicture(PointsArt::kMyGifts);
            jifen_layout->show();
            jifen_loginlayout->hide();
            jifen_coupon->setVisible(st.IsIntegral == QLatin1String("0"));
        } else {
            for (FillButton* b : {jifen_coupon_btn, jifen_center_buy1, jifen_center_buy2})
                b->setSolid(FillButton::kGrey, FillButton::kGrey);
            jifen_center_buycar->setPicture(PointsArt::kMyGiftsOff);
            jifen_layout->hide();
            jifen_loginlayout->show();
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

void PointsHomePage::jifen_first()
{
    guarded("TLightSource.jifen_first", [&] {
        AppState& st = ctx_.state;
        indexLoaded_ = false;
        if (!ctx_.service)
            return;
        st.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("integral/integralIndex")).add(QStringLiteral("user_id"), st.UserId));
        const std::optional<Json> reply = ISJSON(st, ctx_.windows, st.LastReply);
        if (!reply)
            return;
        const Json& data = reply->at("data");

        jf_title->setText(text(data, "jf_title"));
        jf_tag->setText(text(data, "jf_tag"));
        jf_name->setText(text(data, "jf_name"));
        jf_type->setText(text(data, "jf_type"));
        jf_desc->setText(text(data, "jf_desc"));
        jf_price->setText(text(data, "jf_price"));
        placeGiftBagTags();
        const long long count = whole(data, "count");
        jifen_logo_btn->setVisible(flag(data, "is_health") != QLatin1String("2"));
        st.IsIndex = flag(data, "is_index");
        st.IsIntegral = flag(data, "is_integral");

        if (!jifen_coupon_btn->isEnabled())
            jifen_coupon_btn->setSolid(FillButton::kGrey, FillButton::kGrey);
        indexLoaded_ = true;

        const bool exchange = st.IsIntegral == QLatin1String("0");
        applyHeaderLayout(exchange);
        jifen_center_right->show();
        if (!exchange) {
            savepics(*ctx_.service, text(data, "light_pic"), lightPicture);
            savepics(*ctx_.service, text(data, "light_code"), lightCode);
            savepics(*ctx_.service, text(data, "mini_pic"), miniPicture);
            savepics(*ctx_.service, text(data, "mini_code"), miniCode);
            showRelatedProducts();
        } else {
            jifen_center_slot[0]->setVisible(count >= 1);
            jifen_center_slot[1]->setVisible(count >= 2);
            HomeGiftList = data.at("list");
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
        jifen_cuser(text(index, "id"), index.at("rank"), int(std::clamp<long long>(members, 0, INT_MAX)));
    });
}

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
    guarded("TLightSource.jifen_list", [&] {
        giftCount = isitemc;
        // A list that has become shorter shows its last two.
        giftPosition = std::clamp(giftPosition, 1, std::max(1, giftCount - 1));
        const bool loggedIn = !ctx_.state.UserId.isEmpty();
        SlotPicture* const pictures[] = {jifen_center_pro1, jifen_center_pro2};
        FillButton* const buttons[] = {jifen_center_buy1, jifen_center_buy2};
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
            b->setTag(int(std::clamp<long long>(whole(gift, "id"), INT_MIN, INT_MAX)));
            b->setTagText(text(gift, "coupon_id"));
            b->setHint(text(gift, "integral"));
            if (loggedIn && b->tagText() != QLatin1String("0"))
                b->setSolid(kExchangeOrange, kExchangeOrange);
            else
                b->setSolid(FillButton::kGrey, FillButton::kGrey);
        }
        jifen_down->setPicture(gifts::leftArrow(giftPosition));
        jifen_up->setPicture(gifts::rightArrow(giftPosition, giftCount));
    });
}

void PointsHomePage::jifen_downClick()
{
    if (giftPosition > 1)
        --giftPosition;
    jifen_list(giftCount);
}

void PointsHomePage::jifen_upClick()
{
    if (giftPosition + 1 < giftCount)
        ++giftPosition;
    jifen_list(giftCount);
}

// With gifts on the home, a slot's picture opens the gift's detail.
void PointsHomePage::jifen_center_pro1Click()
{
    if (ctx_.state.IsIntegral == QLatin1String("1"))
        return;
    main_.giftDetailPage->SkipGiftDetail = false;
    main_.giftDetailPage->jifen_center_buy1Click(jifen_center_buy1);
}

void PointsHomePage::jifen_center_pro2Click()
{
    if (ctx_.state.IsIntegral == QLatin1String("1"))
        return;
    main_.giftDetailPage->SkipGiftDetail = false;
    main_.giftDetailPage->jifen_center_buy1Click(jifen_center_buy2);
}

void PointsHomePage::jifen_center_buycarClick()
{
    if (!ctx_.state.UserId.isEmpty())
        main_.myGiftsPage->openMyGifts();
}

void PointsHomePage::jifen_coupon_btnClick()
{
    guarded("TLightSource.jifen_coupon_btnClick", [&] {
        AppState& st = ctx_.state;
        if (!jifen_coupon_btn->isEnabled())
            return;
        if (st.UserId.isEmpty() || st.IsIndex == QLatin1String("2")) {
            st.MessageBoxMode = 2;
            showmessages(st, ctx_.windows, st.UserId.isEmpty() ? QStringLiteral("无法领取,请先登录！")
                                                                : QStringLiteral("此功能内测期间暂不开放！"));
            return;
        }
        GiftDetailPage* detail = main_.giftDetailPage;
        detail->DetailReturnPage = 1;
        if (!ctx_.service)
            return;
        st.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("integral/healthGift")).add(QStringLiteral("user_id"), st.UserId));
        const std::optional<Json> reply = ISJSON(st, ctx_.windows, st.LastReply);
        if (pointsreply::code(reply) != QLatin1String("0"))
            return;
        detail->DetailGiftId = QStringLiteral("0");
        detail->DetailType = QStringLiteral("4");
        detail->showGiftBag(reply->at("data"));
    });
}

// The ambassador programme: the ambassador's page, the note that an application waits, or the form.
void PointsHomePage::jifen_logo_btnClick()
{
    guarded("TLightSource.jifen_logo_btnClick", [&] {
        AppState& st = ctx_.state;
        AmbassadorApplyPage* form = main_.ambassadorApplyPage;
        form->useredit_year->hide();
        if (st.AmbassadorStatus == QLatin1String("1")) {
            main_.showPage(kAmbassadorPage);
        } else if (st.AmbassadorStatus == QLatin1String("0")) {
            st.MessageBoxMode = 2;
            showmessages(st, ctx_.windows, QStringLiteral("申请已提交，请耐心等待审核"));
        } else {
            form->openForm();
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// The group ranking

void PointsHomePage::jifen_cuser(const QString& userId, const Json& members, int count)
{
    guarded("TLightSource.jifen_cuser", [&] {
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
            ListUpdate rankingUpdate(*ranking);
            ListUpdate friendsUpdate(*friends);
            const QString n = QString::number(count);
            friendsPanel->jifen_adduser_memo_label->setText(QStringLiteral("我的健眼伙伴：共") + n + QStringLiteral("位"));
            jifen_center_midden_rank->setText(QStringLiteral("你当前排行第1名"));
            rankingPanel->jifen_paihan_list_rank->setText(QStringLiteral("排名：第 ") + n + QStringLiteral(" 名"));

            for (int j = 1; j <= count; ++j) {
                const Json& member = members.at(size_t(j - 1));
                const long long p = whole(member, "integral");
                const QString nickname = text(member, "nickname");
                const QString weekly = QString::number(p);
                const bool own = text(member, "id") == userId;

                if (j <= points::kChartColumns && p >= 0) {
                    const size_t c = size_t(j - 1);
                    const int h = points::barHeight(p);
                    const int y = points::kBarBase - h;
                    jifen_center_name[c]->setText(nickname);
                    jifen_center_value[c]->setText(weekly);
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
                    if (j <= 3)
                        rankRow.setPicture(u"Image01", ItemPicture::svg(PointsArt::kBadge.arg(j)));
                    QImage avatar;
                    const QString headUrl = text(member, "head_url");
                    if (!headUrl.isEmpty() && ctx_.service)
                        savepics(*ctx_.service, headUrl, avatar);
                    rankRow.setPicture(u"Image02", avatar.isNull() ? ItemPicture::svg(PointsArt::kMemberAvatar)
                                                                   : ItemPicture::of(roundAvatar(avatar, QSize(54, 54))));
                    rankRow.setText(u"Text01", QStringLiteral("第 %1 名").arg(j));
                    rankRow.setText(u"Text02", nickname);
                    rankRow.setText(u"Text03", weekly + QStringLiteral("积分"));
                    ranking->applyTemplate(rankRow, RankingPanel::kTemplate);
                }

                if (own) {
                    rankingPanel->jifen_paihan_list_integral->setText(QStringLiteral("本周积分：") + weekly);
                    rankingPanel->jifen_paihan_list_rank->setText(QStringLiteral("排名：第 %1 名").arg(j));
                    jifen_center_midden_rank->setText(QStringLiteral("你当前排行第%1名").arg(j));
                }
            }
        }
        main_.startListRestyle(kFriendsRestyle);
    });
}

void PointsHomePage::showTotal(const QString& total)
{
    jifen_sum->setText(total);
    const QString text = total + QStringLiteral("积分");
    QList<QWidget*> menus;
    if (BallMenuPort* menu = ctx_.windows.ballMenu(true))
        menus << menu->widget();
    if (TrayMenuPort* tray = ctx_.windows.trayMenu(true))
        menus << tray->widget();
    for (QWidget* menu : menus)
        if (auto* points = menu ? menu->findChild<QLabel*>(QStringLiteral("login_jifen_")) : nullptr)
            points->setText(text);
}

void PointsHomePage::restyleListView5() { rankingPanel->ListView5->restyle(); }

void PointsHomePage::restyleListView7() { friendsPanel->ListView7->restyle(); }

// ---------------------------------------------------------------------------------------------------
// What the login shows

void PointsHomePage::showLoginAccount(const QString& nickname, const QString& title)
{
    jifen_user->setText(nickname);
    jifen_tag->setText(title);
    jifen_crown->setPixmap(titles::crown(title, kCrownSize, devicePixelRatioF()));
    placeCrown();
}

void PointsHomePage::showLoginPoints(const LoginPoints& points)
{
    jifen_center_div_temp1label->setText(points.todaySum);
    jifen_center_div_temp2label->setText(points.baseIntegral);
    jifen_center_div_temp3label->setText(points.icount);
    jifen_center_div_temp4label->setText(points.extraIntegral);
    jifen_sum->setText(points.integral);
    showRankText(points.num);
    jifen_center_midden_date->setText(points.start + u'-' + points.end);
    HomeGiftList = points.list;
    giftPosition = 1;
    jifen_cuser(replyText(points.id), points.rank, points.rankCount);
    jifen_coupon_btn->setEnabled(points.giftBagEnabled);
    jifen_coupon_btn->setTag(points.giftBagEnabled ? 1 : 0);
    if (points.giftBagEnabled)
        jifen_coupon_btn->setGradient();
    else
        jifen_coupon_btn->setSolid(FillButton::kGrey, FillButton::kGrey);
}

void PointsHomePage::forgetUser()
{
    guarded("TLightSource.forgetUser", [&] {
        showLoginAccount(QString(), QStringLiteral("双眼迷蒙"));
        for (QLabel* figure : {jifen_center_div_temp1label, jifen_center_div_temp2label, jifen_center_div_temp3label,
                               jifen_center_div_temp4label, jifen_sum})
            figure->setText(QStringLiteral("0"));
        jifen_center_midden_date->clear();
        rankingPanel->jifen_paihan_list_integral->setText(QStringLiteral("本周积分：0"));
        jifen_cuser(QString(), Json(), 0);
        jifen_center_midden_rank->clear();
        // The exchange's gifts carry the user's own exchange rights; the related products are the
        // maker's and stay.
        HomeGiftList = Json::array();
        giftCount = 0;
        giftPosition = 1;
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
            b->setTag(0);
            b->setTagText(QStringLiteral("0"));
            b->setHint(QString());
        }
        showAccountParts();
    });
    main_.ambassadorPage->forgetUser();
    main_.couponsPage->forgetUser();
    main_.myGiftsPage->forgetUser();
    main_.giftDetailPage->forgetUser();
    main_.pointsGuidePage->forgetUser();
}

void PointsHomePage::showAmbassadorStatus(const QString& status)
{
    const bool ambassador = status == QLatin1String("1");
    jifen_logo_btn->setText(ambassador ? QStringLiteral("眼健康传播大使") : QStringLiteral("成为眼健康传播大使"));
    jifen_logo_btn->resize(ambassador ? 100 : 127, jifen_logo_btn->height());
}

// ---------------------------------------------------------------------------------------------------
// Handlers

void PointsHomePage::jifen_crown_tagClick() { main_.pointsGuidePage->openRecords(); }

void PointsHomePage::jifen_center_tag1Click() { friendsPanel->openPanel(); }

void PointsHomePage::jifen_center_tag2Click()
{
    guarded("TLightSource.jifen_center_tag2Click", [&] {
        rankingPanel->open();
        main_.show_bg();
        main_.startListRestyle(kRankingRestyle);
    });
}

void PointsHomePage::jifen_center_tag3Click()
{
    guarded("TLightSource.jifen_center_tag3Click", [&] {
        rulesPanel->open();
        main_.show_bg();
    });
}

void PointsHomePage::openRankingRules() { jifen_center_tag3Click(); }

// Over the friends panel the rules close alone; anywhere else they take the dimming with them.
void PointsHomePage::jifen_paihanban_closeClick()
{
    guarded("TLightSource.jifen_paihanban_closeClick", [&] {
        if (!friendsPanel->isHidden())
            rulesPanel->hide();
        else
            main_.close_bg();
    });
}

void PointsHomePage::quitRank() { friendsPanel->jifen_adduser_(); }

void PointsHomePage::jifen_logo_loginClick() { main_.source_left1Click(kAccountPageTag); }

void PointsHomePage::jifen_center_pro1MouseEnter()
{
    if (ctx_.state.IsIntegral == QLatin1String("1") && !lightCode.isNull())
        jifen_center_pro1->showImage(lightCode);
}

void PointsHomePage::jifen_center_pro1MouseLeave()
{
    if (ctx_.state.IsIntegral == QLatin1String("1") && !lightPicture.isNull())
        jifen_center_pro1->showImage(lightPicture);
}

void PointsHomePage::jifen_center_pro2MouseEnter()
{
    if (ctx_.state.IsIntegral == QLatin1String("1") && !miniCode.isNull())
        jifen_center_pro2->showImage(miniCode);
}

void PointsHomePage::jifen_center_pro2MouseLeave()
{
    if (ctx_.state.IsIntegral == QLatin1String("1") && !miniPicture.isNull())
        jifen_center_pro2->showImage(miniPicture);
}
