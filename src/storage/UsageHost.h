#pragma once

#include <QString>

// The ball window as the usage timers need it.
class UsageHost {
public:
    virtual ~UsageHost() = default;

    // The hour figures: bar widths of Work_t and Eye_t, texts of Work_h and Ch, and of Eye_h and Eh.
    virtual void showUsageFigures(int workBarWidth, int eyeBarWidth, const QString& workHours, const QString& eyeHours) = 0;
    virtual void refreshBall() = 0;     // ShowExpandedBall when BallExpanded, else ShowCollapsedBall
    virtual void Save_ini() = 0;        // the settings record, with the ball's caption and the login fields
    virtual void raiseNotice() = 0;     // switches the hidden window's notice timer on
    virtual void usageRefreshed() = 0;  // the figures are recomputed: the service hears of a change
};
