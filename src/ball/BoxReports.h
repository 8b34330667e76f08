#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTimer;
class RecordQueue;
struct AppContext;
struct AppState;

// What follows from the box link's news, beside the ball: the account page shows the box, and the
// service hears of the connected box and of each mode period that has ended.
//
// A mode record the service did not answer waits in a queue on disk and goes out, in order and each
// once, after the service has answered again.
class BoxReports {
public:
    // `deferredStartDone` tells whether the ball's deferred start has run (it reports the box itself).
    BoxReports(AppContext& ctx, std::function<bool()> deferredStartDone);
    ~BoxReports();

    // Shows the connection on the main window's account page and reports it once the start is done.
    void ShowDeviceState();
    // Reports the box with this serial number to the service.
    void drive_change(const QString& drive_id_temp);
    // Reports the mode period that has just ended.
    void getModeRecord();

    // The logout: the user's waiting records go.
    void forgetUser(const QString& userId);
    // The records that wait (read from disk on first use).
    RecordQueue& waitingRecords();

private:
    void serviceAnswered();
    // Sends the waiting mode records, oldest first, until one gets no answer.
    void sendWaitingRecords();

    AppContext& ctx_;
    AppState& st_;
    std::function<bool()> deferredStartDone_;
    std::unique_ptr<RecordQueue> queue_;
    std::unique_ptr<QTimer> sendSoon_;   // after a reply: the waiting records, once the handler is done
    bool sending_ = false;
};
