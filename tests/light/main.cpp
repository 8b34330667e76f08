/*
 * Lists the test classes that make up the light test program.
 */
#include "TestMain.h"
#include "tst_light.h"

RAVOSSA_TEST_MAIN(LightRenderTest, LightLibraryTest, DimmingTest)
