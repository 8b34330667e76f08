#pragma once

#include <QString>

// What the box link needs from the ball window (TMain implements it).
class BoxLinkHost {
public:
    virtual ~BoxLinkHost() = default;

    virtual void ini_Button(bool connected) = 0;        // the ball menu's mode entries and the Logout picture
    virtual void ShowCollapsedBall() = 0;
    virtual void ShowExpandedBall() = 0;
    virtual void setHoursOverlayVisible(bool on) = 0;   // Logo_Layout
    virtual void setPanelVisible(bool on) = 0;          // Popup_Layout
    virtual void setLogoutVisible(bool on) = 0;         // Logout
    virtual void raiseNotice() = 0;                     // switches on the hidden window's notice timer Timer3
    virtual void setEyeCareCounting(bool on) = 0;       // the ball's Timer5
    virtual void setModeCaption(const QString& caption) = 0;   // Model_Select
    virtual void Save_ini() = 0;                        // the settings record
    // The box's serial number became known, or went with the box (AppState::DeviceSerial): the
    // account page shows it and the service hears of it.
    virtual void serialChanged() = 0;
    // The box left a mode whose period is open: the period goes to the service.
    virtual void modePeriodEnded() = 0;
};
