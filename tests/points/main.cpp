#include "TestMain.h"
#include "tst_points.h"

RAVOSSA_TEST_MAIN(PointsHomeTest, GroupRankingTest, RankingFriendsTest, PointsRecordsTest, LoginPointsTest, CouponsTest, AmbassadorTest)
