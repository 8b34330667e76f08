#pragma once

#include <QString>

struct AppContext;
struct AppState;

// Working without the service: the box plays the kept programme list, and the windows say so.

// What the main window's title and the ball menu's header show: "离线 · 12-21 20:55" with the kept
// list's time; empty while the service answers.
QString offlineCaption(const AppState& state);

// The page that only the service can fill says this instead of showing empty frames.
inline const QString kNetworkNeeded = QStringLiteral("网络不可用，请连接网络后重试");

// The kept list from `copyTime` is shown; the windows that exist show the caption.
void enterOffline(AppContext& ctx, qint64 copyTime);
// The service answered: the caption goes. Nothing when not offline.
void leaveOffline(AppContext& ctx);
