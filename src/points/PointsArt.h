#pragma once

#include <QString>

// The artwork of the points centre, SVG files under :/points/.
namespace PointsArt {
inline const QString kBanner = QStringLiteral(":/points/banner.svg");            // the home's header
inline const QString kGiftBag = QStringLiteral(":/points/giftBag.svg");          // the gift-bag strip
inline const QString kChartGrid = QStringLiteral(":/points/chartGrid.svg");      // behind the bars
inline const QString kBarOther = QStringLiteral(":/points/barOther.svg");
inline const QString kBarOwn = QStringLiteral(":/points/barOwn.svg");
inline const QString kLoggedOut = QStringLiteral(":/points/loggedOut.svg");      // in place of figures and chart
inline const QString kMyGifts = QStringLiteral(":/points/myGifts.svg");
inline const QString kMyGiftsOff = QStringLiteral(":/points/myGiftsOff.svg");
inline const QString kRecords = QStringLiteral(":/points/records.svg");          // beside the total
inline const QString kAddFriend = QStringLiteral(":/points/addFriend.svg");
inline const QString kRankingDetail = QStringLiteral(":/points/rankingDetail.svg");
inline const QString kRankingRules = QStringLiteral(":/points/rankingRules.svg");
inline const QString kBadge = QStringLiteral(":/points/badge%1.svg");            // 1 to 3
inline const QString kMemberAvatar = QStringLiteral(":/points/avatar.svg");      // a member without a picture
// The lines under the rows of each list, at the list's width (list pictures keep their proportions).
inline const QString kRowLineRanking = QStringLiteral(":/points/rowLineRanking.svg");   // 280
inline const QString kRowLineFriends = QStringLiteral(":/points/rowLineFriends.svg");   // 569
inline const QString kRowLineRecords = QStringLiteral(":/points/rowLineRecords.svg");   // 759
inline const QString kGuide = QStringLiteral(":/points/guide.svg");              // the points guide
// The gift exchange: the home's paging arrows, the slots' frame, the detail page's small icons.
inline const QString kArrowLeft = QStringLiteral(":/points/arrowLeft.svg");
inline const QString kArrowLeftOff = QStringLiteral(":/points/arrowLeftOff.svg");     // at the first gift
inline const QString kArrowRight = QStringLiteral(":/points/arrowRight.svg");
inline const QString kArrowRightOff = QStringLiteral(":/points/arrowRightOff.svg");   // at the last two
inline const QString kGiftSlot = QStringLiteral(":/points/giftSlot.svg");
inline const QString kDetailPrice = QStringLiteral(":/points/detailPrice.svg");
inline const QString kDetailExchange = QStringLiteral(":/points/detailExchange.svg");   // exchanged for points
inline const QString kDetailDownload = QStringLiteral(":/points/detailDownload.svg");   // held, to download
inline const QString kDetailDate = QStringLiteral(":/points/detailDate.svg");
// My gifts: a card, and its status button for a gift that can be used or not.
inline const QString kMyGiftCard = QStringLiteral(":/points/myGiftCard.svg");
inline const QString kGiftUsable = QStringLiteral(":/points/giftUsable.svg");
inline const QString kGiftUnusable = QStringLiteral(":/points/giftUnusable.svg");
// Coupons: the card by status and the paging arrows.
inline const QString kCouponUnused = QStringLiteral(":/points/couponUnused.svg");
inline const QString kCouponUsed = QStringLiteral(":/points/couponUsed.svg");
inline const QString kCouponExpired = QStringLiteral(":/points/couponExpired.svg");
inline const QString kCouponLeft = QStringLiteral(":/points/couponLeft.svg");
inline const QString kCouponLeftOff = QStringLiteral(":/points/couponLeftOff.svg");
inline const QString kCouponRight = QStringLiteral(":/points/couponRight.svg");
inline const QString kCouponRightOff = QStringLiteral(":/points/couponRightOff.svg");
// The ambassador page's buttons and the light-coin rules.
inline const QString kAmbDetail = QStringLiteral(":/points/ambDetail.svg");
inline const QString kAmbCode = QStringLiteral(":/points/ambCode.svg");
inline const QString kAmbCoupons = QStringLiteral(":/points/ambCoupons.svg");
inline const QString kAmbPoster = QStringLiteral(":/points/ambPoster.svg");
inline const QString kAmbWithdraw = QStringLiteral(":/points/ambWithdraw.svg");
inline const QString kAmbRules = QStringLiteral(":/points/ambRules.svg");
inline const QString kCoinRules = QStringLiteral(":/points/coinRules.svg");
inline const QString kBack = QStringLiteral(":/reports/back.svg");
}  // namespace PointsArt
