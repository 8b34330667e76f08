#pragma once

#include "points/OverlayPanel.h"

class ListView;

// The group ranking panel jifen_paihan_list over the points home: this week's members with their
// badges, pictures and points (ListView5), the user's own points and place.
class RankingPanel : public OverlayPanel {
    Q_OBJECT
public:
    RankingPanel(PageHost& host, QWidget* page);

    static inline const QString kTemplate = QStringLiteral("GY6");
    static constexpr int kRowHeight = 50;

    QLabel* jifen_paihan_list_integral = nullptr;   // "本周积分：" + points
    QLabel* jifen_paihan_list_rank = nullptr;       // "排名：第 n 名"
    ListView* ListView5 = nullptr;
};
