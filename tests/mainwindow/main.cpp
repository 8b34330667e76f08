/*
 * Supplies the program's entry point for running the main-window test classes.
 */
#include "TestMain.h"
#include "tst_mainwindow.h"

RAVOSSA_TEST_MAIN(FrameTest, MessageBoxTest, MarkupTest, MainWindowWiringTest, ListTest)
