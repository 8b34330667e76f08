/*
 * Runs the service tests, or only waitWithoutGui when the environment variable is set.
 */
#include "TestMain.h"
#include "tst_service.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("RAVOSSA_WAIT_WITHOUT_GUI"))
        return waitWithoutGui(argc, argv);
    return runTests<RequestLayerTest, HttpClientTest, ReplyReaderTest, WaitingTest>(argc, argv);
}
