#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 1 of the main window. The points home: points, today's formula, the level title, the group ranking
// and the gift slots.
// Its controls and handlers come with its own work; the frame calls it only through these.
class PointsHomePage : public MainWindowPage {
    Q_OBJECT
public:
    explicit PointsHomePage(TLightSource& main);

    // Refreshes the home for the current account (logged in or out).
    void jifen_show();
    // Leaves the ranking group the user confirmed in the message box.
    void quitRank();
    // Shows the ranking-rules panel over the dimmed window.
    void openRankingRules();
    // The deferred passes over the team ranking ListView5 (Timer2 code 5) and the ranking friends
    // ListView7 (code 4).
    void restyleListView5();
    void restyleListView7();
};
