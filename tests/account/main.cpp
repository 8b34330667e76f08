/*
 * Hands the account's test classes to the test main macro.
 */
#include "TestMain.h"
#include "tst_account.h"

RAVOSSA_TEST_MAIN(AccountRulesTest, LoginTest, ProfileTest, CodeDialogsTest)
