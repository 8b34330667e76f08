#include "ball/BoxReports.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/Offline.h"
#include "core/Windows.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceTime.h"
#include "storage/RecordQueue.h"

#include <QScopeGuard>
#include <QStringList>
#include <QTimer>

namespace {

// The service has the record once its reply can be read; whatever it says, it is not sent again.
bool recordAnswered(const QString& reply) { return !reply.isEmpty() && parseJsonText(reply.toUtf8()).has_value(); }

}  // namespace

BoxReports::BoxReports(AppContext& ctx, std::function<bool()> deferredStartDone)
    : ctx_(ctx), st_(ctx.state), deferredStartDone_(std::move(deferredStartDone))
{
    sendSoon_ = std::make_unique<QTimer>();
    sendSoon_->setSingleShot(true);
    sendSoon_->setInterval(0);
    QObject::connect(sendSoon_.get(), &QTimer::timeout, [this] { sendWaitingRecords(); });
    if (ctx_.service)
        ctx_.service->setAnsweredHook([this] { serviceAnswered(); });
}

BoxReports::~BoxReports()
{
    if (ctx_.service)
        ctx_.service->setAnsweredHook({});
}

RecordQueue& BoxReports::waitingRecords()
{
    if (!queue_)
        queue_ = std::make_unique<RecordQueue>(RecordQueue::pathIn(st_.DataFolder));
    return *queue_;
}

// Runs inside the request that was answered: the caption goes at once, the records wait until the
// handler that asked is done, so they never go out in the middle of its steps.
void BoxReports::serviceAnswered()
{
    leaveOffline(ctx_);
    if (!sending_ && !waitingRecords().isEmpty())
        sendSoon_->start();
}

void BoxReports::sendWaitingRecords()
{
    guarded("BoxReports.sendWaitingRecords", [&] {
        // A record made while one is out joins the queue behind it; this loop sends it.
        if (sending_ || !ctx_.service)
            return;
        sending_ = true;
        const auto done = qScopeGuard([this] { sending_ = false; });
        RecordQueue& queue = waitingRecords();
        while (const std::optional<RecordQueue::Record> r = queue.front()) {
            st_.LastReply = ctx_.service->idhttp_get(r->request);
            if (!recordAnswered(st_.LastReply))
                return;   // the next answer of the service tries again
            queue.remove(r->number);
        }
    });
}

void BoxReports::forgetUser(const QString& userId)
{
    guarded("BoxReports.forgetUser", [&] { waitingRecords().removeUser(userId); });
}

void BoxReports::ShowDeviceState()
{
    guarded("BoxReports.ShowDeviceState", [&] {
        MainWindowPort* main = ctx_.windows.mainWindow(false);
        if (!main)
            return;
        main->showDevice(st_.DeviceSerial);
        // Before the deferred start has run, it reports the box itself.
        if (!st_.DeviceSerial.isEmpty() && deferredStartDone_())
            drive_change(st_.DeviceSerial);
    });
}

void BoxReports::drive_change(const QString& drive_id_temp)
{
    guarded("BoxReports.drive_change", [&] {
        if (!ctx_.service)
            return;
        st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("user/userConn"))
                                                     .add(QStringLiteral("user_id"), st_.UserId)
                                                     .add(QStringLiteral("device_code"), drive_id_temp));
        QStringList unused;
        st_.LastReply = json_info(st_, ctx_.windows, st_.LastReply, {}, unused);
    });
}

void BoxReports::getModeRecord()
{
    guarded("BoxReports.getModeRecord", [&] {
        if (st_.PreviousModeId.isEmpty() || st_.ModeStartTime.isEmpty())
            return;
        st_.ModeEndTime = serviceStamp(ctx_.clock);
        const QString request = RequestText(QStringLiteral("light/getModeRecord"))
                                    .add(QStringLiteral("user_id"), st_.UserId)
                                    .add(QStringLiteral("mode_id"), st_.PreviousModeId)
                                    .add(QStringLiteral("start_time"), st_.ModeStartTime)
                                    .add(QStringLiteral("end_time"), st_.ModeEndTime)
                                    .add(QStringLiteral("name"), st_.ModeSource);
        // The period is over whatever the service makes of it.
        st_.ModeStartTime = QStringLiteral("0");
        if (!ctx_.service)
            return;
        // Behind the records that wait, so the service hears them in the order they happened; one that
        // cannot wait (nobody logged in) goes out alone, as it always did.
        if (waitingRecords().append(st_.UserId, request))
            sendWaitingRecords();
        else
            st_.LastReply = ctx_.service->idhttp_get(request);
    });
}
