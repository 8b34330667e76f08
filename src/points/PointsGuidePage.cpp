#include "points/PointsGuidePage.h"

PointsGuidePage::PointsGuidePage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("PointsGuidePage"), QStringLiteral("积分中心-积分攻略"))
{
}

void PointsGuidePage::restyleListView6() {}
