/*
 * Hands the three storage test classes to the shared test main.
 */
#include "TestMain.h"
#include "tst_storage.h"

RAVOSSA_TEST_MAIN(RecordsTest, ProtectorTest, UsageTest)
