/*
 * Lists past reports as cards, three to a list row, and opens or saves the picture behind a
 * clicked card. Loading asks the service for the user's reports, shows either the list or an empty
 * notice, and writes each report's address into the tags of its card's texts and pictures. A click
 * therefore needs no search for the report it hit: the tag of the clicked element is the address
 * to fetch. The place of the click within the row decides whether the host's report window saves
 * the picture or shows it.
 */
#include "reports/ReportHistoryPage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "reports/TReport.h"
#include "service/Pictures.h"
#include "service/ReplyValues.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/SvgPicture.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kTemplate = QStringLiteral("GY3");
const QString kReportName = QStringLiteral("健眼报告");
constexpr int kColumns = 3;
// The cards are 240 wide, which leaves gaps of 17 and 16 pixels: 240 to 257, and 497 to 513.
constexpr int kColumnLeft[kColumns] = {0, 257, 513};
const QString kCards[kColumns] = {QStringLiteral(":/reports/cardBlue.svg"), QStringLiteral(":/reports/cardGreen.svg"),
                                  QStringLiteral(":/reports/cardOrange.svg")};

// Column c (1 … 3) of a row: the texts Text(3c-2) date, Text(3c-1) content, Text(3c) result, the
// pictures Image(3c-2) card, Image(3c-1) result icon, Image(3c) download icon.
const QString& text(int n) { return ListItem::textName(n); }
const QString& image(int n) { return ListItem::imageName(n); }

// The download icons' places in a row, by card.
struct IconBox {
    const char* card;
    double left, right;
};
// `card` is the name of the column's card picture, Image(3c-2). `left` also places the icon in
// buildTemplate, so changing it moves both the icon and the start of its hit area; `right` has to
// be changed along with it.
constexpr IconBox kIconBoxes[kColumns] = {{"Image01", 194, 205}, {"Image04", 451, 461}, {"Image07", 707, 717}};
constexpr double kIconTop = 157;
// The icon is 14 pixels tall from 157, so 170 is its last pixel line.
constexpr double kIconBottom = 170;

void buildTemplate(ListView* list)
{
    auto* t = new ItemTemplate(list, kTemplate, ReportHistoryPage::kRowHeight);
    const QColor white(Qt::white);
    const QColor soft(255, 255, 255, 225);
    for (int c = 1; c <= kColumns; ++c) {
        // For c = 2, x is 257 and the elements are Text04 to Text06 and Image04 to Image06.
        const int x = kColumnLeft[c - 1];
        t->addPicture(image(3 * c - 2), QRect(x, 6, 240, 186));
        t->addText(text(3 * c - 2), QRect(x + 18, 18, 204, 28), 18, white, Qt::AlignLeft | Qt::AlignVCenter, false, Qt::ElideRight);
        t->addText(text(3 * c - 1), QRect(x + 18, 54, 204, 80), 13, soft, Qt::AlignLeft | Qt::AlignTop, true, Qt::ElideRight);
        t->addPicture(image(3 * c - 1), QRect(x + 16, 154, 24, 24));
        t->addText(text(3 * c), QRect(x + 46, 154, 130, 24), 15, white, Qt::AlignLeft | Qt::AlignVCenter, false, Qt::ElideRight);
        // The places are doubles for the comparison with a click, but whole numbers, so nothing is
        // lost when QRect takes them as integers.
        t->addPicture(image(3 * c), QRect(kIconBoxes[c - 1].left, kIconTop, 12, 14));
    }
}

}  // namespace

ReportHistoryPage::ReportHistoryPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("ReportHistoryPage"), QStringLiteral("健眼报告--历史报告"), false)
{
    auto* back = new QPushButton(this);
    back->setObjectName(QStringLiteral("report_history_back"));
    back->setGeometry(30, 16, 120, 32);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 6px; }"
                                       "QPushButton:hover { background: #EEF4FA; }"));
    auto* arrow = new SvgPicture(back, QStringLiteral("report_history_back_arrow"), QStringLiteral(":/reports/back.svg"),
                                 QRect(6, 6, 20, 20));
    // Arrow and caption lie on top of the button as its children; passing mouse events through
    // keeps a click on either of them a click on the button.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* caption = makeLabel(back, QStringLiteral("report_history_back_label"), QStringLiteral("历史报告"), 20,
                                QRect(30, 0, 90, 32), Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    report_history_back = back;
    connect(back, &QPushButton::clicked, this, &ReportHistoryPage::report_history_backClick);

    ListView2 = new ListView(this, QStringLiteral("ListView2"), QRect(50, 62, 776, 446));
    ListView2->setTransparent(true);
    buildTemplate(ListView2);
    connect(ListView2, &ListView::mouseDown, this, &ReportHistoryPage::ListView2MouseDown);
    connect(ListView2, &ListView::itemClickEx, this, &ReportHistoryPage::ListView2ItemClickEx);

    report_listview_empty = new SvgPicture(this, QStringLiteral("report_listview_empty"), QStringLiteral(":/reports/emptyHistory.svg"),
                                           QRect(368, 130, 120, 110));
    report_listview_label = makeLabel(this, QStringLiteral("report_listview_label"), QString(), 15, QRect(128, 254, 600, 56),
                                      Qt::AlignCenter, palette::muted);
    report_listview_label->setWordWrap(true);
    // Both stay hidden until a load finds no reports; from then on report_historyClick shows
    // either this pair or the list.
    report_listview_empty->hide();
    report_listview_label->hide();
}

void ReportHistoryPage::report_historyClick()
{
    guarded("ReportHistoryPage.report_historyClick", [&] {
        AppState& st = ctx_.state;
        if (st.UserId.isEmpty()) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("获取历史报告，请先登录！"));
            return;
        }
        const std::optional<nlohmann::ordered_json> json =
            askService(ctx_, RequestText(QStringLiteral("report/getMyReport")).add(QStringLiteral("user_id"), st.UserId));
        // The page is switched only after the count has been read, so a failed request or a count
        // that is not a number leaves the current page in place.
        if (!json)
            return;
        const nlohmann::ordered_json& data = json->at("data");
        bool isNumber = false;
        const int count = replyText(data.at("count")).toInt(&isNumber);
        if (!isNumber)
            return;
        // A negative count is treated like zero. `info` is not read on this path, so a reply
        // without reports may lack it.
        const bool empty = count <= 0;
        ListView2->setVisible(!empty);
        report_listview_empty->setVisible(empty);
        report_listview_label->setVisible(empty);
        host_.showPage(PageIndex::ReportHistory);
        if (empty) {
            report_listview_label->setText(QStringLiteral("您还未曾获取过眼健康管理报告\r\n每月底到月初将会开放入口，请多留意"));
            return;
        }

        ListView2->clear();
        ListView2->prepareFill(kTemplate);
        {
            ListUpdate update(*ListView2);
            const nlohmann::ordered_json& info = data.at("info");
            // The history comes oldest month first; the newest reports are the ones kept.
            const KeptEntries kept = keptEntries(count, info, ReplyOrder::OldestFirst);
            // The kept entries run from `first` up to but not including `end`. With first 2 and
            // end 14, twelve cards are shown, and k = 1 … 12 reads info[2] … info[13].
            const int shown = kept.end - kept.first;
            // Points to the row being filled. It is set before its first use because k = 1 opens a
            // row, and it is replaced at each further addItem, so a row is finished before the
            // next one is added.
            ListItem* row = nullptr;
            for (int k = 1; k <= shown; ++k) {
                const nlohmann::ordered_json& report = info.at(size_t(kept.first + k - 1));
                const QString date = replyText(report.at("date"));
                const QString content = replyText(report.at("content"));
                const QString url = replyText(report.at("report_url"));
                const QString result = replyText(report.at("report_result"));

                // k counts from 1, so reports 1, 4, 7 and so on open a new row.
                if (k % kColumns == 1)
                    row = &ListView2->addItem();
                // Report 5 gives (5 - 1) % 3 + 1 = 2, the middle card of the second row.
                const int c = (k - 1) % kColumns + 1;
                row->setText(text(3 * c - 2), date);
                row->setText(text(3 * c - 1), content);
                row->setText(text(3 * c), result);
                row->setPicture(image(3 * c - 2), ItemPicture::svg(kCards[c - 1]));
                row->setPicture(image(3 * c - 1), ItemPicture::svg(QStringLiteral(":/reports/resultIcon.svg")));
                row->setPicture(image(3 * c), ItemPicture::svg(QStringLiteral(":/reports/download.svg")));
                // All three texts and three pictures of the card carry the address, so whichever
                // of them is clicked leads to the same report.
                for (int n = 3 * c - 2; n <= 3 * c; ++n) {
                    row->setTagText(text(n), url);
                    row->setTagText(image(n), url);
                }
                // Applied once per row, after its last card. Five reports apply it at k = 3 and
                // again at k = 5, where the row holds only two cards; without the second condition
                // that row would be left out.
                if (c == kColumns || k == shown)
                    ListView2->applyTemplate(*row, kTemplate);
            }
        }
        host_.startListRestyle(RestyleCode::ReportHistory, [this] { ListView2->restyle(); });
    });
}

void ReportHistoryPage::report_history_backClick() { host_.showPage(PageIndex::Report); }

// Only records the place in the shared state; ListView2ItemClickEx works from its own `local` and
// does not read it.
void ReportHistoryPage::ListView2MouseDown(QPointF pos)
{
    ctx_.state.ListMouseX = pos.x();
    ctx_.state.ListMouseY = pos.y();
}

// The place is taken within the clicked row, so a scrolled list finds its icons as an unscrolled one.
bool ReportHistoryPage::onDownloadIcon(const QString& drawable, QPointF local)
{
    // The edges count as hits. A click at (455, 160) on Image04 lies within 451 to 461 and 157 to
    // 170 and is a hit; the same place reported for Image01 fails, because only that card's own
    // box is compared.
    for (const IconBox& box : kIconBoxes)
        if (drawable == QLatin1String(box.card))
            return local.x() >= box.left && local.x() <= box.right && local.y() >= kIconTop && local.y() <= kIconBottom;
    return false;
}

void ReportHistoryPage::ListView2ItemClickEx(int row, const QString& drawable, QPointF local)
{
    guarded("ReportHistoryPage.ListView2ItemClickEx", [&] {
        // An empty name has no tag to look up, and without the service no picture can be fetched.
        if (row < 0 || row >= ListView2->count() || drawable.isEmpty() || !ctx_.service)
            return;
        const QString url = ListView2->item(row).tagText(drawable);
        // An element without an address has no report behind it, so the click does nothing.
        if (url.isEmpty())
            return;
        const bool save = onDownloadIcon(drawable, local);
        QImage picture;
        savepics(*ctx_.service, url, picture);
        TReport& window = host_.reportWindow();
        // Picture and name are handed over before the branch, so saving and showing work from the
        // same report.
        window.setPicture(picture);
        window.setFileName(kReportName);
        if (save)
            window.useredit_commitClick();
        else
            window.showPicture();
    });
}
