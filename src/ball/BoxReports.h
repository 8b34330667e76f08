#pragma once

#include <QString>

#include <functional>

struct AppContext;
struct AppState;

// What follows from the box link's news, beside the ball: the account page shows the box, and the
// service hears of the connected box and of each mode period that has ended.
class BoxReports {
public:
    // `deferredStartDone` tells whether the ball's deferred start has run (it reports the box itself).
    BoxReports(AppContext& ctx, std::function<bool()> deferredStartDone);

    // Shows the connection on the main window's account page and reports it once the start is done.
    void ShowDeviceState();
    // Reports the box with this serial number to the service.
    void drive_change(const QString& drive_id_temp);
    // Reports the mode period that has just ended.
    void getModeRecord();

private:
    AppContext& ctx_;
    AppState& st_;
    std::function<bool()> deferredStartDone_;
};
