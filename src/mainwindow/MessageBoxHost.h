#pragma once

#include "lists/RestyleCode.h"
#include "mainwindow/PageIndex.h"

class QWidget;

// What the message box asks of the main window: the dimming, the pages it returns to, the pause before
// a follow-up, and the follow-ups of its confirmations, each of which belongs to a page.
class MessageBoxHost {
public:
    virtual ~MessageBoxHost() = default;

    virtual QWidget* widget() = 0;                 // the main window, which the box centres over
    virtual int leftPanelWidth() const = 0;        // ... right of its left panel
    virtual void show_bg() = 0;
    virtual void close_bg() = 0;
    virtual void showPage(PageIndex page) = 0;     // TabControl1
    virtual void delay(int msecs) = 0;             // the ball window's pause
    // Timer2 with this tag; the box asks for RestyleCode::OpenMyGifts only, once it has closed.
    virtual void startListRestyle(RestyleCode code) = 0;

    virtual bool reportAvailable() const = 0;      // the report page can fetch a monthly report now
    virtual void fetchReport() = 0;                // ... and shows it
    virtual void submitFatigueTest() = 0;
    virtual void exchangeGift() = 0;
    virtual void quitRank() = 0;                   // leave the ranking group
    virtual void openRankingRules() = 0;
    virtual void savePromotionCode() = 0;
    virtual void showPromotionCode() = 0;
    virtual void deleteLightProgramme() = 0;
    virtual void userlgoinClick() = 0;             // the login dialog
    virtual void closeRecoveryWindow() = 0;        // the password recovery dialog
};
