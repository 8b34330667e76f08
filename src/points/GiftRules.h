#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

// The rules of the gift exchange and the coupons that need no window: which arrow pictures the paging
// shows, how a gift's detail text is written, where a click on a card of my gifts lands, how a coupon
// card looks by its status.
namespace gifts {

// A gift's rule text arrives as pieces joined by the two characters backslash and r (a line break as
// the service's text form writes it).
inline const QString kRuleLineSeparator = QStringLiteral("\\r");

// The home's two slots show the gifts from the first shown position `first` (1-based) of `count`.
QString leftArrow(int first);
QString rightArrow(int first, int count);

// The detail page's text block, in the markup of formatted texts: the gift's description in bold after
// seven spaces, a second line, the heading of the rules and one grey line for each piece of `rule`.
QString detailText(const QString& description, const QString& secondLine, const QString& rule);

// The product link of a gift opens in the browser only when it is a web address.
bool isWebAddress(const QString& address);

// A gift of my gifts can be used unless it is used or expired.
bool usable(const QString& isUsed, const QString& isExpire);

// What a click on a card of my gifts does, by the card (1, 2 or 3, left to right) and the place in the
// row: the status button downloads the gift, "查看详情" shows it.
enum class CardZone { None, Download, Detail };
CardZone cardZone(int card, QPointF inRow);

}  // namespace gifts

namespace coupons {

// A coupon card by the coupon's status: "1" unused, "2" used, anything else expired.
struct CardLook {
    QString picture;
    QColor numberColour;   // the number and the validity
    QColor valueColour;    // the face value and the name
    bool savable = false;
};
CardLook cardLook(const QString& status);

// The three cards show the coupons after the first `offset` of `total`.
QString leftArrow(int offset);
QString rightArrow(int offset, int total);

}  // namespace coupons
