/*
 * Only code 9 acts here, and it needs main.myGiftsPage to exist already.
 */
#include "mainwindow/ListRestyle.h"

#include "mainwindow/TLightSource.h"
#include "points/MyGiftsPage.h"

void restyleList(TLightSource& main, int code)
{
    switch (code) {
    case 9:
        main.myGiftsPage->openMyGifts();
        break;
    default:
        break;
    }
}
