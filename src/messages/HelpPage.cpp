/*
 * Shows two tabs in one area, a list of questions and answers and a feedback form, with one of the
 * two hidden at a time. The help tab asks the service for its list on each click and leaves a last
 * styling pass to the host. In the form, each picture is uploaded as it is added and its slot
 * keeps the address the service returned; posting sends those addresses, not the pictures.
 * Replies, the current user and the mode of the next message box pass through the shared AppState,
 * so the mode is set before each message is shown.
 */
#include "messages/HelpPage.h"

#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "messages/MessageRules.h"
#include "platform/HttpClient.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/ReplyValues.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "service/UploadLimits.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PictureSlot.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"
#include "widgets/TabButton.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

using Json = nlohmann::ordered_json;

const QString kQuestionLabel = QStringLiteral("           Q:  ");
const QString kAnswerLabel = QStringLiteral("           A:  ");
const QSize kSlotSize(80, 80);
constexpr int kSlotGap = 10;
constexpr int kSlotsLeft = 80;
constexpr int kSlotsTop = 232;

// A question and its answer, each behind its letter, and a line under them.
void buildTemplate(ItemTemplate* t)
{
    const QColor letter(0x0F, 0xB1, 0xEE);
    t->addText(QStringLiteral("Text01"), QRect(0, -2, 73, 39), 14, letter, Qt::AlignLeft | Qt::AlignVCenter);
    t->addText(QStringLiteral("Text02"), QRect(72, -2, 689, 39), 15, QColor(palette::text), Qt::AlignLeft | Qt::AlignVCenter,
               false, Qt::ElideRight);
    // The letter stands on the answer's first line, not in the middle of its box.
    t->addText(QStringLiteral("Text03"), QRect(0, 37, 73, 39), 14, letter, Qt::AlignLeft | Qt::AlignTop);
    t->addText(QStringLiteral("Text04"), QRect(72, 37, 689, 84), 15, QColor(0x7A, 0x84, 0x8F), Qt::AlignLeft | Qt::AlignTop, true,
               Qt::ElideRight);
    // The line takes the last pixel of the item: 124 + 1 = 125, the height given to the
    // ItemTemplate in the constructor. Moving it down means raising that height too.
    t->addPicture(QStringLiteral("Image01"), QRect(16, 124, 745, 1), QStringLiteral(":/messages/divider.svg"));
}

QLabel* formLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    return makeLabel(parent, QString::fromLatin1(name), text, 15, geometry, Qt::AlignLeft | Qt::AlignVCenter, palette::text);
}

const QString kEditStyle = QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 5px;")
                               .arg(palette::text, palette::white, palette::fieldBorder);

}  // namespace

HelpPage::HelpPage(PageHost& host) : MainWindowPage(host, QStringLiteral("HelpPage"), QString())
{
    qu_help = new TabButton(this, QStringLiteral("qu_help"), QStringLiteral("帮 助 中 心"), QRect(245, 14, 160, 46));
    qu_answer = new TabButton(this, QStringLiteral("qu_answer"), QStringLiteral("问 题 反 馈"), QRect(450, 14, 160, 46));
    connect(qu_help, &QAbstractButton::clicked, this, &HelpPage::qu_helpClick);
    connect(qu_answer, &QAbstractButton::clicked, this, &HelpPage::qu_answerClick);
    new SvgPicture(this, QStringLiteral("qu_divider"), QStringLiteral(":/messages/divider.svg"), QRect(38, 60, 780, 1));

    Layout1 = makeArea(this, QStringLiteral("Layout1"), QRect(0, 61, kWidth, kHeight - 61));
    ListView9 = new ListView(Layout1, QStringLiteral("ListView9"), QRect(47, 14, 776, 430));
    ListView9->setTransparent(true);
    GYAListItem = new ItemTemplate(ListView9, kTemplate, 125);
    buildTemplate(GYAListItem);
    // The page opens on the feedback form; the underline set at the end of the constructor must
    // agree with this.
    Layout1->hide();

    Layout3 = makeArea(this, QStringLiteral("Layout3"), QRect(0, 61, kWidth, kHeight - 61));
    formLabel(Layout3, "qu_label1", QStringLiteral("请描述问题："), QRect(80, 16, 300, 26));
    qu_text = new QPlainTextEdit(Layout3);
    qu_text->setObjectName(QStringLiteral("qu_text"));
    qu_text->setGeometry(80, 46, 695, 130);
    qu_text->setFont(pixelFont(qu_text->font(), 14));
    qu_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    qu_text->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 padding: 4px; } QPlainTextEdit:focus { border-color: %2; }")
                               .arg(kEditStyle, palette::accent));
    qu_text->verticalScrollBar()->setStyleSheet(thinScrollBarStyle());

    formLabel(Layout3, "qu_label2", QStringLiteral("上传图片更直观："), QRect(80, 192, 150, 26));
    qu_add = new RectButton(Layout3, QStringLiteral("qu_add"), QStringLiteral("添 加 图 片"), QRect(236, 189, 112, 32),
                            RectButton::Look::Outlined, 14);
    connect(qu_add, &QAbstractButton::clicked, this, &HelpPage::qu_addClick);
    makeLabel(Layout3, QStringLiteral("qu_add_hint"), QStringLiteral("(最多可添加5张图片）"), 13, QRect(358, 192, 250, 26),
              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#9AA4AE"));
    for (int n = 1; n <= kSlots; ++n) {
        PictureSlot* slot = new PictureSlot(Layout3, QStringLiteral("qu_img%1").arg(n), kSlotSize);
        // Hidden explicitly, because Qt shows a child that was neither shown nor hidden by a call
        // together with its parent. qu_addClick also takes isHidden() to mean that the slot is
        // free.
        slot->hide();
        qu_img[size_t(n - 1)] = slot;
    }
    packSlots();

    formLabel(Layout3, "qu_label3", QStringLiteral("提供联系方式："), QRect(80, 332, 150, 26));
    qu_contact = new QLineEdit(Layout3);
    qu_contact->setObjectName(QStringLiteral("qu_contact"));
    qu_contact->setGeometry(236, 327, 360, 36);
    // Caps the entry at the 11 characters qu_postClick demands, which leaves only shorter numbers
    // to be turned away there.
    qu_contact->setMaxLength(11);
    qu_contact->setPlaceholderText(QStringLiteral("请留下您的手机号码，我们会尽快联系您"));
    qu_contact->setFont(pixelFont(qu_contact->font(), 14));
    qu_contact->setStyleSheet(QStringLiteral("QLineEdit { %1 padding: 0 8px; } QLineEdit:focus { border-color: %2; }")
                                  .arg(kEditStyle, palette::accent));

    qu_post = new RectButton(Layout3, QStringLiteral("qu_post"), QStringLiteral("提 交"), QRect(378, 392, 99, 37));
    connect(qu_post, &QAbstractButton::clicked, this, &HelpPage::qu_postClick);

    choosePictureFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("图片文件 (*.jpg *.png)"));
    };
    underline(qu_answer);
}

void HelpPage::restyleListView9() { ListView9->restyle(); }

void HelpPage::underline(TabButton* active)
{
    qu_help->setUnderlined(active == qu_help);
    qu_answer->setUnderlined(active == qu_answer);
}

void HelpPage::packSlots()
{
    int x = kSlotsLeft;
    for (PictureSlot* slot : qu_img) {
        // isHidden() rather than isVisible(), which is false for each slot while the form itself
        // is off screen. Skipped slots leave no gap: at a width of 80, slots 1 and 3 alone go to x
        // 80 and 80 + 80 + 10 = 170.
        if (slot->isHidden())
            continue;
        slot->move(x, kSlotsTop);
        x += slot->width() + kSlotGap;
    }
}

void HelpPage::qu_answerClick()
{
    guarded("HelpPage.qu_answerClick", [&] {
        underline(qu_answer);
        Layout3->show();
        Layout1->hide();
        // Each entry empties the form, even a click on the tab while it is already open.
        // qu_postClick uses the same call to clear up after a successful post.
        qu_text->clear();
        qu_contact->clear();
        for (PictureSlot* slot : qu_img) {
            slot->hide();
            // Otherwise the address of an earlier picture would stay in a slot that is used again,
            // and go out if the new upload failed.
            slot->TagString.clear();
        }
    });
}

void HelpPage::qu_helpClick()
{
    guarded("HelpPage.qu_helpClick", [&] {
        // Emptied before the request, so a failed one leaves an empty list rather than old
        // entries.
        ListView9->clear();
        underline(qu_help);
        Layout3->hide();
        Layout1->show();
        const std::optional<Json> json = askService(ctx_, RequestText(QStringLiteral("question/getHelpList")).trailingSlash());
        if (!json)
            return;
        ListView9->prepareFill(kTemplate);
        {
            // The inner block ends the ListUpdate before the restyle is requested; as a local
            // object it also ends if reading the reply throws.
            ListUpdate update(*ListView9);
            const Json& data = json->at("data");
            const int count = messagerules::wholeNumber(data.at("count"), "count");
            const Json none;
            // at() throws on an absent key, so info is looked up only when the count is above
            // zero; a reply with count 0 may leave it out.
            const Json& info = count > 0 ? data.at("info") : none;
            const KeptEntries kept = keptEntries(count, info, ReplyOrder::NewestFirst);
            for (int i = kept.first; i < kept.end; ++i) {
                const Json& entry = info.at(size_t(i));
                // Both texts are read before the item is added, so an entry without one of them
                // throws before a half-filled row exists.
                const QString question = replyText(entry.at("question"));
                const QString answer = replyText(entry.at("answer"));
                ListItem& item = ListView9->addItem();
                item.setText(u"Text01", kQuestionLabel);
                item.setText(u"Text02", question);
                item.setText(u"Text03", kAnswerLabel);
                item.setText(u"Text04", answer);
                ListView9->applyTemplate(item, kTemplate);
            }
        }
        host_.startListRestyle(RestyleCode::Help, [this] { restyleListView9(); });
    });
}

void HelpPage::qu_addClick()
{
    guarded("HelpPage.qu_addClick", [&] {
        PictureSlot* slot = nullptr;
        for (PictureSlot* s : qu_img)
            if (s->isHidden()) {
                slot = s;
                break;
            }
        if (!slot || !choosePictureFile)
            return;
        const QString file = choosePictureFile(this);
        if (file.isEmpty())
            return;
        if (uploads::tooLarge(file)) {
            ctx_.state.MessageBoxMode = BoxMode::Undim;
            showmessages(ctx_.state, ctx_.windows, uploads::tooLargeText());
            return;
        }
        QImage picture;
        if (!picture.load(file))
            return;
        // The preview appears before the upload and stays if that fails. Its address is stored
        // only at the end, and qu_postClick leaves out a slot whose address is not sendable.
        slot->setPicture(picture);
        slot->show();
        packSlots();

        AppState& st = ctx_.state;
        if (!ctx_.service)
            return;
        TMain* ball = host_.ball();
        st.LastReply = postpicture(st, *ctx_.service, file, QStringLiteral("question/uploadUrl"), [ball](const QString& message) {
            if (ball)
                ball->messerror(message);
        });
        QStringList info;
        // A result of "0" is success; any other ends the handler before an address is stored.
        if (json_info(st, ctx_.windows, st.LastReply, {QStringLiteral("data")}, info) != QLatin1String("0"))
            return;
        // value(0) gives an empty string when the list is empty, and such a slot is then not sent.
        st.PictureUrl = info.value(0);
        slot->TagString = st.PictureUrl;
    });
}

void HelpPage::qu_postClick()
{
    guarded("HelpPage.qu_postClick", [&] {
        AppState& st = ctx_.state;
        // The checks run from login to description to phone, and the first that fails shows its
        // message and ends the click with the form as typed. Login mode makes the box's button
        // call userlgoinClick.
        if (st.UserId.isEmpty()) {
            st.MessageBoxMode = BoxMode::Login;
            showmessages(st, ctx_.windows, QStringLiteral("提交问题反馈，请先登录！"));
            return;
        }
        const QString description = qu_text->toPlainText();
        if (description.isEmpty()) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("描述问题不能为空！"));
            return;
        }
        const QString phone = qu_contact->text();
        if (phone.size() != 11) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("手机号码输入有误！"));
            return;
        }
        QList<messagerules::FeedbackPicture> pictures;
        // The slot number travels with the address, so gaps stay: pictures in slots 1 and 3 go out
        // as pic_url1 and pic_url3.
        for (int n = 1; n <= kSlots; ++n) {
            const PictureSlot* slot = qu_img[size_t(n - 1)];
            if (!slot->isHidden() && messagerules::isSendablePictureAddress(slot->TagString))
                pictures.append({n, slot->TagString});
        }
        if (!ctx_.service)
            return;
        st.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("question/submit")).add(QStringLiteral("user_id"), st.UserId).text()
                                                + messagerules::feedbackParameters(description, phone, pictures));
        QStringList info;
        if (json_info(st, ctx_.windows, st.LastReply, {}, info) != QLatin1String("0"))
            return;
        st.MessageBoxMode = BoxMode::Undim;
        showmessages(st, ctx_.windows, QStringLiteral("提交成功！\n我们会根据您的反馈尽快解决"));
        // Reached only after success; a refused post keeps the text and pictures for another try.
        qu_answerClick();
    });
}
