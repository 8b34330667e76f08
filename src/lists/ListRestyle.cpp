/*
 * Sends the code of a filled list to the page that owns it. Most pages wrap the pass in a method
 * of their own, while codes 1 and 2 reach the list directly. The page a code names must exist by
 * the time the pass runs.
 */
#include "lists/ListRestyle.h"

#include "lists/ListView.h"
#include "mainwindow/TLightSource.h"
#include "messages/HelpPage.h"
#include "messages/MessagesPage.h"
#include "points/AmbassadorPage.h"
#include "points/MyGiftsPage.h"
#include "points/PointsGuidePage.h"
#include "points/PointsHomePage.h"
#include "reports/FatigueTestPage.h"
#include "reports/ReportHistoryPage.h"

void restyleList(TLightSource& main, int code)
{
    switch (code) {
    case 0:
        main.messagesPage->restyleListView1();
        break;
    case 1:
        main.fatigueTestPage->ListView3->restyle();
        // restyle() touches only the items and their layout, so the background needs this call of
        // its own.
        main.fatigueTestPage->ListView3->setTransparent(true);
        break;
    case 2:
        main.reportHistoryPage->ListView2->restyle();
        break;
    case 3:
        main.myGiftsPage->restyleListView4();
        break;
    case 4:
        main.pointsHomePage->restyleListView7();
        break;
    case 5:
        main.pointsHomePage->restyleListView5();
        break;
    case 6:
        main.pointsGuidePage->restyleListView6();
        break;
    case 7:
        main.ambassadorPage->restyleListView8();
        break;
    case 8:
        main.helpPage->restyleListView9();
        break;
    case 9:
        main.myGiftsPage->openMyGifts();
        break;
    default:
        break;
    }
}
