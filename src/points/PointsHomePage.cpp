#include "points/PointsHomePage.h"

PointsHomePage::PointsHomePage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("PointsHomePage"), QStringLiteral("积分中心"))
{
}

void PointsHomePage::jifen_show() {}

void PointsHomePage::quitRank() {}

void PointsHomePage::openRankingRules() {}

void PointsHomePage::restyleListView5() {}

void PointsHomePage::restyleListView7() {}
