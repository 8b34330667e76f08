#include "device/BoxLink.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "device/BoxLinkHost.h"
#include "device/BoxProtocol.h"
#include "device/StatusRules.h"
#include "platform/Clock.h"
#include "service/WaitLoop.h"

#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <stdexcept>

using namespace BoxProtocol;

BoxLink::BoxLink(AppContext& ctx, HidBackend& backend, BoxLinkHost& host, QObject* parent)
    : QObject(parent), ctx_(ctx), st_(ctx.state), backend_(backend), host_(host)
{
    connect(&backend_, &HidBackend::deviceChange, this, [this] { arrive(false, [this] { HidcontrolDeviceChange(); }); });
    connect(&backend_, &HidBackend::removal, this, [this](HidBackend::Device d, quint16 vid, quint16 pid) {
        arrive(false, [this, d, vid, pid] { HidcontrolRemoval(d, vid, pid); });
    });
    connect(&backend_, &HidBackend::deviceData, this, [this](HidBackend::Device d, quint8 id, const QByteArray& data) {
        arrive(true, [this, d, id, data] { HidcontrolDeviceData(d, id, data); });
    });
    connect(&ctx_.waits, &WaitLoop::released, this, &BoxLink::takeHeldEvents);
    // A quit takes nothing from the box any more, at any rate it talks; commands still go out.
    connect(&ctx_.waits, &WaitLoop::quitRequested, this, [this] {
        held_.clear();
        backend_.stopReports();
    });
    backend_.start();
}

// While a request waits, the box's news waits too: a handler in the middle of its steps never sees
// the box change under it. Held events are taken in their order once the outermost wait is over.
void BoxLink::arrive(bool isReport, std::function<void()> handle)
{
    if (ctx_.waits.quitting())
        return;
    if (!ctx_.waits.waiting() && held_.empty()) {
        handle();
        return;
    }
    if (isReport && held_.size() >= size_t(kMaxHeldEvents)) {
        // The oldest report goes: a newer one tells the box's state as well.
        const auto oldest = std::find_if(held_.begin(), held_.end(), [](const HeldEvent& e) { return e.isReport; });
        if (oldest != held_.end()) {
            held_.erase(oldest);
            if (!heldDropLogged_) {
                heldDropLogged_ = true;
                qDebug() << "box reports held during a request: the oldest are dropped past" << kMaxHeldEvents;
            }
        }
    }
    held_.push_back({isReport, std::move(handle)});
}

void BoxLink::takeHeldEvents()
{
    while (!held_.empty() && !ctx_.waits.waiting() && !ctx_.waits.quitting()) {
        HeldEvent e = std::move(held_.front());
        held_.pop_front();
        e.handle();
    }
}

BoxLink::~BoxLink()
{
    if (FHidDev)
        backend_.checkIn(FHidDev);
}

void BoxLink::HidcontrolDeviceChange()
{
    guarded("BoxLink.HidcontrolDeviceChange", [&] {
        // One box at a time: while one is held, another one plugged in is left alone (never opened).
        if (FHidDev)
            return;
        HidBackend::Device dev = backend_.checkOutByID(kVendorId, kFirstProductId);
        if (!dev)
            dev = backend_.checkOutByID(kVendorId, kSecondProductId);
        if (!dev)
            return;
        FHidDev = dev;
        st_.OutputReportLength = backend_.outputReportLength(FHidDev);
        if (st_.OutputReportLength <= 0) {
            // Without a readable report descriptor every command would be cut to nothing; the box
            // takes reports of the usual length.
            if (!lengthFallbackLogged_)
                qWarning().noquote() << "box: output report length unknown; sending" << kReportBytes << "byte reports";
            lengthFallbackLogged_ = true;
            st_.OutputReportLength = kReportBytes;
        }

        host_.ini_Button(true);

        if (st_.BallExpanded) {
            host_.ShowExpandedBall();
        } else {
            host_.ShowCollapsedBall();
            host_.setHoursOverlayVisible(true);
            host_.setPanelVisible(false);
            host_.setLogoutVisible(false);
        }

        st_.DisconnectNotice = false;
        host_.raiseNotice();

        sendmess(QStringLiteral("RSN=1"));

        host_.serialChanged();
    });
}

void BoxLink::HidcontrolRemoval(HidBackend::Device device, quint16 vendorId, quint16 productId)
{
    guarded("BoxLink.HidcontrolRemoval", [&] {
        if (!isBoxId(vendorId, productId) || device != FHidDev)
            return;

        if (FHidDev && !backend_.isPluggedIn(FHidDev)) {
            backend_.checkIn(FHidDev);
            FHidDev = 0;
            st_.DeviceSerial.clear();
        }

        st_.ConnectNotice = false;
        st_.DisconnectNotice = true;
        host_.raiseNotice();
        host_.setEyeCareCounting(false);

        host_.ini_Button(false);

        if (st_.BallExpanded) {
            host_.ShowExpandedBall();
        } else {
            host_.ShowCollapsedBall();
            host_.setHoursOverlayVisible(true);
            host_.setPanelVisible(false);
        }
        // The hours overlay is never left showing without a box.
        host_.setHoursOverlayVisible(false);

        host_.serialChanged();
    });
}

bool BoxLink::commandLogOn() const
{
    return st_.CommandLogEnabled && !st_.DataFolder.isEmpty()
           && QDir(QDir(st_.DataFolder).filePath(QStringLiteral("txt"))).exists();
}

// The log is newest first, so the whole file is rewritten; it only exists while someone asks for it
// by creating its folder.
void BoxLink::writeCommandLog(const QString& command)
{
    const QDateTime now = ctx_.clock.now();
    const QLocale locale = QLocale::system();
    commandLog_.prepend(command + QStringLiteral("   /") + locale.toString(now, locale.timeFormat(QLocale::LongFormat)));

    const QString path = QDir(QDir(st_.DataFolder).filePath(QStringLiteral("txt"))).filePath(st_.StartTimeText + QStringLiteral(".txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("command log cannot be opened");
    QByteArray text;
    for (const QString& line : commandLog_)
        text += line.toLocal8Bit() + "\r\n";
    if (file.write(text) != text.size() || !file.commit())
        throw std::runtime_error("command log cannot be written");
}

bool BoxLink::sendmess(const QString& s)
{
    bool result = false;
    const bool ran = guarded("BoxLink.sendmess", [&] {
        if (!FHidDev)
            return;
        if (commandLogOn())
            writeCommandLog(s);

        Ok_Send = true;
        result = true;
        const HidBackend::Device dev = FHidDev;
        const int length = qMax(st_.OutputReportLength, 0);
        for (QByteArray report : frameCommand(s)) {
            // The box needs the pause between reports; it blocks, so replies are handled afterwards.
            QThread::msleep(kReportPauseMs);
            // A box pulled out meanwhile is still held until its removal is handled, so ask the backend.
            if (FHidDev == dev && backend_.isPluggedIn(dev)) {
                // A longer report than ours goes out zero-padded, a shorter one cut.
                report.resize(length, '\0');
                if (!backend_.writeReport(dev, report))
                    result = false;
            } else {
                result = false;
            }
        }
    });
    Ok_Send = false;
    return ran && result;
}

void BoxLink::HidcontrolDeviceData(HidBackend::Device device, quint8 reportId, const QByteArray& data)
{
    Q_UNUSED(reportId);
    guarded("BoxLink.HidcontrolDeviceData", [&] {
        // A report queued before its box was checked back in.
        if (!FHidDev || device != FHidDev)
            return;
        const QString text = replyText(data);
        switch (classifyReply(text)) {
        case Reply::Serial:
            st_.DeviceSerial = serialFromReply(text);
            st_.ConnectNotice = true;
            host_.serialChanged();
            break;
        case Reply::Status: {
            const StatusFields f = decodeStatus(text);
            // Fields are taken one by one: a bad field keeps those before it and skips the rules.
            if (f.mode)
                IWater_mode = *f.mode;
            if (f.levelA)
                IWater_LTemp = *f.levelA;
            if (f.levelB)
                IWater_RTemp = *f.levelB;
            if (f.modeIndex)
                st_.ModeIndex = *f.modeIndex;
            if (f.key)
                IWater_key = *f.key;
            if (f.complete())
                applyStatusRules();
            break;
        }
        default:
            break;
        }
    });
}

void BoxLink::applyStatusRules()
{
    const StatusRules::Outcome o =
        StatusRules::apply({IWater_mode, IWater_LTemp, IWater_RTemp, IWater_key}, st_.ModeIndex);
    host_.setEyeCareCounting(o.eyeCareCounting);
    if (o.caption)
        host_.setModeCaption(*o.caption);
    if (o.modeIndex)
        st_.ModeIndex = *o.modeIndex;
    if (o.saveSettings)
        host_.Save_ini();
    if (o.reportModePeriod)
        host_.modePeriodEnded();
}
