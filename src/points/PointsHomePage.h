#pragma once

#include "mainwindow/MainWindowPage.h"

#include <nlohmann/json.hpp>

// The points figures of the login reply, for the home's header, formula, week and ranking.
struct LoginPoints {
    QString baseIntegral;      // daily points
    QString extraIntegral;     // extra reward points
    QString icount;            // reward multiplier
    QString todaySum;          // today's total
    QString integral;          // total points, "0" when the reply's was no whole number
    QString start;             // the ranking week
    QString end;
    QString num;               // for "你当前排名第" + num + "位"
    nlohmann::ordered_json list;   // the gifts of the exchange panel
    int rankCount = 0;
    nlohmann::ordered_json id;     // the user as the ranking knows it
    nlohmann::ordered_json rank;   // the group members, in ranking order
    bool giftBagEnabled = false;   // is_change not "0"
};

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

    // What the login writes here. The page keeps the values until it is built to show them: the
    // nickname and title go to jifen_user and jifen_tag with the title's crown in jifen_crown; the
    // figures fill the formula, the total jifen_sum, the week and rank labels, the gift slots (list) and,
    // through jifen_cuser, the group ranking (id, rank, rankCount); giftBagEnabled paints the gift-bag
    // button active or grey.
    void showLoginAccount(const QString& nickname, const QString& title);
    void showLoginPoints(const LoginPoints& points);
    // The ambassador entry jifen_logo_btn: "眼健康传播大使" (width 100) for an ambassador ("1"),
    // "成为眼健康传播大使" (width 127) otherwise.
    void showAmbassadorStatus(const QString& status);

    QString loginNickname;
    QString loginTitle;
    LoginPoints loginPoints;
    QString ambassadorStatus;
    // The deferred passes over the team ranking ListView5 (Timer2 code 5) and the ranking friends
    // ListView7 (code 4).
    void restyleListView5();
    void restyleListView7();
};
