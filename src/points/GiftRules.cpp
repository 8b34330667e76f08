/*
 * Turns plain values into what the gift and coupon pages show and how a click on a gift card is
 * answered. The functions hold no state and call no service, so they may be called in any order.
 * MyGiftsPage uses usable while it builds its cards and cardZone once one of them is clicked.
 */
#include "points/GiftRules.h"

#include "points/PointsArt.h"
#include "service/ReplyReader.h"

#include <QStringList>

namespace gifts {

QString leftArrow(int first) { return first < 2 ? PointsArt::kArrowLeftOff : PointsArt::kArrowLeft; }

// The slots hold gifts first and first + 1. With 5 gifts, first = 3 shows 3 and 4 and the arrow is
// live; first = 4 shows the last two and it is off.
QString rightArrow(int first, int count) { return first + 1 < count ? PointsArt::kArrowRight : PointsArt::kArrowRightOff; }

QString detailText(const QString& description, const QString& secondLine, const QString& rule)
{
    QStringList lines;
    lines << QStringLiteral("[b]       ") + description + QStringLiteral("[/b]") << secondLine
          << QStringLiteral("[color=skyblue]使用规则[/color]");
    for (const QString& piece : splitText(rule, kRuleLineSeparator))
        lines << QStringLiteral("[color=#8f8f8f]") + piece + QStringLiteral("[/color]");
    return lines.join(u'\n');
}

bool isWebAddress(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool usable(const QString& isUsed, const QString& isExpire)
{
    return isUsed != QLatin1String("1") && isExpire != QLatin1String("1");
}

CardZone cardZone(int card, QPointF inRow)
{
    struct Zones {
        double downloadFrom, downloadTo, detailFrom, detailTo;
    };
    // The status button and "查看详情" of each card, in the 780 by 400 row.
    static constexpr Zones kZones[] = {{25, 110, 145, 190}, {270, 360, 393, 435}, {528, 611, 649, 692}};
    // The x ranges are measured from the row's left edge, not the card's, and include both ends.
    // So x = 300 is Download for card 2 but None for card 1.
    constexpr double kButtonsTop = 350;
    if (card < 1 || card > 3 || inRow.y() < kButtonsTop)
        return CardZone::None;
    const Zones& z = kZones[card - 1];
    const double x = inRow.x();
    if (x >= z.downloadFrom && x <= z.downloadTo)
        return CardZone::Download;
    if (x >= z.detailFrom && x <= z.detailTo)
        return CardZone::Detail;
    return CardZone::None;
}

}  // namespace gifts

namespace coupons {

CardLook cardLook(const QString& status)
{
    const QColor white(255, 255, 255);
    const QColor grey(105, 102, 102);
    if (status == QLatin1String("1"))
        return {PointsArt::kCouponUnused, white, QColor(252, 255, 0), true};
    if (status == QLatin1String("2"))
        return {PointsArt::kCouponUsed, grey, white, false};
    return {PointsArt::kCouponExpired, grey, white, false};
}

QString leftArrow(int offset) { return offset <= 0 ? PointsArt::kCouponLeftOff : PointsArt::kCouponLeft; }

// With 5 coupons, offsets 0 and 1 can still advance, while 2 shows the last three. Below three
// coupons total - 3 is negative, so the arrow is off from offset 0.
QString rightArrow(int offset, int total) { return offset < total - 3 ? PointsArt::kCouponRight : PointsArt::kCouponRightOff; }

}  // namespace coupons
