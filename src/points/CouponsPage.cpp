/*
 * Lists a user's coupons three at a time, makes new ones and saves a coupon's picture. Choosing a
 * state loads the list into CouponList, and jifen_coupon_img then draws the three cards from
 * offset_ on; the arrows only move offset_ and redraw, without a new request. Making coupons ends
 * in the same loading step, so the new ones appear under the state already chosen. Each save
 * button carries its coupon's picture address as a property, set at drawing and read at the click.
 * CouponList, offset_ and total_ belong together and are changed together.
 */
#include "points/CouponsPage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "points/GiftRules.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "reports/TReport.h"
#include "service/Pictures.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

using Json = nlohmann::ordered_json;
using pointsreply::text;

const QSize kCardSize(189, 210);
constexpr int kCardGap = 40;
constexpr int kCardsTop = 150;
const char* const kUrlProperty = "TagText";
// The limits in this text repeat the spin box's setRange(1, 10) and have to be changed along with
// it.
const QString kCountRefused = QStringLiteral("请输入1-10之间的生成数量！");

// The spin box in the look of the page's choices, its two steps stacked at the right.
const QString kSpinStyle = QStringLiteral(
    "QSpinBox { color: %1; background: %2; border: 1px solid %3; border-radius: 5px; padding: 0 22px 0 8px; }"
    "QSpinBox:focus { border-color: %4; }"
    "QSpinBox::up-button, QSpinBox::down-button { subcontrol-origin: border; width: 20px; border: none; background: transparent; }"
    "QSpinBox::up-button { subcontrol-position: top right; }"
    "QSpinBox::down-button { subcontrol-position: bottom right; }"
    "QSpinBox::up-button:hover, QSpinBox::down-button:hover { background: %5; }"
    "QSpinBox::up-arrow { image: url(:/points/spinUp.svg); width: 10px; height: 6px; }"
    "QSpinBox::down-arrow { image: url(:/account/dropArrow.svg); width: 10px; height: 6px; }")
        .arg(palette::text, palette::white, palette::fieldBorder, palette::accent, palette::hover);

}  // namespace

CouponsPage::CouponsPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("CouponsPage"), QString())
{
    jifen_coupon_back = new ArtButton(this, QStringLiteral("jifen_coupon_back"), PointsArt::kBack, QRect(34, 24, 22, 22),
                                      QStringLiteral("眼健康大使"));
    connect(jifen_coupon_back, &QAbstractButton::clicked, this, [this] { host_.showPage(PageIndex::Ambassador); });
    makeLabel(this, QStringLiteral("jifen_coupon_title"), QStringLiteral("我的优惠券"), 18, QRect(62, 20, 200, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);

    QFrame* bar = makeCard(this, QStringLiteral("jifen_coupon_bar"), QRect(40, 64, 775, 60), QColor::fromString(palette::card),
                           QColor::fromString(palette::line), 12);
    makeLabel(bar, QStringLiteral("jifen_coupon_combox_caption"), QStringLiteral("状态："), 14, QRect(20, 14, 50, 32));
    jifen_coupon_combox = new QComboBox(bar);
    jifen_coupon_combox->setObjectName(QStringLiteral("jifen_coupon_combox"));
    jifen_coupon_combox->setGeometry(68, 14, 120, 32);
    jifen_coupon_combox->setFont(pixelFont(jifen_coupon_combox->font(), 14));
    jifen_coupon_combox->setStyleSheet(choiceStyle());
    jifen_coupon_combox->addItems({QStringLiteral("全部"), QStringLiteral("未使用"), QStringLiteral("已使用"), QStringLiteral("已过期")});
    // Nothing chosen until the page is first opened, which then loads the list.
    jifen_coupon_combox->setCurrentIndex(-1);
    // Connected only after the box is filled and reset. Adding items to an empty box selects the
    // first one, which would otherwise send a request while the page is still being built.
    connect(jifen_coupon_combox, &QComboBox::currentIndexChanged, this, &CouponsPage::jifen_coupon_comboxChange);

    makeLabel(bar, QStringLiteral("jifen_SpinBox_caption"), QStringLiteral("生成数量："), 14, QRect(470, 14, 80, 32));
    jifen_SpinBox = new QSpinBox(bar);
    jifen_SpinBox->setObjectName(QStringLiteral("jifen_SpinBox"));
    jifen_SpinBox->setGeometry(548, 14, 80, 32);
    // jifen_coupon_btn_sendClick checks the typed number against this range, so the limits are
    // kept here alone.
    jifen_SpinBox->setRange(1, 10);
    jifen_SpinBox->setValue(1);
    jifen_SpinBox->setFont(pixelFont(jifen_SpinBox->font(), 14));
    jifen_SpinBox->setStyleSheet(kSpinStyle);
    jifen_coupon_btn_send = new RectButton(bar, QStringLiteral("jifen_coupon_btn_send"), QStringLiteral("生成"), QRect(644, 13, 110, 34),
                                           RectButton::Look::Filled, 15);
    // A click leaves the focus in the spin box: taking it would have the box put back its previous
    // number in place of the one typed, just before that number is sent.
    jifen_coupon_btn_send->setFocusPolicy(Qt::NoFocus);
    connect(jifen_coupon_btn_send, &QAbstractButton::clicked, this, &CouponsPage::jifen_coupon_btn_sendClick);

    // Centres the row of cards: three of 189 and two gaps of 40 make 647, and half of the
    // remaining width goes to each side. Card k starts at left + k * 229.
    const int left = (kWidth - 3 * kCardSize.width() - 2 * kCardGap) / 2;
    coupon_tag1 = new ArtButton(this, QStringLiteral("coupon_tag1"), coupons::leftArrow(0), QRect(left - 40, kCardsTop + 96, 9, 17));
    // Mirrors the left arrow: that one starts 40 before the first card and is 9 wide, which leaves
    // 31 between them, the same 31 used here after the last card.
    coupon_tag2 = new ArtButton(this, QStringLiteral("coupon_tag2"), coupons::rightArrow(0, 0),
                                QRect(left + 3 * kCardSize.width() + 2 * kCardGap + 31, kCardsTop + 96, 9, 17));
    connect(coupon_tag1, &QAbstractButton::clicked, this, &CouponsPage::coupon_tag1Click);
    connect(coupon_tag2, &QAbstractButton::clicked, this, &CouponsPage::coupon_tag2Click);

    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        const QRect at(QPoint(left + k * (kCardSize.width() + kCardGap), kCardsTop), kCardSize);
        SvgPicture* card = new SvgPicture(this, QStringLiteral("jifen_coupon_img") + n, PointsArt::kCouponUnused, at);
        // The labels and the save button are children of the card, so hiding or showing the card
        // takes them along.
        jifen_coupon_img_[size_t(k)] = card;
        jifen_coupon_img_value[size_t(k)] = makeLabel(card, QStringLiteral("jifen_coupon_img%1_value").arg(n), QString(), 34,
                                                      QRect(8, 22, 173, 50), Qt::AlignCenter, QStringLiteral("#FCFF00"), true);
        jifen_ds_name[size_t(k)] = makeLabel(card, QStringLiteral("jifen_ds_name") + n, QString(), 14, QRect(8, 76, 173, 24),
                                             Qt::AlignCenter, QStringLiteral("#FCFF00"));
        jifen_coupon_no[size_t(k)] = makeLabel(card, QStringLiteral("jifen_coupon_no") + n, QString(), 12, QRect(12, 128, 165, 18),
                                               Qt::AlignCenter, palette::white);
        jifen_coupon_img_dvalue[size_t(k)] = makeLabel(card, QStringLiteral("jifen_coupon_img%1_dvalue").arg(n), QString(), 11,
                                                       QRect(6, 146, 177, 18), Qt::AlignCenter, palette::white);
        auto* save = new QPushButton(QStringLiteral("保存图片"), card);
        save->setObjectName(QStringLiteral("jifen_ds_btn") + n);
        save->setGeometry(52, 172, 85, 26);
        save->setFont(pixelFont(save->font(), 12));
        save->setCursor(Qt::PointingHandCursor);
        save->setStyleSheet(QStringLiteral(
            "QPushButton { color: #F0413A; background: %1; border: none; border-radius: 13px; }"
            "QPushButton:hover { background: #FFF1E6; }"
            "QPushButton:disabled { color: #A4AAB2; background: #E4E8EC; }").arg(palette::white));
        // The three buttons share one handler, which learns from the button passed to it whose
        // picture is wanted.
        connect(save, &QPushButton::clicked, this, [this, save] { jifen_ds_btn1Click(save); });
        jifen_ds_btn[size_t(k)] = save;
        card->hide();
    }
    jifen_coupon_note = makeLabel(this, QStringLiteral("jifen_coupon_note"), QStringLiteral("未使用的优惠券可保存图片，分享给好友使用"), 13,
                                  QRect(40, 384, 775, 24), Qt::AlignCenter, palette::muted);
}

void CouponsPage::openCoupons()
{
    host_.showPage(PageIndex::Coupons);
    // After the first build or forgetUser the box is at -1, so this is a change and loads the
    // list. With 全部 already chosen nothing changes, no signal comes and the cards stay as they
    // were; from another state it returns to 全部 and loads again.
    jifen_coupon_combox->setCurrentIndex(0);
}

void CouponsPage::jifen_coupon_comboxChange()
{
    guarded("CouponsPage.jifen_coupon_comboxChange", [&] {
        AppState& st = ctx_.state;
        if (!ctx_.service)
            return;
        // The index itself is sent as the status, 0 for 全部 up to 3 for 已过期, so the order of the
        // items in the box is part of the request and must not be changed alone.
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/getCouponList"))
                                                               .add(QStringLiteral("user_id"), st.UserId)
                                                               .add(QStringLiteral("status"), jifen_coupon_combox->currentIndex()));
        if (!reply)
            return;
        const Json& data = reply->at("data");
        // A new list starts at its first coupon; an old offset could lie beyond the end of a
        // shorter one.
        offset_ = 0;
        CouponList = data.at("info");
        // Paged three at a time, the coupons keep the list limit too: the first ones, as sent.
        const KeptEntries kept = keptEntries(pointsreply::whole(data, "count"), CouponList, ReplyOrder::NewestFirst);
        if (CouponList.is_array() && CouponList.size() > size_t(kept.end))
            CouponList.erase(CouponList.begin() + kept.end, CouponList.end());
        // Paging goes by this number and not by the size of the list, so it has to be set before
        // the cards are drawn.
        total_ = kept.end;
        jifen_coupon_img();
    });
}

void CouponsPage::jifen_coupon_img()
{
    guarded("CouponsPage.jifen_coupon_img", [&] {
        // All three cards are cleared away first, because the loop below only touches those that
        // have a coupon. With two coupons the third card would otherwise keep showing an earlier
        // one.
        for (int k = 0; k < 3; ++k) {
            jifen_coupon_img_[size_t(k)]->hide();
            jifen_ds_btn[size_t(k)]->setEnabled(false);
        }
        // The arrows first: a list shorter than its count stops the cards, not the paging.
        coupon_tag1->setPicture(coupons::leftArrow(offset_));
        coupon_tag2->setPicture(coupons::rightArrow(offset_, total_));
        // k counts cards from 1 and offset_ coupons from 0: with offset_ 2 and total_ 5 the cards
        // show entries 2, 3 and 4. With total_ 0 the loop does not run at all.
        for (int k = 1; k <= 3 && offset_ + k <= total_; ++k) {
            const Json& coupon = CouponList.at(size_t(offset_ + k - 1));
            const size_t i = size_t(k - 1);
            // The coupon's status settles the whole look at once: the card's picture, both text
            // colours and whether it can be saved.
            const coupons::CardLook look = coupons::cardLook(pointsreply::flag(coupon, "status"));
            jifen_coupon_img_[i]->setFile(look.picture);
            jifen_coupon_img_[i]->show();
            setTextColour(jifen_coupon_no[i], look.numberColour);
            setTextColour(jifen_coupon_img_dvalue[i], look.numberColour);
            setTextColour(jifen_coupon_img_value[i], look.valueColour);
            setTextColour(jifen_ds_name[i], look.valueColour);
            jifen_ds_btn[i]->setEnabled(look.savable);
            jifen_coupon_no[i]->setText(text(coupon, "no"));
            jifen_ds_name[i]->setText(text(coupon, "name"));
            jifen_coupon_img_value[i]->setText(text(coupon, "price"));
            jifen_coupon_img_dvalue[i]->setText(text(coupon, "create_time") + u'-' + text(coupon, "expire_time"));
            // Stored anew at each drawing, because after a step of the arrows the same button
            // belongs to another coupon.
            jifen_ds_btn[i]->setProperty(kUrlProperty, text(coupon, "detail_url"));
        }
    });
}

void CouponsPage::coupon_tag1Click()
{
    // Moves by one coupon, not by a page of three, and stops at the first.
    if (offset_ > 0)
        --offset_;
    jifen_coupon_img();
}

void CouponsPage::coupon_tag2Click()
{
    // Stops when the last coupon stands on the third card: with 5 coupons offset_ goes no further
    // than 2. With three or fewer the limit is 0 or below, and the row does not move.
    if (offset_ < total_ - 3)
        ++offset_;
    jifen_coupon_img();
}

void CouponsPage::jifen_coupon_btn_sendClick()
{
    guarded("CouponsPage.jifen_coupon_btn_sendClick", [&] {
        AppState& st = ctx_.state;
        // The number shown is the number asked for; one the box does not take ("0", "12", nothing) is
        // refused where the user sees it, and the box shows its last good number again.
        const std::optional<qint64> shown = replyvalue::number(jifen_SpinBox->cleanText());
        if (!shown || *shown < jifen_SpinBox->minimum() || *shown > jifen_SpinBox->maximum()) {
            jifen_SpinBox->interpretText();
            st.MessageBoxMode = BoxMode::Plain;
            showmessages(st, ctx_.windows, kCountRefused);
            return;
        }
        if (!ctx_.service)
            return;
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/coupon"))
                                                               .add(QStringLiteral("user_id"), st.UserId)
                                                               .add(QStringLiteral("number"), QString::number(*shown)));
        if (!reply)
            return;
        const bool made = pointsreply::code(reply) == QLatin1String("0");
        st.MessageBoxMode = BoxMode::Undim;
        showmessages(st, ctx_.windows, made ? QStringLiteral("优惠券生成成功！") : QStringLiteral("优惠券生成失败！"));
        // Called directly, since the chosen state has not changed and setting it again would give
        // no signal. The list comes back at its first coupon, under the state the user had chosen.
        if (made)
            jifen_coupon_comboxChange();
    });
}

void CouponsPage::jifen_ds_btn1Click(QPushButton* button)
{
    guarded("CouponsPage.jifen_ds_btn1Click", [&] {
        host_.setGiftDownloadRecord(QStringLiteral("0"), QStringLiteral("2"));
        // Only this coupon's own picture is offered for saving, never one shown before it.
        QImage picture;
        // The address comes from the button's property, written when the card was drawn. A failed
        // download ends here, before the report window is touched.
        if (!ctx_.service || !savepics(*ctx_.service, button->property(kUrlProperty).toString(), picture))
            return;
        TReport& window = host_.reportWindow();
        // Picture and name must be in the window before the commit, which works on them; the
        // coupon is saved without being shown first.
        window.setPicture(picture);
        window.setFileName(QStringLiteral("优惠券"));
        window.useredit_commitClick();
    });
}

void CouponsPage::forgetUser()
{
    // The list and both counters are emptied before the redraw, which then finds nothing to show
    // and leaves all cards hidden and their buttons disabled.
    CouponList = Json::array();
    offset_ = 0;
    total_ = 0;
    jifen_coupon_img();
    // The redraw does not reach the addresses, as it writes them only for cards it shows, so they
    // are removed separately.
    for (QPushButton* save : jifen_ds_btn)
        save->setProperty(kUrlProperty, QString());
    // Nothing chosen: the next opening loads the next user's coupons.
    const QSignalBlocker quiet(jifen_coupon_combox);
    // The signal is held back because the change to -1 would otherwise run
    // jifen_coupon_comboxChange and send a request with status -1.
    jifen_coupon_combox->setCurrentIndex(-1);
}
