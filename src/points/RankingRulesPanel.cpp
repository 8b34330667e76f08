/*
 * Shows five fixed lines of rules in one label, taking them from a static list that lines() hands
 * out by reference.
 */
#include "points/RankingRulesPanel.h"

#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QStringList>

RankingRulesPanel::RankingRulesPanel(PageHost& host, QWidget* page)
    : OverlayPanel(host, page, QStringLiteral("jifen_paihanban"), QStringLiteral("排行榜规则"), QSize(320, 326))
{
    // Seventeen characters to a line: the first rule's ideographic spaces end its line after "全".
    jifen_paihanban_text = makeLabel(this, QStringLiteral("jifen_paihanban_text"), lines().join(u'\n'), 15,
                                     QRect(28, 58, 266, 256), Qt::AlignLeft | Qt::AlignTop, palette::textSoft);
    // The newlines only separate the rules; the longer ones still have to break within the label's
    // 266 pixels.
    jifen_paihanban_text->setWordWrap(true);
}

const QStringList& RankingRulesPanel::lines()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList kLines = {
        QStringLiteral("邀请伙伴参与排行可额外获得积分。"),
        QStringLiteral("1、新人成功加入排行榜后，新排行榜全\u3000\u3000\u3000员各增加72积分；"),
        QStringLiteral("2、每个团组上限50人；"),
        QStringLiteral("3、用户退出排行榜后，因其加入排行榜获得积分的其他用户同时扣除72积分；"),
        QStringLiteral("4、用户退出排行榜后，本人在排行榜内获得所有积分全都清零，若积分不足则无法退榜。"),
    };
    return kLines;
}
