#include "points/PointsHomePage.h"

PointsHomePage::PointsHomePage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("PointsHomePage"), QStringLiteral("积分中心"))
{
}

void PointsHomePage::jifen_show() {}

void PointsHomePage::quitRank() {}

void PointsHomePage::openRankingRules() {}

void PointsHomePage::showLoginAccount(const QString& nickname, const QString& title)
{
    loginNickname = nickname;
    loginTitle = title;
}

void PointsHomePage::showLoginPoints(const LoginPoints& points) { loginPoints = points; }

void PointsHomePage::showAmbassadorStatus(const QString& status) { ambassadorStatus = status; }

void PointsHomePage::restyleListView5() {}

void PointsHomePage::restyleListView7() {}
