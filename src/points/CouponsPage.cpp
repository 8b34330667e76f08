#include "points/CouponsPage.h"

CouponsPage::CouponsPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("CouponsPage"), QString())
{
}
