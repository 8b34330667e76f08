/*
 * Lays out one page whose two tabs share the same card area and fills its records list from the
 * service. The constructor builds a list with a header and a scrollable picture once, and
 * afterwards the tab buttons just switch which of the two is shown, through selectTab. The way in
 * from outside is openRecords: it asks the service, refills ListView6, starts the deferred
 * restyle, and then shows the page with its records tab selected. No field stores the chosen tab;
 * the hidden flag of jifen_jilu is that state, and recordsTabSelected reads it back.
 */
#include "points/PointsGuidePage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "service/ReplyReader.h"
#include "service/ReplyValues.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/SvgPicture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

const QSize kGuideSize(760, 734);

// The records' columns: 序号, 积分项目, 获取积分, 获取时间.
struct Column {
    const char* header;
    int x;
    int width;
};
// Each x is the previous x plus the previous width (0, 90, 390, 540), and the last column ends at
// 540 + 219 = 759, which is kListWidth. The header labels and the row texts both read this table,
// so a changed width moves them together, but the later x values and kListWidth must be adjusted
// by hand.
constexpr Column kColumns[] = {{"序号", 0, 90}, {"积分项目", 90, 300}, {"获取积分", 390, 150}, {"获取时间", 540, 219}};
constexpr int kListWidth = 759;

QString tabStyle(bool selected)
{
    return QStringLiteral("QPushButton { color: %1; background: transparent; border: none; border-bottom: %2; padding: 0; }")
        .arg(selected ? QStringLiteral("#0FAFF1") : palette::caption,
             selected ? QStringLiteral("2px solid #0FAFF1") : QStringLiteral("none"));
}

}  // namespace

PointsGuidePage::PointsGuidePage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("PointsGuidePage"), QStringLiteral("积分中心-积分攻略"), false)
{
    jifen_guide_back = new ArtButton(this, QStringLiteral("jifen_guide_back"), PointsArt::kBack, QRect(34, 24, 22, 22),
                                     QStringLiteral("积分中心"));
    connect(jifen_guide_back, &QAbstractButton::clicked, this, [this] { host_.showPage(PageIndex::PointsHome); });

    auto tab = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 14, 120, 40);
        b->setFont(pixelFont(b->font(), 16, true));
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    jifen_jilu_tag = tab("jifen_jilu_tag", QStringLiteral("积 分 记 录"), 70);
    jifen_gonlue_tag = tab("jifen_gonlue_tag", QStringLiteral("积 分 攻 略"), 200);
    connect(jifen_jilu_tag, &QPushButton::clicked, this, &PointsGuidePage::jifen_jilu_tagClick);
    connect(jifen_gonlue_tag, &QPushButton::clicked, this, &PointsGuidePage::jifen_gonlue_tagClick);

    const QRect area(40, 66, 775, 440);
    makeCard(this, QStringLiteral("jifen_guide_card"), area, QColor::fromString(palette::white), QColor::fromString(palette::line), 12);

    // The records area and the guide's scroll area lie over the same card, so exactly one of them
    // should be visible at a time; selectTab keeps it so.
    jifen_jilu = makeArea(this, QStringLiteral("jifen_jilu"), area);
    auto* header = new QFrame(jifen_jilu);
    header->setObjectName(QStringLiteral("jifen_jilu_header"));
    header->setGeometry(8, 8, kListWidth, 36);
    header->setStyleSheet(QStringLiteral("QFrame#jifen_jilu_header { background: %1; border-radius: 6px; }").arg(palette::header));
    for (const Column& c : kColumns)
        makeLabel(header, QStringLiteral("jifen_jilu_header_%1").arg(c.x), QString::fromUtf8(c.header), 14,
                  QRect(c.x, 0, c.width, 36), Qt::AlignCenter, palette::caption);
    // The list starts below the header, which ends at 8 + 36 = 44, and its height of 440 - 54 =
    // 386 ends it at 432, 8 pixels above the area's bottom.
    ListView6 = new ListView(jifen_jilu, QStringLiteral("ListView6"), QRect(8, 46, kListWidth, area.height() - 54));
    ListView6->setTransparent(true);
    auto* t = new ItemTemplate(ListView6, kTemplate, kRowHeight);
    for (int i = 0; i < 4; ++i)
        t->addText(ListItem::textName(i + 1), QRect(kColumns[i].x, 0, kColumns[i].width, kRowHeight), 13,
                   i == 2 ? QColor(palette::orange) : QColor(palette::text), Qt::AlignCenter, false, Qt::ElideRight);
    // The line takes the row's last pixel, y 36 of 37, so it separates rows without adding to
    // their height.
    t->addPicture(QStringLiteral("Image01"), QRect(0, kRowHeight - 1, kListWidth, 1), PointsArt::kRowLineRecords);

    jifen_gonlue = new QScrollArea(this);
    jifen_gonlue->setObjectName(QStringLiteral("jifen_gonlue"));
    // One pixel less on each side keeps the card's border in view. The 773 pixels left hold the
    // 760 wide picture with 13 to spare for the vertical scroll bar.
    jifen_gonlue->setGeometry(area.adjusted(1, 1, -1, -1));
    jifen_gonlue->setFrameShape(QFrame::NoFrame);
    jifen_gonlue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    jifen_gonlue->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    jifen_gonlue->viewport()->setAutoFillBackground(false);
    jifen_gonlue->verticalScrollBar()->setStyleSheet(thinScrollBarStyle());
    // The picture is read when it is first painted, once the guide tab is chosen.
    auto* guide = new SvgPicture(nullptr, QStringLiteral("jifen_gonlue_picture"), PointsArt::kGuide, QRect(QPoint(0, 0), kGuideSize));
    // The picture is created without a parent because setWidget takes ownership of it.
    jifen_gonlue->setWidget(guide);

    selectTab(true);
}

// Without a service or a reply it returns before the list is touched, so the old rows and the
// current page stay as they are. A reply that lacks "data" throws at that lookup, also before the
// clearing.
void PointsGuidePage::openRecords()
{
    guarded("PointsGuidePage.jifen_crown_tagClick", [&] {
        AppState& st = ctx_.state;
        if (!ctx_.service)
            return;
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/getIntegralDetail"))
                                                               .add(QStringLiteral("user_id"), st.UserId));
        if (!reply)
            return;
        const Json& data = reply->at("data");
        // The count is limited before it is narrowed to int: -3 becomes 0 and 3000000000 becomes
        // INT_MAX instead of wrapping to another number.
        const int count = int(std::clamp<long long>(pointsreply::whole(data, "count"), 0, INT_MAX));
        ListView6->clear();
        ListView6->prepareFill(kTemplate);
        {
            // The update object lives for this block, so it ends before the restyle is started.
            ListUpdate update(*ListView6);
            const Json& list = data.at("list");
            const KeptEntries kept = keptEntries(count, list, ReplyOrder::NewestFirst);
            // The index is the record's place in the reply, and the number shown is that place
            // plus one: if the kept range starts at 5, the top row reads 6.
            for (int i = kept.first; i < kept.end; ++i) {
                const Json& record = list.at(size_t(i));
                ListItem& row = ListView6->addItem();
                row.setText(u"Text01", QString::number(i + 1));
                row.setText(u"Text02", replyText(record.at("name")));
                row.setText(u"Text03", replyText(record.at("integral")));
                row.setText(u"Text04", replyText(record.at("date")));
                ListView6->applyTemplate(row, kTemplate);
            }
        }
        host_.startListRestyle(RestyleCode::PointsRecords, [this] { restyleListView6(); });
        host_.showPage(PageIndex::PointsGuide);
        // The page may still be on the guide tab from an earlier visit, so the records tab is
        // chosen explicitly.
        jifen_jilu_tagClick();
    });
}

void PointsGuidePage::jifen_jilu_tagClick() { selectTab(true); }

void PointsGuidePage::jifen_gonlue_tagClick() { selectTab(false); }

void PointsGuidePage::selectTab(bool records)
{
    jifen_jilu_tag->setStyleSheet(tabStyle(records));
    jifen_gonlue_tag->setStyleSheet(tabStyle(!records));
    jifen_jilu->setVisible(records);
    jifen_gonlue->setVisible(!records);
}

// It asks isHidden, not isVisible: a child of a page that is not on screen is never visible, but
// its own hidden flag still tells which tab was chosen.
bool PointsGuidePage::recordsTabSelected() const { return !jifen_jilu->isHidden(); }

void PointsGuidePage::restyleListView6() { ListView6->restyle(); }

void PointsGuidePage::forgetUser() { ListView6->clear(); }
