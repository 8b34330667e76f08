// The main window's calls that belong to a page: the frame only passes each on to the page that owns it.

#include "mainwindow/TLightSource.h"

#include "account/AccountPage.h"
#include "account/CodeDialogs.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/TrayMenuPort.h"
#include "core/Windows.h"
#include "light/LightLibraryPage.h"
#include "mainwindow/AgreementPage.h"
#include "points/AmbassadorApplyPage.h"
#include "points/AmbassadorPage.h"
#include "points/CouponsPage.h"
#include "points/GiftDetailPage.h"
#include "points/MyGiftsPage.h"
#include "points/PointsGuidePage.h"
#include "points/PointsHomePage.h"
#include "reports/FatigueTestPage.h"
#include "reports/ReportHistoryPage.h"
#include "reports/ReportPage.h"
#include "widgets/AvatarPicture.h"
#include "widgets/RectButton.h"

#include <QPushButton>
#include <QStackedWidget>

// ---------------------------------------------------------------------------------------------------
// The other windows' calls (MainWindowPort, MessageBoxHost)

void TLightSource::renderBuiltInLightList() { libraryPage()->renderBuiltInList(); }
// libraryPage() is the building getter, so the call has a page to run on whether or not one
// existed before it.
void TLightSource::MESSAGEThread() { libraryPage()->MESSAGEThread(); }

// The calls that carry what the shared state also holds (the figures, the box, the avatar, the layout)
// reach a built page only: a page built later takes them from the state.
void TLightSource::eyeini()
{
    // builtPage<P>() is an unchecked static_cast of the page at that index, so the class and the
    // PageIndex must belong together; a wrong pair compiles and breaks at run time. The result is
    // null until the page is built.
    if (auto* account = builtPage<AccountPage>(PageIndex::Account))
        account->eyeini();
}

// A report page not built yet answers as a fresh one: no report to fetch.
bool TLightSource::reportAvailable() const
{
    // Looked up without building, so that merely asking the question does not create the page.
    const auto* report = builtPage<ReportPage>(PageIndex::Report);
    return report && report->reportAvailable();
}

// Runs the page's own click handler with no button as sender. Unlike reportAvailable(), this
// builds the report page when there is none.
void TLightSource::fetchReport() { reportPage()->report_get_btnClick(nullptr); }
void TLightSource::submitFatigueTest() { fatigueTestPage()->useredit_submit(); }
// No slot is passed here, unlike exchangeGiftSlot(): the page works from what it already holds.
void TLightSource::exchangeGift() { giftDetailPage()->exchangeGift(); }
void TLightSource::quitRank() { pointsHomePage()->quitRank(); }
void TLightSource::openRankingRules() { pointsHomePage()->openRankingRules(); }
void TLightSource::savePromotionCode() { ambassadorPage()->savePromotionCode(); }
void TLightSource::showPromotionCode() { ambassadorPage()->showPromotionCode(); }
void TLightSource::deleteLightProgramme() { libraryPage()->delsource(); }

void TLightSource::showDevice(const QString& serial)
{
    if (auto* account = builtPage<AccountPage>(PageIndex::Account))
        account->showDevice(serial);
}

// The user's pictures on the account and points pages.
void TLightSource::showAvatar(const QImage& avatar)
{
    // The two pages are tested separately, since either can be built without the other.
    if (auto* account = builtPage<AccountPage>(PageIndex::Account))
        showAvatarOn(account->my_user_logo, avatar);
    if (auto* home = builtPage<PointsHomePage>(PageIndex::PointsHome)) {
        // The points page carries the picture twice, so both labels are set.
        showAvatarOn(home->jifen_logo, avatar);
        showAvatarOn(home->jifen_logo_login, avatar);
    }
}

// ---------------------------------------------------------------------------------------------------
// Points pages

void TLightSource::exchangeGiftSlot(FillButton* slot) { giftDetailPage()->jifen_center_buy1Click(slot); }

void TLightSource::openGiftDetail(FillButton* slot)
{
    // Cleared before the handler runs. exchangeGiftSlot() calls the same handler but leaves the
    // flag as it stands, and that is the only difference between the two.
    giftDetailPage()->SkipGiftDetail = false;
    giftDetailPage()->jifen_center_buy1Click(slot);
}

// The value is kept in the page object itself, so the page is built if need be just to hold it.
void TLightSource::setGiftReturnPage(PageIndex page) { giftDetailPage()->DetailReturnPage = page; }
void TLightSource::openMyGifts() { myGiftsPage()->openMyGifts(); }
void TLightSource::openMyGift(const nlohmann::ordered_json& gift) { giftDetailPage()->showMyGift(gift); }
void TLightSource::downloadMyGift(const nlohmann::ordered_json& gift) { giftDetailPage()->downloadMyGift(gift); }
void TLightSource::openCoupons() { couponsPage()->openCoupons(); }
void TLightSource::openRecords() { pointsGuidePage()->openRecords(); }
void TLightSource::openAmbassadorForm() { ambassadorApplyPage()->openForm(); }
void TLightSource::showPointsTotal(const QString& total) { pointsHomePage()->showTotal(total); }

// A menu not made yet is made here, so that it opens with the new figure rather than its first text.
void TLightSource::showMenuPoints(const QString& text)
{
    // Each menu is tested on its own, so a null from one does not keep the figure from the other.
    if (BallMenuPort* menu = context().windows.ballMenu(true))
        menu->showPoints(text);
    if (TrayMenuPort* tray = context().windows.trayMenu(true))
        tray->showPoints(text);
}

void TLightSource::openGiftBag(const nlohmann::ordered_json& data) { giftDetailPage()->showGiftBag(data); }
void TLightSource::setGiftDownloadRecord(const QString& giftId, const QString& type) { giftDetailPage()->setDownloadRecord(giftId, type); }
// A form not built yet has no list open.
void TLightSource::closeAmbassadorRegionList()
{
    if (auto* form = builtPage<AmbassadorApplyPage>(PageIndex::AmbassadorApply))
        form->closeRegionList();
}

// ---------------------------------------------------------------------------------------------------
// Report pages

void TLightSource::openReportHistory() { reportHistoryPage()->report_historyClick(); }
void TLightSource::openFatigueTest(const nlohmann::ordered_json& data) { fatigueTestPage()->showQuestions(data); }
// This and the next call build the report page, so the value is not dropped when no page exists
// yet.
void TLightSource::setReportResultLevel(const QString& lastResult) { reportPage()->setResultLevel(lastResult); }
void TLightSource::setReportAvailability(const QString& isShow) { reportPage()->setReportAvailability(isShow); }

// ---------------------------------------------------------------------------------------------------
// Account windows, and the login's fills of the pages

void TLightSource::openAgreementFromRegistration()
{
    // Must be read before showPage() below changes the index. Coming from the account page, for
    // example, it stores 5, and the stack then moves to 9.
    st_.AgreementReturnTab = TabControl1->currentIndex();
    // The agreement page is shared with menu4Click(), which hides this button for reading only.
    // Each way in sets the button itself, so nothing carries over from the last opening.
    agreementPage()->my_user_agreement_btn->show();
    // The call can come while the main window is hidden, and switching the page alone would not
    // bring it up.
    if (isHidden())
        showWindow();
    showPage(PageIndex::Agreement);
}

// codeDialogs starts as nullptr and, unlike a page, is not built on demand here, so it must be set
// before this or openPhoneChange() is called.
void TLightSource::openRecovery(int from) { codeDialogs->openRecovery(from); }
void TLightSource::openPhoneChange(const QString& mobile) { codeDialogs->openPhoneChange(mobile); }

void TLightSource::showAccount(const QString& nickname, const QString& title)
{
    // Both getters build their page, so after this call showDevice(), showAvatar() and
    // showAccountLayout() find an account page to reach.
    accountPage()->showAccount(nickname, title);
    pointsHomePage()->showLoginAccount(nickname, title);
}

void TLightSource::showLoginPoints(const LoginPoints& points) { pointsHomePage()->showLoginPoints(points); }
void TLightSource::showLoginAmbassador(const LoginAmbassador& ambassador) { ambassadorPage()->showLoginAmbassador(ambassador); }

void TLightSource::showLoginReportState(const QString& lastResult, const QString& isShow)
{
    // Builds the report page, after which reportAvailable() gets its answer from the page instead
    // of the plain false for a missing one.
    reportPage()->showLoginReportState(lastResult, isShow);
}

void TLightSource::showAmbassadorStatus(const QString& status)
{
    // The status goes to the points home page, not to the ambassador page that
    // showLoginAmbassador() fills.
    if (auto* home = builtPage<PointsHomePage>(PageIndex::PointsHome))
        home->showAmbassadorStatus(status);
}
void TLightSource::showAccountLayout(bool loggedIn)
{
    // Skipping an unbuilt page loses nothing: the account button of the left panel (code 10) calls
    // showLayout() itself, with logged in meaning that UserId is not empty.
    if (auto* account = builtPage<AccountPage>(PageIndex::Account))
        account->showLayout(loggedIn);
}
void TLightSource::setGiftDownloadTag(int tag)
{
    // Does nothing without a built page, whereas setGiftDownloadRecord() builds the same page to
    // take its values.
    if (auto* detail = builtPage<GiftDetailPage>(PageIndex::GiftDetail))
        detail->setDownloadTag(tag);
}
void TLightSource::startPendingCommands() { libraryPage()->startPendingCommands(); }
// No showPage() here: the points button of the left panel (code 4) makes that call itself before
// the same jifen_show().
void TLightSource::showPointsHome() { pointsHomePage()->jifen_show(); }

// Only the pages that were built hold anything of the user.
void TLightSource::forgetUser()
{
    // Each page is looked up without building it, as a new one would be made only to be cleared.
    // The list is kept by hand: a page that comes to hold data of the user needs its own branch
    // here.
    if (auto* p = builtPage<PointsHomePage>(PageIndex::PointsHome))
        p->forgetUser();
    if (auto* p = builtPage<AmbassadorPage>(PageIndex::Ambassador))
        p->forgetUser();
    if (auto* p = builtPage<CouponsPage>(PageIndex::Coupons))
        p->forgetUser();
    if (auto* p = builtPage<MyGiftsPage>(PageIndex::MyGifts))
        p->forgetUser();
    if (auto* p = builtPage<GiftDetailPage>(PageIndex::GiftDetail))
        p->forgetUser();
    if (auto* p = builtPage<PointsGuidePage>(PageIndex::PointsGuide))
        p->forgetUser();
}
