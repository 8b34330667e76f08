/*
 * Fills one list view with either the user's notices or the articles and acts on clicks in its
 * rows. Both tabs and the search button end in loadList, which asks the service, checks the reply
 * and adds a row per kept entry in the chosen template. Each row carries its meaning in the tag of
 * its Image01 picture: "1" or "0" for a notice with or without a stripe, the address for an
 * article. The click handler reads only that tag, not which tab is open. SelectedMessageItem is an
 * index into the current rows, so both tab handlers reset it when they refill the list.
 */
#include "messages/MessagesPage.h"
#include "widgets/NetworkNotice.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "messages/MessageRules.h"
#include "platform/Shell.h"
#include "service/ReplyReader.h"
#include "service/ReplyValues.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"
#include "widgets/TabButton.h"

#include <QLineEdit>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// The picture that spans the row in both templates. Its tag holds the row's data, and a click on
// any other drawable is treated as a click on nothing.
const QString kImage01 = QStringLiteral("Image01");
// Tag values of notice rows. "0" equals neither kStriped nor a web address, so a click on a plain
// row just ends the selection.
const QString kStriped = QStringLiteral("1");
const QString kPlain = QStringLiteral("0");

// A notice: its stripe (odd rows), its kind's icon, the text cut where it no longer fits, the time. The
// text ends where the time's place begins, so that a long notice never runs into its time.
void buildNoticeTemplate(ItemTemplate* t)
{
    t->addPicture(QStringLiteral("Image01"), QRect(0, 0, 780, 86));
    t->addPicture(QStringLiteral("Image02"), QRect(8, 19, 48, 48));
    // 72 + 530 = 602 is the left edge of Text02; if one of the two moves, the other has to follow.
    t->addText(QStringLiteral("Text01"), QRect(72, 19, 530, 48), 16, QColor(palette::text), Qt::AlignLeft | Qt::AlignVCenter,
               true, Qt::ElideRight);
    t->addText(QStringLiteral("Text02"), QRect(602, 19, 155, 49), 16, QColor(0x9A, 0xA4, 0xAE), Qt::AlignRight | Qt::AlignVCenter,
               false, Qt::ElideRight);
}

// An article: the whole row answers a click; the title over two lines of its summary, a mark before
// the title and a line under the row.
void buildArticleTemplate(ItemTemplate* t)
{
    // No picture is set on it, here or in loadList: for an article it serves as the area that
    // takes the click and carries the address.
    t->addPicture(QStringLiteral("Image01"), QRect(0, 0, 780, 86));
    t->addPicture(QStringLiteral("Image02"), QRect(14, 9, 24, 24), QStringLiteral(":/messages/article.svg"));
    // Sits at y 91, the last pixel line of the 92 high article row, below the 86 that the click
    // area covers.
    t->addPicture(QStringLiteral("Image03"), QRect(14, 91, 752, 1), QStringLiteral(":/messages/divider.svg"));
    t->addText(QStringLiteral("Text01"), QRect(48, 6, 705, 30), 15, QColor(palette::text), Qt::AlignLeft | Qt::AlignVCenter,
               false, Qt::ElideRight);
    t->addText(QStringLiteral("Text02"), QRect(48, 35, 705, 51), 14, QColor(0x9A, 0xA4, 0xAE), Qt::AlignLeft | Qt::AlignTop, true,
               Qt::ElideRight);
}

}  // namespace

MessagesPage::MessagesPage(PageHost& host) : MainWindowPage(host, QStringLiteral("MessagesPage"), QStringLiteral("消息"), false)
{
    message_system_btn = new TabButton(this, QStringLiteral("message_system_btn"), QStringLiteral("系 统 通 知"), QRect(38, 14, 130, 46));
    message_eye_btn = new TabButton(this, QStringLiteral("message_eye_btn"), QStringLiteral("眼 健 康 知 识"), QRect(184, 14, 150, 46));
    connect(message_system_btn, &QAbstractButton::clicked, this, &MessagesPage::message_system_btnClick);
    connect(message_eye_btn, &QAbstractButton::clicked, this, &MessagesPage::message_eye_btnClick);
    new SvgPicture(this, QStringLiteral("message_divider"), QStringLiteral(":/messages/divider.svg"), QRect(38, 60, 780, 1));

    Message_text = new QLineEdit(this);
    Message_text->setObjectName(QStringLiteral("Message_text"));
    Message_text->setPlaceholderText(QStringLiteral("输入关键词，如眼酸、眼痛"));
    Message_text->setGeometry(510, 20, 228, 32);
    Message_text->setFont(pixelFont(Message_text->font(), 14));
    Message_text->setStyleSheet(QStringLiteral(
        "QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 16px; padding: 0 14px; }"
        "QLineEdit:focus { border-color: %4; }").arg(palette::text, palette::white, palette::fieldBorder, palette::accent));
    Message_search = new RectButton(this, QStringLiteral("Message_search"), QStringLiteral("搜 索"), QRect(746, 20, 72, 32),
                                    RectButton::Look::Filled, 14);
    connect(Message_search, &QAbstractButton::clicked, this, &MessagesPage::Message_searchClick);
    // Hidden from the start because the page begins with notices, and because showingArticles()
    // reads the search button's hidden flag as the record of which list is shown.
    Message_text->hide();
    Message_search->hide();

    ListView1 = new ListView(this, QStringLiteral("ListView1"), QRect(38, 74, 780, 400));
    ListView1->setTransparent(true);
    GY1ListItem = new ItemTemplate(ListView1, kNoticeTemplate, 86);
    buildNoticeTemplate(GY1ListItem);
    GY2ListItem = new ItemTemplate(ListView1, kArticleTemplate, 92);
    buildArticleTemplate(GY2ListItem);
    connect(ListView1, &ListView::itemClickEx, this, &MessagesPage::ListView1ItemClickEx);
    connect(ListView1, &ListView::dblClick, this, &MessagesPage::ListView1DblClick);
}

// Goes through the same handler as a click on the notice tab, so the page opens on notices
// whichever tab was left open before.
void MessagesPage::openFromLeftPanel()
{
    guarded("MessagesPage.openMessages", [&] {
        GY1ListItem->hide();
        GY2ListItem->hide();
        SelectedMessageItem = -1;
        message_system_btnClick();
    });
}

void MessagesPage::restyleListView1() { ListView1->restyle(); }

// isHidden() is the button's own flag. isVisible() would also be false whenever the page around it
// is not on screen, and so could not tell the two lists apart.
bool MessagesPage::showingArticles() const { return !Message_search->isHidden(); }

void MessagesPage::message_system_btnClick()
{
    guarded("MessagesPage.message_system_btnClick", [&] {
        // Emptied before the request, so old rows do not remain when the service gives no reply.
        ListView1->clear();
        message_system_btn->setUnderlined(true);
        message_eye_btn->setUnderlined(false);
        SelectedMessageItem = -1;
        Message_text->hide();
        Message_search->hide();
        loadList(kNoticeTemplate);
    });
}

// Also runs for the search button. The request takes whatever stands in Message_text, so a keyword
// left in the field filters the articles on a plain tab click too.
void MessagesPage::message_eye_btnClick()
{
    guarded("MessagesPage.message_eye_btnClick", [&] {
        ListView1->clear();
        loadList(kArticleTemplate);
        message_eye_btn->setUnderlined(true);
        message_system_btn->setUnderlined(false);
        SelectedMessageItem = -1;
        Message_text->show();
        Message_search->show();
    });
}

void MessagesPage::Message_searchClick() { message_eye_btnClick(); }

void MessagesPage::loadList(const QString& prefix)
{
    const bool articles = prefix == kArticleTemplate;
    AppState& st = ctx_.state;
    ListView1->prepareFill(prefix);
    bool completed = false;
    {
        // The inner braces end this object's life before the restyle is handed to the host below.
        ListUpdate update(*ListView1);
        completed = guarded("MessagesPage.loaddata", [&] {
            if (!ctx_.service)
                return;
            const QString request = articles
                ? RequestText(QStringLiteral("message/getNews")).add(QStringLiteral("search"), Message_text->text()).text()
                : RequestText(QStringLiteral("message/getMessage")).add(QStringLiteral("user_id"), st.UserId).text();
            const QString reply = ctx_.service->idhttp_get(request);
            // An empty reply is what counts as being offline. This comes before the return so that
            // both outcomes reach the notice.
            networknotice::follow(this, !reply.isEmpty(), st.Offline);
            if (reply.isEmpty())
                return;
            const std::optional<Json> json = ISJSON(st, ctx_.windows, reply);
            if (!json)
                throw std::runtime_error("the reply is no JSON object");
            if (json->empty())
                return;
            const Json& data = json->at("data");
            if (!data.is_object() || data.empty())
                return;
            const int count = messagerules::wholeNumber(data.at("count"), "count");
            const Json none;
            // With a count of 0, "info" is not looked up, so a reply may leave it out. Both arms
            // are const lvalues, which lets the reference point into `json` without copying the
            // array.
            const Json& info = count > 0 ? data.at("info") : none;
            const KeptEntries kept = keptEntries(count, info, ReplyOrder::NewestFirst);
            // `i` counts entries from 1, and kept.first is the number skipped in front. With first
            // = 0 and end = 3, entries 0, 1 and 2 are read, and the notices at i = 1 and i = 3 are
            // striped. The stripe follows the place in the reply, not the row.
            for (int i = kept.first + 1; i <= kept.end; ++i) {
                const Json& entry = info.at(size_t(i - 1));
                if (articles) {
                    // All fields are read before addItem(): at() throws on a missing one, and no
                    // half-filled row is then left in the list.
                    const QString title = replyText(entry.at("title"));
                    const QString content = replyText(entry.at("content"));
                    const QString url = replyText(entry.at("url"));
                    ListItem& item = ListView1->addItem();
                    item.setText(u"Text01", title);
                    item.setText(u"Text02", content);
                    item.setTagText(kImage01, url);
                    ListView1->applyTemplate(item, prefix);
                } else {
                    const QString content = replyText(entry.at("content"));
                    const int type = messagerules::wholeNumber(entry.at("type"), "type");
                    const QString time = replyText(entry.at("issue_time"));
                    ListItem& item = ListView1->addItem();
                    item.setPicture(u"Image02", ItemPicture::svg(type == 1 ? kSystemIcon : kEyeIcon));
                    item.setText(u"Text01", messagerules::noticeText(type, content));
                    item.setText(u"Text02", time);
                    const bool odd = i % 2 == 1;
                    if (odd)
                        item.setPicture(kImage01, ItemPicture::svg(kStripe));
                    item.setTagText(kImage01, odd ? kStriped : kPlain);
                    ListView1->applyTemplate(item, prefix);
                }
            }
        });
    }
    if (completed)
        host_.startListRestyle(RestyleCode::Messages, [this] { restyleListView1(); });
}

// Needs no look at the row's tag, since only striped rows are ever stored in SelectedMessageItem.
// The range check covers -1 and an index the list no longer has.
void MessagesPage::giveStripeBack()
{
    const int row = SelectedMessageItem;
    if (row < 0 || row >= ListView1->count())
        return;
    ListView1->item(row).setPicture(kImage01, ItemPicture::svg(kStripe));
    ListView1->itemChanged(row);
}

void MessagesPage::ListView1ItemClickEx(int row, const QString& drawable, QPointF)
{
    guarded("MessagesPage.ListView1ItemClickEx", [&] {
        // Comes first so that the row selected until now is restored whatever was clicked.
        // Clicking striped row 0 and then plain row 1 gives row 0 its stripe back and sets the
        // selection to -1; clicking row 0 twice restores the stripe and removes it again, so it
        // stays selected.
        giveStripeBack();
        const QString tag = row >= 0 && row < ListView1->count() && drawable == kImage01 ? ListView1->item(row).tagText(kImage01)
                                                                                           : QString();
        if (tag == kStriped) {
            SelectedMessageItem = row;
            ListView1->item(row).setPicture(kImage01, ItemPicture());
            ListView1->itemChanged(row);
        } else if (messagerules::isArticleAddress(tag)) {
            // Kept in the shared state for ListView1DblClick, which opens it again.
            ctx_.state.MessageLink = tag;
            ctx_.shell.openUrl(tag);
        } else {
            SelectedMessageItem = -1;
        }
    });
}

// The stored link outlives a change of tab, so the check for the article list keeps a double click
// on a notice from opening an article.
void MessagesPage::ListView1DblClick()
{
    guarded("MessagesPage.ListView1DblClick", [&] {
        if (!ctx_.state.MessageLink.isEmpty() && showingArticles())
            ctx_.shell.openUrl(ctx_.state.MessageLink);
    });
}
