/*
 * Hands the five device test classes to one test entry point.
 */
#include "TestMain.h"
#include "tst_device.h"

RAVOSSA_TEST_MAIN(ProtocolTest, StatusRulesTest, LinkTest, SimulatorTest, HidapiTest)
