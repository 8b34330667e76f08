/*
 * Hands the points, gift and ambassador test classes to the shared test main macro.
 */
#include "TestMain.h"
#include "tst_gifts.h"
#include "tst_points.h"

RAVOSSA_TEST_MAIN(PointsHomeTest, GroupRankingTest, RankingFriendsTest, PointsRecordsTest, LoginPointsTest, GiftExchangeTest,
                  MyGiftsTest, CouponsTest, AmbassadorTest)
