/*
 * Keeps the offline flag and the kept list's time in the shared state and shows the caption made
 * from them in the windows. Both transitions change the state first, because the caption is built
 * from it.
 */
#include "core/Offline.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/MainWindowPort.h"
#include "core/Windows.h"

#include <QDateTime>

namespace {

void showCaption(AppContext& ctx)
{
    // Passing false leaves a window that does not exist yet uncreated.
    const QString caption = offlineCaption(ctx.state);
    if (MainWindowPort* main = ctx.windows.mainWindow(false))
        main->showOffline(caption);
    if (BallMenuPort* menu = ctx.windows.ballMenu(false))
        menu->showOffline(caption);
}

}  // namespace

QString offlineCaption(const AppState& state)
{
    if (!state.Offline)
        return QString();
    // The time was stored as local wall time read as UTC, so it is shown as UTC.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(state.OfflineCopyTime, Qt::UTC);
    // A copy time of 0 would read "离线 · 01-01 00:00".
    return QStringLiteral("离线 · ") + at.toString(QStringLiteral("MM-dd HH:mm"));
}

void enterOffline(AppContext& ctx, qint64 copyTime)
{
    ctx.state.Offline = true;
    ctx.state.OfflineCopyTime = copyTime;
    showCaption(ctx);
}

void leaveOffline(AppContext& ctx)
{
    if (!ctx.state.Offline)
        return;
    ctx.state.Offline = false;
    ctx.state.OfflineCopyTime = 0;
    showCaption(ctx);
}
