#include "points/MyGiftsPage.h"

MyGiftsPage::MyGiftsPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("MyGiftsPage"), QStringLiteral("积分中心－－我的礼物"))
{
}

void MyGiftsPage::openMyGifts() {}

void MyGiftsPage::restyleListView4() {}
