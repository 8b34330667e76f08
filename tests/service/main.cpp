#include "TestMain.h"
#include "tst_service.h"

RAVOSSA_TEST_MAIN(RequestLayerTest, HttpClientTest, ReplyReaderTest, WaitingTest)
