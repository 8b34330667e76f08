#pragma once

#include "lists/RestyleCode.h"
#include "mainwindow/PageIndex.h"

#include <QString>
#include <functional>

#include <nlohmann/json_fwd.hpp>

class QStackedWidget;
class QWidget;
class FillButton;
class TMain;
class TPic;
class TReport;
struct AppContext;
struct LoginAmbassador;
struct LoginPoints;

// What a page of the main window may ask of the frame around it. A page is handed this, never the frame
// itself: it shows other pages, dims the window, defers its list pass and reaches the picture windows
// and the ball through here, and a call that belongs to another page is a named navigation that the
// frame passes on to the page that owns it.
class PageHost {
public:
    virtual ~PageHost() = default;

    // What every page works with
    virtual AppContext& context() = 0;
    virtual TMain* ball() const = 0;               // the ball window: its send and pauses (absent in some tests)
    virtual QWidget* widget() = 0;                 // the main window: dialogs centre over it
    virtual QStackedWidget* pageStack() = 0;       // TabControl1, every page's parent
    virtual QWidget* pageArea() = 0;               // info_panel: the page area with the title bar
    virtual int leftPanelWidth() const = 0;

    // The frame
    virtual void showPage(PageIndex page) = 0;
    virtual PageIndex currentPage() const = 0;
    virtual void clickLeftButton(LeftButton button) = 0;   // as a click on that left-panel button
    virtual void show_bg() = 0;                    // dims the page area under a dialog
    virtual void close_bg() = 0;                   // removes the dimming and closes the overlay panels
    virtual void delay(int msecs) = 0;             // the ball window's pause
    virtual void saveSettingsRecord() = 0;
    virtual void closeWindow() = 0;                // hides the main window
    virtual void userlgoinClick() = 0;             // the login dialog, when nobody is logged in
    virtual void showLoginButton(const QString& text, int width) = 0;   // the title bar's userlgoin
    // Timer2 runs `pass` 200 ms from now, tagged `code`; a later request replaces an earlier one.
    virtual void startListRestyle(RestyleCode code, std::function<void()> pass) = 0;
    // A pop-up panel of a page: it lies over the page area and above the dimming, and closes with it.
    virtual void addOverlayPanel(QWidget* panel) = 0;
    virtual TReport& reportWindow() = 0;           // the picture windows, made on first use
    virtual TPic& picWindow() = 0;

    // Named navigations, each passed on to the page that owns it, grouped by the pages that call them.

    // Points pages
    virtual void exchangeGiftSlot(FillButton* slot) = 0;       // "立即兑换" of an exchange slot of the points home
    virtual void openGiftDetail(FillButton* slot) = 0;         // ... with the detail page shown first
    virtual void setGiftReturnPage(PageIndex page) = 0;        // where the detail page's back arrow goes
    virtual void openMyGifts() = 0;
    virtual void openMyGift(const nlohmann::ordered_json& gift) = 0;       // detail of one of my gifts
    virtual void downloadMyGift(const nlohmann::ordered_json& gift) = 0;
    virtual void openCoupons() = 0;
    virtual void openRecords() = 0;                            // the points records of the guide page
    virtual void openAmbassadorForm() = 0;
    virtual void showPointsTotal(const QString& total) = 0;    // the points home's figure
    virtual void showMenuPoints(const QString& text) = 0;      // the points line of both ball menus' headers
    virtual void openGiftBag(const nlohmann::ordered_json& data) = 0;      // the gift bag on the detail page
    // What the detail page's next download record names: the gift's id and its type.
    virtual void setGiftDownloadRecord(const QString& giftId, const QString& type) = 0;
    virtual void closeAmbassadorRegionList() = 0;              // the application form's open province list

    // Report pages
    virtual void openReportHistory() = 0;
    virtual void openFatigueTest(const nlohmann::ordered_json& data) = 0;
    virtual void setReportResultLevel(const QString& lastResult) = 0;
    virtual void setReportAvailability(const QString& isShow) = 0;
    virtual bool reportAvailable() const = 0;

    // Account windows, and the login's fills of the pages (and their undoing)
    virtual void openAgreementFromRegistration() = 0;          // the agreement with its confirm button
    virtual void openRecovery(int from) = 0;                   // the password recovery dialog
    virtual void openPhoneChange(const QString& mobile) = 0;
    virtual void showAccount(const QString& nickname, const QString& title) = 0;   // account page, points home
    virtual void showLoginPoints(const LoginPoints& points) = 0;
    virtual void showLoginAmbassador(const LoginAmbassador& ambassador) = 0;
    virtual void showLoginReportState(const QString& lastResult, const QString& isShow) = 0;
    virtual void showAmbassadorStatus(const QString& status) = 0;
    virtual void showAccountLayout(bool loggedIn) = 0;          // the account page's two layouts
    virtual void setGiftDownloadTag(int tag) = 0;
    virtual void startPendingCommands() = 0;                   // the library page sends the account's commands
    virtual void showPointsHome() = 0;                         // jifen_show
    virtual void eyeini() = 0;
    virtual void MESSAGEThread() = 0;
    virtual void forgetUser() = 0;                             // the logout: every points page forgets the user
};
