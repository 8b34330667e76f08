/*
 * Runs a questionnaire whose answers live in the list itself: a tick box's tag text holds "1" or
 * "0", and its picture mirrors that. showQuestions fills the rows from the question data, a click
 * rewrites the tags of its row, and the commit button turns the tags into a comma-separated string
 * of letters in the application state. useredit_submit sends that string, so the commit step has
 * to come first. The reply then updates the report's level and availability through the host and
 * picks the next message box.
 */
#include "reports/FatigueTestPage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "service/ReplyReader.h"
#include "service/ReplyValues.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"

namespace {

const QString kTemplate = QStringLiteral("GY4");
const QString kTicked = QStringLiteral(":/reports/tickOn.svg");
const QString kUnticked = QStringLiteral(":/reports/tickOff.svg");
// Indexed by k. The letter is both the key of an answer's wording in the question data and the
// value sent as its result, so answer 2 is "C" in both places.
const char* const kLetters[FatigueTestPage::kAnswers] = {"A", "B", "C", "D", "E"};

// Answer k (0 … 4) is ticked in Image01 … Image05 and worded in Text03 … Text07.
const QString& tickBox(int k) { return ListItem::imageName(k + 1); }
// Starts at Text03 because Text01 holds the question and Text02 its star.
const QString& answerText(int k) { return ListItem::textName(k + 3); }

// Picture and tag have to change together: tickedAnswer and the click handler read the tag alone,
// while the user sees the picture.
void setTicked(ListItem& item, int k, bool ticked)
{
    item.setPicture(tickBox(k), ItemPicture::svg(ticked ? kTicked : kUnticked));
    item.setTagText(tickBox(k), ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

// One question: its text in Text01 behind a red star, its answers in a row of tick boxes.
void buildTemplate(ListView* list)
{
    auto* t = new ItemTemplate(list, kTemplate, 83);
    t->addText(QStringLiteral("Text02"), QRect(14, 10, 14, 26), 16, QColor(0xE8, 0x46, 0x4F), Qt::AlignCenter);
    t->addText(QStringLiteral("Text01"), QRect(30, 10, 740, 26), 15, QColor(palette::text), Qt::AlignLeft | Qt::AlignVCenter,
               false, Qt::ElideRight);
    for (int k = 0; k < FatigueTestPage::kAnswers; ++k) {
        // Five columns at 30, 178, 326, 474 and 622. The last wording ends at 622 + 27 + 116 =
        // 765, just inside the divider's right end at 770.
        const int x = 30 + k * 148;
        t->addPicture(tickBox(k), QRect(x, 48, 20, 20), kUnticked);
        t->addText(answerText(k), QRect(x + 27, 46, 116, 24), 14, QColor(0x55, 0x5F, 0x6B), Qt::AlignLeft | Qt::AlignVCenter,
                   false, Qt::ElideRight);
    }
    t->addPicture(QStringLiteral("Image06"), QRect(30, 82, 740, 1), QStringLiteral(":/reports/divider.svg"));
}

}  // namespace

FatigueTestPage::FatigueTestPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("FatigueTestPage"), QStringLiteral("视疲劳检测"), false)
{
    makeLabel(this, QStringLiteral("test_heading"), QStringLiteral("视疲劳检测"), 20, QRect(40, 16, 300, 32),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    makeLabel(this, QStringLiteral("test_subheading"), QStringLiteral("请根据您近一个月的实际感受，为每道题选择一个最符合的答案"), 13,
              QRect(40, 46, 600, 22), Qt::AlignLeft | Qt::AlignVCenter, palette::muted);

    ListView3 = new ListView(this, QStringLiteral("ListView3"), QRect(30, 76, 800, 372));
    ListView3->setTransparent(true);
    buildTemplate(ListView3);
    connect(ListView3, &ListView::itemClickEx, this,
            [this](int row, const QString& drawable, QPointF) { ListView3ItemClickEx(row, drawable); });

    useredit_commit = new RectButton(this, QStringLiteral("useredit_commit"), QStringLiteral("提 交"), QRect(378, 460, 99, 37));
    connect(useredit_commit, &QAbstractButton::clicked, this, &FatigueTestPage::useredit_commitClick);
}

void FatigueTestPage::showQuestions(const nlohmann::ordered_json& data)
{
    host_.showPage(PageIndex::FatigueTest);
    ListView3->clear();
    ListView3->prepareFill(kTemplate);
    {
        // The block ends the update object's life before the list is scrolled and the restyle
        // starts.
        ListUpdate update(*ListView3);
        const nlohmann::ordered_json& questions = data.at("question");
        // Reads exactly kQuestions entries: at() throws when the set has fewer, and further
        // entries are ignored.
        for (int i = 0; i < kQuestions; ++i) {
            const nlohmann::ordered_json& q = questions.at(size_t(i));
            // The texts are read before the row is added, so a missing key throws without leaving
            // a half-filled row behind.
            QStringList answers;
            for (const char* letter : kLetters)
                answers << replyText(q.at(letter));
            const QString question = replyText(q.at("question"));

            ListItem& item = ListView3->addItem();
            item.setText(u"Text01", question);
            item.setText(u"Text02", QStringLiteral("*"));
            for (int k = 0; k < kAnswers; ++k) {
                item.setText(answerText(k), answers.at(k));
                setTicked(item, k, false);
            }
            ListView3->applyTemplate(item, kTemplate);
        }
    }
    ListView3->scrollToTop();
    // The pass also takes the list's background away.
    host_.startListRestyle(RestyleCode::FatigueTest, [this] {
        ListView3->restyle();
        ListView3->setTransparent(true);
    });
}

// Returns the first box tagged "1"; the click handler clears the row before it ticks, so there is
// at most one. The row is not checked here and has to be valid.
int FatigueTestPage::tickedAnswer(int row) const
{
    const ListItem& item = ListView3->item(row);
    for (int k = 0; k < kAnswers; ++k)
        if (item.tagText(tickBox(k)) == QLatin1String("1"))
            return k;
    return -1;
}

void FatigueTestPage::ListView3ItemClickEx(int row, const QString& drawable)
{
    guarded("FatigueTestPage.ListView3ItemClickEx", [&] {
        if (row < 0 || row >= ListView3->count())
            return;
        int clicked = -1;
        for (int k = 0; k < kAnswers; ++k)
            if (drawable == tickBox(k))
                clicked = k;
        // A click on the question, the star, a wording or the divider matches no tick box and
        // changes nothing.
        if (clicked < 0)
            return;
        ListItem& item = ListView3->item(row);
        // A second click on a ticked box leaves the question unanswered, which
        // useredit_commitClick then reports.
        if (item.tagText(drawable) == QLatin1String("1")) {
            setTicked(item, clicked, false);
        } else {
            // Clearing the whole row first keeps one answer per question: with "B" ticked, a click
            // on "D" sets all five tags to "0" and then D's to "1".
            for (int k = 0; k < kAnswers; ++k)
                setTicked(item, k, false);
            setTicked(item, clicked, true);
        }
        ListView3->itemChanged(row);
    });
}

void FatigueTestPage::useredit_commitClick()
{
    guarded("FatigueTestPage.useredit_commitClick", [&] {
        AppState& st = ctx_.state;
        // Rebuilt from the tags at each press, so letters from an earlier press are not carried
        // over.
        st.ExamAnswers.clear();
        for (int row = 0; row < ListView3->count(); ++row) {
            const int k = tickedAnswer(row);
            if (k < 0) {
                // Stops at the first gap. Rows count from 0 and the message from 1, so an unticked
                // row 4 is named as question 5.
                st.MessageBoxMode = BoxMode::Undim;
                showmessages(st, ctx_.windows, QStringLiteral("题目%1还没有选择，请重新选择！").arg(row + 1));
                return;
            }
            // A comma goes before each letter but the first: B, A, E becomes "B,A,E" with none at
            // the end.
            if (!st.ExamAnswers.isEmpty())
                st.ExamAnswers += u',';
            st.ExamAnswers += QLatin1String(kLetters[k]);
        }
        // Nothing is sent yet; this box only asks, and the sending is useredit_submit's part.
        st.MessageBoxMode = BoxMode::FatigueSubmit;
        showmessages(st, ctx_.windows, QStringLiteral("已完成检测，确定提交？"));
    });
}

void FatigueTestPage::useredit_submit()
{
    guarded("FatigueTestPage.useredit_submit", [&] {
        AppState& st = ctx_.state;
        if (!ctx_.service)
            return;
        // The answers go as letters with commas between them; each letter on its own is encoded like
        // every other value, the commas stay.
        QStringList letters = st.ExamAnswers.split(u',');
        for (QString& l : letters)
            l = encodePathValue(l);
        const QString reply = ctx_.service->idhttp_get(RequestText(QStringLiteral("report/submitExam"))
                                                           .add(QStringLiteral("user_id"), st.UserId)
                                                           .addEncoded(QStringLiteral("report_result"), letters.join(u','))
                                                           .add(QStringLiteral("q_id"), st.ExamId));
        QStringList values;
        // Any code but "0" ends here and leaves level and availability as they were. The values
        // are used by the order of the keys: 0 is the message, 1 the availability, 2 the level.
        if (json_info(st, ctx_.windows, reply, {QStringLiteral("reply"), QStringLiteral("is_show"), QStringLiteral("last_result")},
                      values)
            != QLatin1String("0"))
            return;
        host_.setReportResultLevel(values.at(2));
        host_.setReportAvailability(values.at(1));
        // Asked only after the availability from this reply has been passed on, so the choice of
        // box follows the new answer and not the state before the test.
        st.MessageBoxMode = host_.reportAvailable() ? BoxMode::ReportCheck : BoxMode::ReportOffer;
        showmessages(st, ctx_.windows, values.at(0));
    });
}
