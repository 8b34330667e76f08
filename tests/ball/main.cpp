/*
 * Hands the three ball test classes to the shared test main.
 */
#include "TestMain.h"
#include "tst_ball.h"

RAVOSSA_TEST_MAIN(BallTest, ExerciseTest, MenuTest)
