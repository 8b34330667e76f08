/*
 * Hands both offline test classes to the shared test main macro.
 */
#include "TestMain.h"
#include "tst_offline.h"

RAVOSSA_TEST_MAIN(KeptFilesTest, OfflineProgramTest)
