#pragma once

#include "points/OverlayPanel.h"

#include <QStringList>

// The ranking rules panel jifen_paihanban: a fixed text. Its "Ｘ" is the home's to handle: over the
// friends panel it closes the rules alone.
class RankingRulesPanel : public OverlayPanel {
    Q_OBJECT
public:
    RankingRulesPanel(PageHost& host, QWidget* page);

    static const QStringList& lines();

    QLabel* jifen_paihanban_text = nullptr;
};
