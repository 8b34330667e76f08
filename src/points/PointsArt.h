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
inline const QString kBack = QStringLiteral(":/reports/back.svg");
}  // namespace PointsArt
