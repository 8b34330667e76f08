/*
 * Names the nine app test classes handed to one RAVOSSA_TEST_MAIN.
 */
#include "TestMain.h"
#include "tst_app.h"

RAVOSSA_TEST_MAIN(StartupTest, InstanceTest, PlatformTest, ActivityTest, ServiceWiringTest, ShellTest, UpdateTest, MinformTest, QuitTest)
