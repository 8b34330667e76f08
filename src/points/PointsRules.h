#pragma once

#include "core/BoxMode.h"

#include <QPoint>
#include <QString>

// The points centre's rules that need no window: the ranking chart's bars, the total as the home shows
// it, the header's two layouts, what the friends panel sends and how it reads the answer.
namespace points {

// The chart: a bar stands on the base line; 800 points a week or more fill its whole height.
inline constexpr int kBarBase = 230;
inline constexpr int kBarFullHeight = 166;
inline constexpr int kBarFullPoints = 800;
inline constexpr int kBarWidth = 20;
inline constexpr int kValueAboveBar = 26;   // the value label's top, above the bar's top
inline constexpr int kChartColumns = 6;

// The bar's height in pixels for a week's points (not negative), rounded to a whole pixel.
int barHeight(long long weeklyPoints);

// The total points as shown: the service's text when it is a whole number, otherwise "0".
QString shownTotal(const QString& total);

// Where the header's parts go: one layout for the gift exchange ("0"), one for the related products.
struct HeaderLayout {
    QPoint user;          // jifen_user
    QPoint tag;           // jifen_tag
    QPoint sumTag;        // jifen_sum_tag ("总积分")
    QPoint sum;           // jifen_sum
    double sumPx;         // its font size
    bool sumCentred;      // centred on its place, else from its left edge
    QPoint crownTag;      // jifen_crown_tag (records and guide)
};
const HeaderLayout& headerLayout(bool exchange);

// The mobile number typed for a new friend: the message that refuses it, or empty when it may be sent.
QString friendNumberError(const QString& typed);

// The friends panel's reading of the add request's answer: the message and its mode, none for codes
// the service may give without a meaning here. "0" also rebuilds the group first.
struct InviteAnswer {
    QString message;   // empty: nothing is shown
    BoxMode mode = BoxMode::Plain;
};
InviteAnswer inviteAnswer(const QString& errorCode);

}  // namespace points
