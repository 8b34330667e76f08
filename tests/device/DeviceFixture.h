#pragma once

#include "ball/BoxReports.h"
#include "device/BoxLink.h"
#include "device/BoxLinkHost.h"
#include "device/BoxSimulator.h"
#include "FakePorts.h"
#include "RecordingService.h"
#include "TestContext.h"

#include <QDir>
#include <QStringList>
#include <QTest>

// The ball window's side of the link, recording every call in order.
class RecordingHost : public BoxLinkHost {
public:
    void ini_Button(bool connected) override { calls << QStringLiteral("ini_Button(%1)").arg(connected); }
    void ShowCollapsedBall() override { calls << QStringLiteral("ShowCollapsedBall"); }
    void ShowExpandedBall() override { calls << QStringLiteral("ShowExpandedBall"); }
    void setHoursOverlayVisible(bool on) override { calls << QStringLiteral("Logo_Layout(%1)").arg(on); }
    void setPanelVisible(bool on) override { calls << QStringLiteral("Popup_Layout(%1)").arg(on); }
    void setLogoutVisible(bool on) override { calls << QStringLiteral("Logout(%1)").arg(on); }
    void raiseNotice() override { calls << QStringLiteral("Timer3"); }
    void setEyeCareCounting(bool on) override
    {
        calls << QStringLiteral("Timer5(%1)").arg(on);
        eyeCare = on;
    }
    void setModeCaption(const QString& c) override
    {
        calls << QStringLiteral("caption(%1)").arg(c);
        caption = c;
    }
    void Save_ini() override { calls << QStringLiteral("Save_ini"); }
    // What follows beside the ball (kept out of `calls`).
    void serialChanged() override { reports->ShowDeviceState(); }
    void modePeriodEnded() override { reports->getModeRecord(); }

    BoxReports* reports = nullptr;

    QStringList calls;
    QString caption = QStringLiteral("选择模式启动光盒");
    bool eyeCare = false;
    bool deferred = true;
};

// One input report's data bytes carrying `text`.
inline QByteArray reportData(const QByteArray& text)
{
    QByteArray data = text.left(64);
    data.resize(64, '\0');
    return data;
}

// A link to the simulator, with a main window and a service that record what reaches them. The
// simulator's own reports come only after commands (its periodic ones are pushed out of the way).
struct LinkFixture {
    explicit LinkFixture(bool withMainWindow = true)
    {
        t.ctx.service = &service;
        if (withMainWindow)
            t.windows.main = &main;
        t.state.DataFolder = t.dir.filePath(QStringLiteral("Documents/Screen_Qorvex"));
        QDir().mkpath(t.state.DataFolder);
        t.state.StartTimeText = QStringLiteral("090000");
        sim.setStatusInterval(3600 * 1000);
        host.reports = &reports;
    }

    // Plugs the simulator's box in and waits until it is identified and its first status is handled;
    // then forgets what the host and the service have seen so far.
    bool connectBox()
    {
        sim.plug();
        const bool ok = QTest::qWaitFor([&] { return !t.state.DeviceSerial.isEmpty() && host.calls.contains(QStringLiteral("Save_ini")); });
        host.calls.clear();
        service.requests.clear();
        return ok;
    }

    // Hands the link one report as if the held box had sent it.
    void boxSays(const QByteArray& text) { link.HidcontrolDeviceData(link.heldDevice(), 0, reportData(text)); }

    QString page(const char* name) const
    {
        return main.window->findChild<QWidget*>(QString::fromLatin1(name))->property("text").toString();
    }
    bool pageShows(const char* name) const
    {
        return main.window->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(main.window);
    }

    TestContext t;
    FakeMainWindow main;
    RecordingService service;
    RecordingHost host;
    BoxReports reports{t.ctx, [this] { return host.deferred; }};
    BoxSimulator sim{t.settings};
    BoxLink link{t.ctx, sim, host};
};
