/*
 * Lays out the ranking panel: two header labels that start at zero, a list with one row template,
 * and the close button's handler. The constructor adds no rows; the list and the labels are public
 * members, so they can be filled from outside once the panel exists.
 */
#include "points/RankingPanel.h"

#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "points/PointsArt.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QToolButton>

RankingPanel::RankingPanel(PageHost& host, QWidget* page)
    : OverlayPanel(host, page, QStringLiteral("jifen_paihan_list"), QStringLiteral("当前团队排行明细"), QSize(320, 397))
{
    jifen_paihan_list_integral = makeLabel(this, QStringLiteral("jifen_paihan_list_integral"), QStringLiteral("本周积分：0"), 14,
                                           QRect(20, 50, 150, 26), Qt::AlignLeft | Qt::AlignVCenter, palette::text);
    jifen_paihan_list_rank = makeLabel(this, QStringLiteral("jifen_paihan_list_rank"), QStringLiteral("排名：第 0 名"), 14,
                                       QRect(170, 50, 130, 26), Qt::AlignRight | Qt::AlignVCenter, palette::blue);

    ListView5 = new ListView(this, QStringLiteral("ListView5"), QRect(12, 84, 296, 302));
    auto* t = new ItemTemplate(ListView5, kTemplate, kRowHeight);
    t->addPicture(QStringLiteral("Image01"), QRect(8, 11, 24, 28));
    t->addText(QStringLiteral("Text01"), QRect(36, 0, 54, kRowHeight), 13, QColor(palette::caption), Qt::AlignCenter);
    t->addPicture(QStringLiteral("Image02"), QRect(94, 11, 27, 27));
    t->addText(QStringLiteral("Text02"), QRect(130, 0, 90, kRowHeight), 14, QColor(palette::text),
               Qt::AlignLeft | Qt::AlignVCenter, false, Qt::ElideRight);
    // Ends at x 288 (214 + 74), the same right edge as the row line below (8 + 280).
    t->addText(QStringLiteral("Text03"), QRect(214, 0, 74, kRowHeight), 13, QColor(palette::blue),
               Qt::AlignRight | Qt::AlignVCenter, false, Qt::ElideRight);
    // Drawn on the row's last pixel line, y 49 of 50, so the rows are divided without growing
    // taller.
    t->addPicture(QStringLiteral("Image03"), QRect(8, kRowHeight - 1, 280, 1), PointsArt::kRowLineRanking);

    // The panel does not hide itself here; closing is left to the host.
    connect(closeButton(), &QAbstractButton::clicked, this, [this] { host_.close_bg(); });
}
