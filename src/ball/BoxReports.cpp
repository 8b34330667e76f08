#include "ball/BoxReports.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/Windows.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceTime.h"

#include <QStringList>

BoxReports::BoxReports(AppContext& ctx, std::function<bool()> deferredStartDone)
    : ctx_(ctx), st_(ctx.state), deferredStartDone_(std::move(deferredStartDone))
{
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
        if (ctx_.service) {
            st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("light/getModeRecord"))
                                                         .add(QStringLiteral("user_id"), st_.UserId)
                                                         .add(QStringLiteral("mode_id"), st_.PreviousModeId)
                                                         .add(QStringLiteral("start_time"), st_.ModeStartTime)
                                                         .add(QStringLiteral("end_time"), st_.ModeEndTime)
                                                         .add(QStringLiteral("name"), st_.ModeSource));
        }
        st_.ModeStartTime = QStringLiteral("0");
    });
}
