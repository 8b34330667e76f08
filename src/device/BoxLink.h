#pragma once

#include "platform/HidBackend.h"

#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>

struct AppContext;
struct AppState;
class BoxLinkHost;

// The link to the light box: holds at most one box, sends it commands and turns its replies into the
// program's state. Owned by the ball window; everything runs on the user-interface thread.
class BoxLink : public QObject {
    Q_OBJECT
public:
    // Starts `backend`; its first device change arrives from the event loop.
    BoxLink(AppContext& ctx, HidBackend& backend, BoxLinkHost& host, QObject* parent = nullptr);
    ~BoxLink() override;   // checks the held box back in

    // The controller's events.
    void HidcontrolDeviceChange();
    void HidcontrolRemoval(HidBackend::Device device, quint16 vendorId, quint16 productId);
    void HidcontrolDeviceData(HidBackend::Device device, quint8 reportId, const QByteArray& data);

    // Sends one command; false when no box is held, when the box went away during the sending, when a
    // report could not be written, or when the command log could not be written (then nothing is
    // sent). Blocks 100 ms per report.
    bool sendmess(const QString& s);

    bool boxHeld() const { return FHidDev != 0; }
    HidBackend::Device heldDevice() const { return FHidDev; }
    // The command log of this run, newest first (kept only while the log is written).
    const QStringList& commandLog() const { return commandLog_; }

    // True while sendmess is sending.
    bool Ok_Send = false;

    // The last status report (levels in percent).
    quint16 IWater_mode = 0;
    quint16 IWater_LTemp = 0;
    quint16 IWater_RTemp = 0;
    quint16 IWater_key = 0;

    static constexpr int kReportPauseMs = 100;
    // Box events held back while a request waits; past this the oldest status reports are dropped.
    static constexpr int kMaxHeldEvents = 300;

private:
    struct HeldEvent {
        bool isReport = false;
        std::function<void()> handle;
    };
    void arrive(bool isReport, std::function<void()> handle);
    void takeHeldEvents();
    bool commandLogOn() const;
    void writeCommandLog(const QString& command);
    void applyStatusRules();

    AppContext& ctx_;
    AppState& st_;
    HidBackend& backend_;
    BoxLinkHost& host_;
    HidBackend::Device FHidDev = 0;
    QStringList commandLog_;
    std::deque<HeldEvent> held_;
    bool heldDropLogged_ = false;
    bool lengthFallbackLogged_ = false;
};
