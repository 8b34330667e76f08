/*
 * Fills and runs the gift detail page, which serves three kinds of content: a gift to exchange,
 * the gift bag and one of the user's own gifts. Each opener copies its reply fields into a
 * Content, shows the page and passes the Content to fill(), which sets the texts, picks the
 * exchange or the download button and fetches two pictures. An exchange runs in two steps: the
 * click stores gift, coupon and cost in PendingExchange and asks, then exchangeGift sends what was
 * stored. A download saves the hidden picture and reports it under DetailGiftId and DetailType, so
 * those must belong to the gift whose picture is held.
 */
#include "points/GiftDetailPage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "mainwindow/PageHost.h"
#include "platform/Shell.h"
#include "points/GiftRules.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "reports/TPic.h"
#include "reports/TReport.h"
#include "service/Pictures.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/FillButton.h"
#include "widgets/MarkupText.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PictureSave.h"
#include "widgets/SlotPicture.h"
#include "widgets/SvgPicture.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>

namespace {

using Json = nlohmann::ordered_json;
using pointsreply::text;

const QColor kOrange(239, 147, 0);
const QRect kCard(40, 64, 775, 440);
constexpr int kColumn = 300;    // the texts beside the picture, in the card
// Serves both as the link button's width and as the basis for shortening its caption in fill(), so
// the two stay in step.
constexpr int kLinkWidth = 600;

// The run of spaces survives on the page because fill() wraps the text in a pre-wrap block.
QString sevenSpaces() { return QString(7, u' '); }

}  // namespace

GiftDetailPage::GiftDetailPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("GiftDetailPage"), QString())
{
    jifen_div_back = new ArtButton(this, QStringLiteral("jifen_div_back"), PointsArt::kBack, QRect(34, 24, 22, 22),
                                   QStringLiteral("返回"));
    connect(jifen_div_back, &QAbstractButton::clicked, this, &GiftDetailPage::jifen_div_backClick);
    makeLabel(this, QStringLiteral("jifen_div_heading"), QStringLiteral("礼物详情"), 18, QRect(62, 20, 200, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);

    QFrame* card = makeCard(this, QStringLiteral("jifen_div_card"), kCard, QColor::fromString(palette::white),
                            QColor::fromString(palette::line), 12);

    // The frame is 250 wide from 24 and the picture 240 wide from 29, which leaves an even border
    // of 5 pixels on each side.
    new SvgPicture(card, QStringLiteral("jifen_div_pic_frame"), PointsArt::kGiftSlot, QRect(24, 24, 250, 250));
    jifen_div_pic_url = new SlotPicture(card, QStringLiteral("jifen_div_pic_url"), QRect(29, 29, 240, 240));
    jifen_div_pic_url->setCursor(Qt::PointingHandCursor);
    jifen_div_pic_url->setToolTip(QStringLiteral("查看大图"));
    connect(jifen_div_pic_url, &SlotPicture::clicked, this, &GiftDetailPage::jifen_div_pic_urlClick);
    // Never meant to be seen: this slot only holds the image that jifen_down_btnClick saves, which
    // can differ from the one on display. Its 1 by 1 size therefore doesn't matter.
    jifen_div_detail_url = new SlotPicture(card, QStringLiteral("jifen_div_detail_url"), QRect(0, 0, 1, 1));
    jifen_div_detail_url->hide();

    jifen_div_name = makeLabel(card, QStringLiteral("jifen_div_name"), QString(), 22, QRect(kColumn, 22, 450, 34),
                               Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    jifen_div_price_icon = new SvgPicture(card, QStringLiteral("jifen_div_price_icon"), PointsArt::kDetailPrice, QRect(kColumn, 76, 15, 15));
    jifen_div_price = makeLabel(card, QStringLiteral("jifen_div_price"), QString(), 18, QRect(kColumn + 22, 68, 200, 30),
                                Qt::AlignLeft | Qt::AlignVCenter, palette::orange, true);
    jifen_div_oleprice = makeLabel(card, QStringLiteral("jifen_div_oleprice"), QString(), 13, QRect(kColumn + 230, 70, 200, 28),
                                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#A4AAB2"));
    jifen_div_rule_icon = new SvgPicture(card, QStringLiteral("jifen_div_rule_icon"), PointsArt::kDetailExchange, QRect(kColumn, 112, 15, 15));
    jifen_div_rule = makeLabel(card, QStringLiteral("jifen_div_rule"), QString(), 14, QRect(kColumn + 22, 105, 420, 28),
                               Qt::AlignLeft | Qt::AlignVCenter, palette::textSoft);
    jifen_div_date_icon = new SvgPicture(card, QStringLiteral("jifen_div_date_icon"), PointsArt::kDetailDate, QRect(kColumn, 146, 15, 15));
    jifen_div_date = makeLabel(card, QStringLiteral("jifen_div_date"), QString(), 14, QRect(kColumn + 22, 139, 420, 28),
                               Qt::AlignLeft | Qt::AlignVCenter, palette::textSoft);

    // The two buttons share one place; the one shown covers the other.
    jifen_get_btn = new FillButton(card, QStringLiteral("jifen_get_btn"), QStringLiteral("兑 换"), QRect(kColumn, 182, 130, 38), 15);
    jifen_get_btn->setSolid(kOrange, kOrange);
    jifen_down_btn = new FillButton(card, QStringLiteral("jifen_down_btn"), QStringLiteral("下 载"), QRect(kColumn, 182, 130, 38), 15);
    jifen_down_btn->setTag(0);
    jifen_down_btn->hide();
    // The handler takes the clicked button as an argument because it reads the gift from that
    // button and also compares it with jifen_get_btn to tell an exchange from a request for the
    // details.
    connect(jifen_get_btn, &QAbstractButton::clicked, this, [this] { jifen_center_buy1Click(jifen_get_btn); });
    connect(jifen_down_btn, &QAbstractButton::clicked, this, &GiftDetailPage::jifen_down_btnClick);

    makeRule(card, QStringLiteral("jifen_div_rule_line"), QRect(kColumn, 238, 450, 1), QColor::fromString(palette::line));

    jifen_div_text_scroll = new QScrollArea(card);
    jifen_div_text_scroll->setObjectName(QStringLiteral("jifen_div_text_scroll"));
    // Starting 4 pixels left of the column makes up for the label's 4 pixel padding, so the text
    // itself begins at 300 like the labels above it.
    jifen_div_text_scroll->setGeometry(kColumn - 4, 246, 460, 140);
    jifen_div_text_scroll->setFrameShape(QFrame::NoFrame);
    jifen_div_text_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label follows the viewport's width, so long text wraps and grows downwards, which fits
    // the horizontal bar being switched off.
    jifen_div_text_scroll->setWidgetResizable(true);
    jifen_div_text_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    jifen_div_text_scroll->viewport()->setAutoFillBackground(false);
    jifen_div_text_scroll->verticalScrollBar()->setStyleSheet(thinScrollBarStyle());
    // Created without a parent on purpose: setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    jifen_div_text = new QLabel;
    jifen_div_text->setObjectName(QStringLiteral("jifen_div_text"));
    jifen_div_text->setTextFormat(Qt::RichText);
    jifen_div_text->setWordWrap(true);
    jifen_div_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    jifen_div_text->setFont(pixelFont(jifen_div_text->font(), 13));
    jifen_div_text->setStyleSheet(QStringLiteral("color: %1; background: transparent; padding: 2px 4px;").arg(palette::text));
    jifen_div_text_scroll->setWidget(jifen_div_text);

    makeLabel(card, QStringLiteral("jifen_div_link_caption"), QStringLiteral("产品详情介绍："), 13, QRect(24, 398, 100, 24),
              Qt::AlignLeft | Qt::AlignVCenter, palette::caption);
    fgLinkedLabel1 = new QPushButton(card);
    fgLinkedLabel1->setObjectName(QStringLiteral("fgLinkedLabel1"));
    fgLinkedLabel1->setGeometry(124, 398, kLinkWidth, 24);
    fgLinkedLabel1->setFont(pixelFont(fgLinkedLabel1->font(), 13));
    fgLinkedLabel1->setCursor(Qt::PointingHandCursor);
    fgLinkedLabel1->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; background: transparent; border: none; text-align: left; text-decoration: underline; }"
        "QPushButton:hover { color: #0AAAD8; }").arg(palette::activeText));
    connect(fgLinkedLabel1, &QPushButton::clicked, this, &GiftDetailPage::fgLinkedLabel1Click);

    // The way of asking for a path is held in a member and handed to picturesave::save, so it can
    // be replaced without changing the download code.
    chooseSavePath = &picturesave::askWithDialog;
}

void GiftDetailPage::setDownloadTag(int tag) { jifen_down_btn->setTag(tag); }

// Sets the gift and type that the next download is reported under. showGiftBag does not set them
// itself, unlike openGift, showMyGift and downloadMyGift.
void GiftDetailPage::setDownloadRecord(const QString& giftId, const QString& type)
{
    DetailGiftId = giftId;
    DetailType = type;
}

// ---------------------------------------------------------------------------------------------------
// Exchange

void GiftDetailPage::jifen_center_buy1Click(FillButton* button)
{
    guarded("GiftDetailPage.jifen_center_buy1Click", [&] {
        AppState& st = ctx_.state;
        // The checks run from general to particular: an empty user id stops here, then the IsIndex
        // value "2", and only then is the button looked at. Neither refusal changes
        // PendingExchange.
        if (st.UserId.isEmpty()) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("无法兑换,请先登录！"));
            return;
        }
        if (st.IsIndex == QLatin1String("2")) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("此功能内测期间暂不开放！"));
            return;
        }
        // The page's own button goes straight to the question. Another button does so only while
        // SkipGiftDetail is set, which openGift does after a good reply; before that its click
        // leads to openGift below.
        if (button == jifen_get_btn || SkipGiftDetail) {
            // The button carries the whole offer: the gift id in its tag, the coupon id in its tag
            // text and the cost in its hint. On jifen_get_btn these come from fill().
            PendingExchange.giftId = button->tag();
            PendingExchange.couponId = button->tagText();
            // A coupon id of "0" marks a gift that can't be exchanged, so the click ends in a
            // message and the cost is left as it was. With a cost of "200" and another coupon id,
            // the question names 200 points.
            if (PendingExchange.couponId != QLatin1String("0")) {
                PendingExchange.cost = button->hint();
                st.MessageBoxMode = BoxMode::GiftExchange;
                showmessages(st, ctx_.windows, QStringLiteral("本次兑换将消耗") + PendingExchange.cost + QStringLiteral("积分，是否确定兑换？"));
            } else {
                st.MessageBoxMode = BoxMode::Undim;
                showmessages(st, ctx_.windows, QStringLiteral("积分不足,无法兑换！"));
            }
            return;
        }
        openGift(button->tag());
    });
}

void GiftDetailPage::openGift(int giftId)
{
    AppState& st = ctx_.state;
    if (!ctx_.service)
        return;
    const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/getGiftDetail"))
                                                           .add(QStringLiteral("user_id"), st.UserId)
                                                           .add(QStringLiteral("id"), giftId));
    // The reply is dereferenced only after this test, so pointsreply::code must give something
    // other than "0" for a missing reply.
    if (pointsreply::code(reply) != QLatin1String("0")) {
        st.MessageBoxMode = BoxMode::Undim;
        showmessages(st, ctx_.windows, QStringLiteral("无法兑换！"));
        return;
    }
    const Json& data = reply->at("data");
    // The page state changes only after a good answer; a refused request leaves the flag, the
    // return page and the download record as they were.
    SkipGiftDetail = true;
    DetailReturnPage = PageIndex::PointsHome;
    DetailGiftId = QString::number(giftId);
    DetailType = QStringLiteral("5");
    PendingExchange.couponId = text(data, "coupon_id");
    Content c;
    c.name = text(data, "name");
    c.price = text(data, "price");
    c.formerPrice = text(data, "f_price");
    c.condition = QStringLiteral("领取条件：") + text(data, "integral") + QStringLiteral("积分兑换");
    c.expire = text(data, "expire");
    c.exchange = true;
    c.description = text(data, "remark");
    c.rule = text(data, "rule");
    c.link = text(data, "produce_url");
    c.savedPicture = text(data, "detail_url");
    c.shownPicture = text(data, "pic_demo");
    c.giftId = giftId;
    c.couponId = PendingExchange.couponId;
    // The same reply field is used twice, in the condition text for the reader and here as the
    // bare number that travels through the button's hint to the giftChange request.
    c.cost = text(data, "integral");
    host_.showPage(PageIndex::GiftDetail);
    fill(c);
}

// Sends the exchange that the last confirmed question described. It takes gift, cost and coupon
// from PendingExchange alone, so jifen_center_buy1Click has to have filled it first.
void GiftDetailPage::exchangeGift()
{
    guarded("GiftDetailPage.jifen_exchange", [&] {
        AppState& st = ctx_.state;
        if (!ctx_.service)
            return;
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/giftChange"))
                                                               .add(QStringLiteral("user_id"), st.UserId)
                                                               .add(QStringLiteral("gift_id"), PendingExchange.giftId)
                                                               .add(QStringLiteral("integral"), PendingExchange.cost)
                                                               .add(QStringLiteral("coupon_id"), PendingExchange.couponId));
        const QString code = pointsreply::code(reply);
        if (code == QLatin1String("0")) {
            // On success the data field is the user's new total, which the host shows before the
            // congratulation appears.
            host_.showPointsTotal(text(*reply, "data"));
            st.MessageBoxMode = BoxMode::GiftExchanged;
            showmessages(st, ctx_.windows, QStringLiteral("恭喜您，已兑换成功！"));
        } else if (code == QLatin1String("1030")) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("积分不足，无法兑换!"));
        } else {
            // Other codes show no box, so there is nothing whose closing could end the exchange;
            // the background is closed directly.
            host_.close_bg();
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// The gift bag and the user's own gifts

void GiftDetailPage::showGiftBag(const Json& data)
{
    Content c;
    c.name = text(data, "name");
    c.price = text(data, "price");
    c.formerPrice = text(data, "f_price");
    c.condition = QStringLiteral("下载次数：不限");
    // Gift bags have no expiry on display: this makes fill() hide both the date text and its icon.
    c.dated = false;
    c.description = text(data, "remark");
    c.secondLine = sevenSpaces();
    c.rule = text(data, "rule");
    c.link = text(data, "produce_url");
    // The picture to save comes from pic_url here, while exchange gifts and the user's own gifts
    // take it from detail_url.
    c.savedPicture = text(data, "pic_url");
    c.shownPicture = text(data, "pic_demo");
    host_.showPage(PageIndex::GiftDetail);
    fill(c);
}

void GiftDetailPage::showMyGift(const Json& gift)
{
    Content c;
    c.name = text(gift, "name");
    c.price = text(gift, "price");
    c.formerPrice = text(gift, "f_price");
    c.condition = QStringLiteral("领取条件：") + text(gift, "integral") + QStringLiteral("积分兑换");
    c.expire = text(gift, "expire");
    // The user's own gifts carry their description in c_desc, not in remark as in the other two
    // replies.
    c.description = text(gift, "c_desc");
    c.secondLine = sevenSpaces();
    c.rule = text(gift, "rule");
    c.link = text(gift, "produce_url");
    c.savedPicture = text(gift, "detail_url");
    c.shownPicture = text(gift, "pic_demo");
    // Recorded before the page is filled, so a download from it is reported under this gift's id.
    DetailGiftId = text(gift, "id");
    DetailType = QStringLiteral("5");
    host_.showPage(PageIndex::GiftDetail);
    fill(c);
}

// Downloads without opening the page. The name label and the hidden picture still have to be set
// first, because jifen_down_btnClick takes the file name and the image from them.
void GiftDetailPage::downloadMyGift(const Json& gift)
{
    const QString name = text(gift, "name");
    const QString address = text(gift, "detail_url");
    DetailGiftId = text(gift, "id");
    DetailType = QStringLiteral("5");
    jifen_div_name->setText(name);
    QImage saved;
    if (ctx_.service)
        savepics(*ctx_.service, address, saved);
    // Shown even when nothing was fetched: the empty image replaces that of an earlier gift, which
    // would otherwise be saved under the new name.
    jifen_div_detail_url->showImage(saved);
    jifen_down_btnClick();
}

void GiftDetailPage::fill(const Content& c)
{
    jifen_div_name->setText(c.name);
    jifen_div_price->setText(QStringLiteral("购买价格") + c.price + QStringLiteral("元"));
    jifen_div_oleprice->setText(QStringLiteral("（原价") + c.formerPrice + QStringLiteral("元）"));
    // Has to follow the price text, since the width is measured from what the label holds at that
    // moment.
    placePrices();
    jifen_div_rule_icon->setFile(c.exchange ? PointsArt::kDetailExchange : PointsArt::kDetailDownload);
    jifen_div_rule->setText(c.condition);
    jifen_div_date->setText(c.expire);
    jifen_div_date->setVisible(c.dated);
    jifen_div_date_icon->setVisible(c.dated);
    // The two buttons get opposite visibility from one flag, so exactly one of them is offered in
    // their common place.
    jifen_get_btn->setVisible(c.exchange);
    jifen_down_btn->setVisible(!c.exchange);
    // These values are what jifen_center_buy1Click reads back on a click. For download content
    // they are left alone, as the button is hidden then.
    if (c.exchange) {
        jifen_get_btn->setTag(c.giftId);
        jifen_get_btn->setTagText(c.couponId);
        jifen_get_btn->setHint(c.cost);
    }
    // The pre-wrap style keeps line breaks and repeated spaces that rich text would otherwise fold
    // into a single space.
    jifen_div_text->setText(QStringLiteral("<div style=\"white-space:pre-wrap\">") +
                            markupToHtml(gifts::detailText(c.description, c.secondLine, c.rule)) + QStringLiteral("</div>"));
    // The scroll area is reused for each gift, so without this a new text would open at the
    // position where the last one was left.
    jifen_div_text_scroll->verticalScrollBar()->setValue(0);
    link_ = c.link;
    // Only the caption is shortened, cutting out the middle to fit 600 - 8 = 592 pixels. The full
    // address stays in link_ for the click and in the tooltip for reading.
    fgLinkedLabel1->setText(fgLinkedLabel1->fontMetrics().elidedText(c.link, Qt::ElideMiddle, kLinkWidth - 8));
    fgLinkedLabel1->setToolTip(c.link);

    // Pictures belong to their gift: one that cannot be fetched leaves its place empty rather than
    // showing, or saving, another gift's.
    QImage saved, shown;
    // Without a service both images stay null, and the calls below then empty both places.
    if (ctx_.service) {
        savepics(*ctx_.service, c.savedPicture, saved);
        savepics(*ctx_.service, c.shownPicture, shown);
    }
    jifen_div_detail_url->showImage(saved);
    jifen_div_pic_url->showImage(shown);
}

// The former price follows the price, however long it is.
void GiftDetailPage::placePrices()
{
    // The label gets its text's width plus 4, at most 300. A text of 150 gives 154, and with the
    // price at x = 322 the former price moves to 322 + 154 + 2 = 478; a text of 400 is held to
    // 300, which puts it at 624.
    const int width = qMin(jifen_div_price->fontMetrics().horizontalAdvance(jifen_div_price->text()) + 4, 300);
    jifen_div_price->resize(width, jifen_div_price->height());
    jifen_div_oleprice->move(jifen_div_price->x() + width + 2, jifen_div_oleprice->y());
}

// ---------------------------------------------------------------------------------------------------
// The page's own controls

void GiftDetailPage::jifen_down_btnClick()
{
    guarded("GiftDetailPage.jifen_down_btnClick", [&] {
        AppState& st = ctx_.state;
        // Only a picture that reached its file counts as downloaded.
        if (picturesave::save(st, ctx_.windows, jifen_div_detail_url->image(), host_.widget(), ctx_.shell.documentsFolder(),
                              jifen_div_name->text(), chooseSavePath, BoxMode::Undim) != picturesave::Outcome::Saved ||
            !ctx_.service)
            return;
        // Reached only when the save ended in Saved and a service exists. Saving comes first in
        // the condition, so without a service the picture is still written and merely goes
        // unreported. The answer is kept in LastReply and not examined here.
        st.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("integral/download"))
                                                    .add(QStringLiteral("user_id"), st.UserId)
                                                    .add(QStringLiteral("gift_id"), DetailGiftId)
                                                    .add(QStringLiteral("type"), DetailType));
    });
}

// The way back depends on how the page was opened: openGift sets the points home page, while
// showGiftBag and showMyGift leave the stored page unchanged.
void GiftDetailPage::jifen_div_backClick() { host_.showPage(DetailReturnPage); }

void GiftDetailPage::jifen_div_pic_urlClick()
{
    guarded("GiftDetailPage.jifen_div_pic_urlClick", [&] {
        // A picture that could not be fetched leaves a null image, and a click on the empty place
        // then opens no window.
        if (!jifen_div_pic_url->image().isNull())
            host_.picWindow().showPicture(jifen_div_pic_url->image());
    });
}

// Only a web address opens, in the browser.
void GiftDetailPage::fgLinkedLabel1Click()
{
    guarded("GiftDetailPage.fgLinkedLabel1Click", [&] {
        // Tests and opens link_, not the button's caption, which may have lost its middle to
        // shortening.
        if (gifts::isWebAddress(link_))
            ctx_.shell.openUrl(link_);
    });
}

void GiftDetailPage::forgetUser()
{
    // Null images replace both pictures, the hidden one as well, since that is the one a download
    // would take.
    jifen_div_detail_url->showImage(QImage());
    jifen_div_pic_url->showImage(QImage());
}
