/*
 * Names the three test classes that this test program runs.
 */
#include "TestMain.h"
#include "tst_messages.h"

RAVOSSA_TEST_MAIN(MessagesPageTest, HelpPageTest, LightFeedbackTest)
