/*
 * Lists the five test classes this report test program runs.
 */
#include "TestMain.h"
#include "tst_reports.h"

RAVOSSA_TEST_MAIN(ReportPageTest, FatigueTestTest, ReportHistoryTest, PictureWindowsTest, ReplyValueTest)
