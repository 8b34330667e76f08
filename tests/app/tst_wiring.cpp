#include "tst_app.h"

#include "ball/TMain.h"
#include "device/BoxLink.h"
#include "FakePorts.h"
#include "LocalService.h"
#include "platform/linux/CurlHttpClient.h"
#include "service/ServiceClient.h"
#include "TestContext.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

void ServiceWiringTest::connectionModeRecordAndClosingReachTheService()
{
    LocalService web;
    web.setFallback({R"({"error_code":0,"msg":"ok","data":{}})"});
    CurlHttpClient http;
    TestContext t;
    ServiceClient client(http, web.serviceUrl(), t.waits, t.clock);
    FakeMainWindow main;
    t.windows.main = &main;
    t.ctx.service = &client;
    t.state.UserId = "8";
    t.hid.setSerial("RV 0001/2");   // a serial that needs encoding on its way into the path

    TMain ball(t.ctx);
    QTRY_VERIFY(ball.deferredStartDone());
    web.clearRequests();   // the first usage upload of the start
    t.hid.plug();
    QTRY_COMPARE(t.state.DeviceSerial, QStringLiteral("RV 0001/2"));
    QTRY_VERIFY(!web.requests().isEmpty());
    QCOMPARE(web.requests().first().path,
             LocalService::kServicePath + "user/userConn/user_id/8/device_code/RV%200001%2F2");
    QCOMPARE(t.state.LastReply, QStringLiteral("0"));   // the reply's error code

    // The box reports "off" while a mode period is open: the period goes to the service.
    web.clearRequests();
    t.state.PreviousModeId = "10";
    t.state.ModeStartTime = "1772400000";
    t.state.ModeIndex = "0";
    ball.link->HidcontrolDeviceData(ball.link->heldDevice(), 0, "RBV=0,00000000,00,0A,00");
    QCOMPARE(web.requests().size(), 1);
    QVERIFY2(web.requests().first().path.startsWith(
                 LocalService::kServicePath + "light/getModeRecord/user_id/8/mode_id/10/start_time/1772400000/end_time/"),
             qPrintable(web.requests().first().path));
    QCOMPARE(t.state.ModeStartTime, QStringLiteral("0"));

    web.clearRequests();
    ball.FormClose();
    QCOMPARE(web.requests().size(), 1);
    QVERIFY(web.requests().first().path.startsWith(LocalService::kServicePath + "user/moist_close/user_id/8/level/0/time/"));
}

// A box plugged in while a request waits is taken once the request is over, not in the middle of the
// handler that waits.
void ServiceWiringTest::boxNewsWaitsForTheRequest()
{
    LocalService web;
    LocalService::Reply held{R"({"error_code":0,"msg":"ok","data":{}})"};
    held.held = true;
    web.reply("message/getVersion", held);
    CurlHttpClient http;
    TestContext t;
    ServiceClient client(http, web.serviceUrl(), t.waits, t.clock);
    t.ctx.service = &client;
    TMain ball(t.ctx);
    QTRY_VERIFY(ball.deferredStartDone());

    bool takenDuringWait = true;
    QTimer::singleShot(0, &ball, [&] {
        t.hid.plug();
        QTimer::singleShot(200, &ball, [&] {
            takenDuringWait = ball.link->boxHeld();
            web.releaseHeld();
        });
    });
    QVERIFY(!client.idhttp_get(QStringLiteral("message/getVersion")).isEmpty());
    QVERIFY(!takenDuringWait);
    QVERIFY(!ball.link->boxHeld());   // the waiting handler's later steps still see no box
    QTRY_VERIFY(ball.link->boxHeld());
    QTRY_COMPARE(t.state.DeviceSerial, BoxSimulator::kDefaultSerial);

    // A status report made during a wait (the box's own key) changes the caption only afterwards.
    const QString before = ball.Model_Select->text();
    QString duringWait;
    QTimer::singleShot(0, &ball, [&] {
        t.hid.pressKey();
        QTimer::singleShot(200, &ball, [&] {
            duringWait = ball.Model_Select->text();
            web.releaseHeld();
        });
    });
    QVERIFY(!client.idhttp_get(QStringLiteral("message/getVersion")).isEmpty());
    QCOMPARE(duringWait, before);
    QCOMPARE(ball.Model_Select->text(), before);
    QTRY_VERIFY(ball.Model_Select->text() != before);
}
