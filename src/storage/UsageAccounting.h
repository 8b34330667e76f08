#pragma once

#include <QObject>

class QTimer;
struct AppContext;
struct AppState;
class UsageHost;

// The day's counters: work at the screen (Timer4), eye care while the box plays a programme and the
// user is active (Timer5), time since the last completed exercise with the five- and eight-hour
// reminders (Timer6) and the activity and sleep check (Timer13).
// A child of the ball window; the ball switches the timers on and off where its rules say.
class UsageAccounting : public QObject {
    Q_OBJECT
public:
    UsageAccounting(AppContext& ctx, UsageHost& host, QObject* parent = nullptr);

    QTimer* Timer4 = nullptr;    // use-eye minute, 60 s
    QTimer* Timer5 = nullptr;    // moist-eye minute, 60 s
    QTimer* Timer6 = nullptr;    // moist status minute and reminders, 60 s
    QTimer* Timer13 = nullptr;   // activity and sleep check, 5 s

    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer13Timer();

    // Recomputes and shows the hours, bars and ball picture, saves while work is counted, and hands the
    // figures on to be uploaded.
    void RefreshUsage();
    void UpdateBallFrame();

private:
    void clearTimeCounters();

    AppContext& ctx_;
    AppState& st_;
    UsageHost& host_;
};
