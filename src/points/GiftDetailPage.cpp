#include "points/GiftDetailPage.h"

GiftDetailPage::GiftDetailPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("GiftDetailPage"), QString())
{
}

void GiftDetailPage::exchangeGift() {}
