#pragma once

#include "ball/TMain.h"
#include "device/BoxLink.h"
#include "TestContext.h"

#include <QTest>

// Plugs the simulated box in and waits until the ball's link holds it and has its serial number.
inline void holdBox(TestContext& t, TMain& ball)
{
    t.hid.plug();
    QTRY_VERIFY(ball.link->boxHeld());
    QTRY_VERIFY(!t.state.DeviceSerial.isEmpty());
}
