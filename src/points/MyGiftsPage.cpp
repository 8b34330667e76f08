/*
 * Loads the user's gifts, lays them out as cards in a templated list and turns a click on a card
 * into a download or a detail page. openMyGifts asks the service, trims MyGiftList and has build
 * fill the rows, storing each usable gift's id as the tag of its card's background picture. A
 * click reads that tag back, gifts::cardZone picks the action, and jifen_giftlist finds the gift
 * in MyGiftList and hands it to the host. The rows and MyGiftList must therefore come from the
 * same load.
 */
#include "points/MyGiftsPage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "points/GiftRules.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "service/Pictures.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/SvgPicture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;
using pointsreply::text;

constexpr int kCards = 3;
// The zones in gifts::cardZone are fixed numbers matched to these positions: card 2 starts at 257,
// its status button covers 272 to 357, and its download zone is 270 to 360. Moving a card or its
// buttons means changing the zones too.
constexpr int kCardLeft[kCards] = {10, 257, 513};   // in the 780 wide row
constexpr int kCardWidth = 236;
constexpr int kRulePx = 12;

// The rule's heading is padded so that the short rule itself begins on the next line.
QString rulePrefix() { return QStringLiteral("使用规则：") + QString(27, u' '); }

// Card c (1 … 3): the pictures Image(3c-2) background, Image(3c-1) gift, Image(3c) status button; the
// texts Text(5c-4) name, Text(5c-3) cost, Text(5c-2) rule, Text(5c-1) remark, Text(5c) "查看详情".
const QString& cardImage(int c, int k) { return ListItem::imageName(3 * (c - 1) + k); }
// Each card owns five consecutive texts and three consecutive pictures, so the third text of card
// 2 is 5 * 1 + 3 = 8. build must use the same k as the template, or a value lands in another
// field.
const QString& cardText(int c, int k) { return ListItem::textName(5 * (c - 1) + k); }

void buildTemplate(ListView* list)
{
    auto* t = new ItemTemplate(list, MyGiftsPage::kTemplate, MyGiftsPage::kRowHeight);
    const QColor grey(0x6C, 0x7A, 0x89);
    // The rule's text is as wide as its padded heading, so the padding ends the first line in any font.
    QFont ruleFont = list->font();
    ruleFont.setPixelSize(kRulePx);
    // Rounded up plus one pixel so the heading itself still fits: an advance of 183.4 gives 185.
    // The cap of 236 - 32 = 200 keeps the text inside the card's side margins.
    const int ruleWidth = qMin(kCardWidth - 32, int(std::ceil(QFontMetricsF(ruleFont).horizontalAdvance(rulePrefix()))) + 1);
    for (int c = 1; c <= kCards; ++c) {
        const int x = kCardLeft[c - 1];
        // Places only: a card without a gift stays empty.
        t->addPicture(cardImage(c, 1), QRect(x, 4, kCardWidth, 390));
        t->addPicture(cardImage(c, 2), QRect(x + 18, 18, kCardWidth - 36, 146));
        t->addPicture(cardImage(c, 3), QRect(x + 15, 350, 85, 30));
        t->addText(cardText(c, 1), QRect(x + 16, 176, kCardWidth - 32, 26), 16, QColor(palette::text),
                   Qt::AlignLeft | Qt::AlignVCenter, false, Qt::ElideRight);
        t->addText(cardText(c, 2), QRect(x + 16, 204, kCardWidth - 32, 22), 13, QColor(palette::orange),
                   Qt::AlignLeft | Qt::AlignVCenter, false, Qt::ElideRight);
        t->addText(cardText(c, 3), QRect(x + 16, 230, ruleWidth, 60), kRulePx, grey, Qt::AlignLeft | Qt::AlignTop, true,
                   Qt::ElideRight);
        t->addText(cardText(c, 4), QRect(x + 16, 292, kCardWidth - 32, 40), 12, grey, Qt::AlignLeft | Qt::AlignTop, true,
                   Qt::ElideRight);
        t->addText(cardText(c, 5), QRect(x + 135, 352, 46, 26), 11, QColor(palette::activeText), Qt::AlignCenter);
    }
}

// The shared message box, when it is open.
void closeMessageBox()
{
    // Found by object name among the top-level windows, so this page needs no pointer to the box.
    // Hidden ones are left alone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TMessage_Boxs") && w->isVisible())
            w->close();
}

}  // namespace

MyGiftsPage::MyGiftsPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("MyGiftsPage"), QStringLiteral("积分中心－－我的礼物"), false)
{
    jifen_mygift_back = new ArtButton(this, QStringLiteral("jifen_mygift_back"), PointsArt::kBack, QRect(34, 24, 22, 22),
                                      QStringLiteral("积分中心"));
    connect(jifen_mygift_back, &QAbstractButton::clicked, this, &MyGiftsPage::jifen_mygift_backClick);
    makeLabel(this, QStringLiteral("jifen_mygift_heading"), QStringLiteral("我的礼物"), 18, QRect(62, 20, 200, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);

    ListView4 = new ListView(this, QStringLiteral("ListView4"), QRect(36, 62, 792, 450));
    ListView4->setTransparent(true);
    buildTemplate(ListView4);
    connect(ListView4, &ListView::mouseDown, this, &MyGiftsPage::ListView4MouseDown);
    connect(ListView4, &ListView::itemClickEx, this, &MyGiftsPage::ListView4ItemClickEx);

    jifen_mygift_empty = new SvgPicture(this, QStringLiteral("jifen_mygift_empty"), PointsArt::kMyGiftsOff, QRect(379, 150, 96, 96));
    jifen_mygift_memo = makeLabel(this, QStringLiteral("jifen_mygift_memo"), QString(), 15, QRect(128, 262, 600, 30),
                                  Qt::AlignCenter, palette::muted);
    // Both stay hidden until a load has finished asking; build then shows either these two or the
    // list, as they share the same area.
    jifen_mygift_empty->hide();
    jifen_mygift_memo->hide();
}

void MyGiftsPage::openMyGifts()
{
    // build holds references into MyGiftList while it waits for pictures. A second load running in
    // that wait would replace the array under them and clear the rows being filled.
    if (loading_)
        return;
    loading_ = true;
    // The early returns below leave only this lambda, so loading_ is still reset after it and the
    // next load can start.
    guarded("MyGiftsPage.jifen_center_buycarClick", [&] {
        AppState& st = ctx_.state;
        host_.setGiftReturnPage(PageIndex::MyGifts);
        // The page is shown before the service is asked, so a request without a reply leaves it
        // open with the rows of the last load.
        host_.showPage(PageIndex::MyGifts);
        if (!ctx_.service)
            return;
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/getMyGift")).add(QStringLiteral("user_id"), st.UserId));
        if (!reply)
            return;
        const Json& data = reply->at("data");
        const long long count = pointsreply::whole(data, "count");
        // at() throws when "info" is missing, before the assignment, so the old gifts and their
        // count still belong together.
        MyGiftList = data.at("info");
        // Only the gifts the list shows are kept; the rest of a long reply could not be clicked anyway.
        const KeptEntries kept = keptEntries(count, MyGiftList, ReplyOrder::NewestFirst);
        // The front of the array is kept, so gift i of the list stays at index i - 1. Only an
        // array is cut, because iterators of a JSON object cannot be offset.
        if (MyGiftList.is_array() && MyGiftList.size() > size_t(kept.end))
            MyGiftList.erase(MyGiftList.begin() + kept.end, MyGiftList.end());
        myGiftCount = kept.end;
        // build only appends rows, so the old ones have to go first.
        ListView4->clear();
        ListView4->prepareFill(kTemplate);
        build(myGiftCount);
        // Without gifts there is no row 0 to select or restyle, and an open message box stays
        // open.
        if (myGiftCount == 0)
            return;
        host_.startListRestyle(RestyleCode::MyGifts, [this] { restyleListView4(); });
        ListView4->setCurrentIndex(ListView4->model()->index(0, 0));
        closeMessageBox();
    });
    loading_ = false;
}

void MyGiftsPage::build(int count)
{
    ListUpdate update(*ListView4);
    const bool empty = count == 0;
    ListView4->setVisible(!empty);
    jifen_mygift_empty->setVisible(empty);
    jifen_mygift_memo->setVisible(empty);
    if (empty) {
        jifen_mygift_memo->setText(QStringLiteral("暂未兑换礼物，请先行兑换"));
        return;
    }
    ListItem* row = nullptr;
    for (int i = 1; i <= count; ++i) {
        const Json& gift = MyGiftList.at(size_t(i - 1));
        // A row begins at gifts 1, 4, 7 and so on, so the pointer is set before its first use.
        // Gift 5 goes to the second row as card (5 - 1) % 3 + 1 = 2.
        if (i % kCards == 1)
            row = &ListView4->addItem();
        const int c = (i - 1) % kCards + 1;
        const bool canUse = gifts::usable(pointsreply::flag(gift, "is_used"), pointsreply::flag(gift, "is_expire"));
        row->setText(cardText(c, 1), text(gift, "name"));
        row->setText(cardText(c, 2), QStringLiteral("消耗积分：") + text(gift, "integral") + QStringLiteral("积分"));
        row->setText(cardText(c, 3), rulePrefix() + text(gift, "short_rule"));
        row->setText(cardText(c, 4), QStringLiteral("备注：") + text(gift, "remark"));
        row->setText(cardText(c, 5), QStringLiteral("查看详情"));
        row->setPicture(cardImage(c, 1), ItemPicture::svg(PointsArt::kMyGiftCard));
        // An empty tag is what makes a used or expired gift's card inert: the click handler stops
        // when it reads no id.
        row->setTagText(cardImage(c, 1), canUse ? text(gift, "id") : QString());
        row->setPicture(cardImage(c, 3), ItemPicture::svg(canUse ? PointsArt::kGiftUsable : PointsArt::kGiftUnusable));
        // The window stays responsive while each picture downloads: the fetch waits in the event loop
        // (repaints, timers), and clicks made meanwhile arrive once the list is built.
        QImage picture;
        if (ctx_.service)
            savepics(*ctx_.service, text(gift, "pic_url"), picture);
        // A picture that could not be fetched leaves its place empty; the card's texts and buttons
        // work without it.
        if (!picture.isNull())
            row->setPicture(cardImage(c, 2), ItemPicture::of(QPixmap::fromImage(picture)));
        // The template is applied once per row, after its last card is filled. Five gifts apply it
        // after gift 3 and again after gift 5, where the row is only partly full.
        if (c == kCards || i == count)
            ListView4->applyTemplate(*row, kTemplate);
    }
}

void MyGiftsPage::restyleListView4() { ListView4->restyle(); }

void MyGiftsPage::forgetUser()
{
    MyGiftList = Json::array();
    // The count is reset together with the array, as jifen_giftlist uses both as its bounds.
    myGiftCount = 0;
    ListView4->clear();
}

void MyGiftsPage::jifen_mygift_backClick() { host_.showPage(PageIndex::PointsHome); }

void MyGiftsPage::ListView4MouseDown(QPointF pos)
{
    // Kept in the shared state; the click handler below works from the position passed to it
    // instead.
    ctx_.state.ListMouseX = pos.x();
    ctx_.state.ListMouseY = pos.y();
}

// The place is taken within the clicked row, so the cards of every row, scrolled or not, answer alike.
void MyGiftsPage::ListView4ItemClickEx(int row, const QString& drawable, QPointF local)
{
    guarded("MyGiftsPage.ListView4ItemClickEx", [&] {
        if (row < 0 || row >= ListView4->count())
            return;
        int card = 0;
        // Only a background picture's name gives a card number, since that is the picture build
        // tags. Another name leaves card at 0, the id empty and the click without effect.
        for (int c = 1; c <= kCards; ++c)
            if (drawable == cardImage(c, 1))
                card = c;
        const QString id = card ? ListView4->item(row).tagText(drawable) : QString();
        if (id.isEmpty())
            return;
        switch (gifts::cardZone(card, local)) {
        case gifts::CardZone::Download:
            jifen_giftlist(id, true);
            break;
        case gifts::CardZone::Detail:
            jifen_giftlist(id, false);
            break;
        case gifts::CardZone::None:
            break;
        }
    });
}

void MyGiftsPage::jifen_giftlist(const QString& def_id, bool is_download)
{
    guarded("MyGiftsPage.jifen_giftlist", [&] {
        // Ids are compared as text and the first match ends the search; an id that is not in the
        // list does nothing.
        for (int i = 0; i < myGiftCount && size_t(i) < MyGiftList.size(); ++i) {
            const Json& gift = MyGiftList.at(size_t(i));
            if (text(gift, "id") != def_id)
                continue;
            if (is_download)
                host_.downloadMyGift(gift);
            else
                host_.openMyGift(gift);
            return;
        }
    });
}
