#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// What the login reply holds for the points pages: the login reads these from its one reply and the
// pages show them.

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

// The ambassador figures of the login reply.
struct LoginAmbassador {
    QString nickname;    // ds_nickname
    QString exCount;     // ds_ex_count
    QString lightCoin;   // ds_light_coin and the withdrawal balance jifen_tixian_value
    QString selfUrl;     // the promotion code picture, tag text of dx_btn1
    QString posterUrl;   // the poster picture, tag text of dx_btn3
};
