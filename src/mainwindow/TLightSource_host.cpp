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

void TLightSource::renderBuiltInLightList() { libraryPage->renderBuiltInList(); }
void TLightSource::MESSAGEThread() { libraryPage->MESSAGEThread(); }
void TLightSource::eyeini() { accountPage->eyeini(); }
bool TLightSource::reportAvailable() const { return reportPage->reportAvailable(); }
void TLightSource::fetchReport() { reportPage->report_get_btnClick(nullptr); }
void TLightSource::submitFatigueTest() { fatigueTestPage->useredit_submit(); }
void TLightSource::exchangeGift() { giftDetailPage->exchangeGift(); }
void TLightSource::quitRank() { pointsHomePage->quitRank(); }
void TLightSource::openRankingRules() { pointsHomePage->openRankingRules(); }
void TLightSource::savePromotionCode() { ambassadorPage->savePromotionCode(); }
void TLightSource::showPromotionCode() { ambassadorPage->showPromotionCode(); }
void TLightSource::deleteLightProgramme() { libraryPage->delsource(); }

void TLightSource::showDevice(const QString& serial) { accountPage->showDevice(serial); }

// The user's pictures on the account and points pages.
void TLightSource::showAvatar(const QImage& avatar)
{
    for (QLabel* l : {static_cast<QLabel*>(accountPage->my_user_logo), static_cast<QLabel*>(pointsHomePage->jifen_logo),
                      static_cast<QLabel*>(pointsHomePage->jifen_logo_login)})
        showAvatarOn(l, avatar);
}

// ---------------------------------------------------------------------------------------------------
// Points pages

void TLightSource::exchangeGiftSlot(FillButton* slot) { giftDetailPage->jifen_center_buy1Click(slot); }

void TLightSource::openGiftDetail(FillButton* slot)
{
    giftDetailPage->SkipGiftDetail = false;
    giftDetailPage->jifen_center_buy1Click(slot);
}

void TLightSource::setGiftReturnPage(PageIndex page) { giftDetailPage->DetailReturnPage = page; }
void TLightSource::openMyGifts() { myGiftsPage->openMyGifts(); }
void TLightSource::openMyGift(const nlohmann::ordered_json& gift) { giftDetailPage->showMyGift(gift); }
void TLightSource::downloadMyGift(const nlohmann::ordered_json& gift) { giftDetailPage->downloadMyGift(gift); }
void TLightSource::openCoupons() { couponsPage->openCoupons(); }
void TLightSource::openRecords() { pointsGuidePage->openRecords(); }
void TLightSource::openAmbassadorForm() { ambassadorApplyPage->openForm(); }
void TLightSource::showPointsTotal(const QString& total) { pointsHomePage->showTotal(total); }

// A menu not made yet is made here, so that it opens with the new figure rather than its first text.
void TLightSource::showMenuPoints(const QString& text)
{
    if (BallMenuPort* menu = context().windows.ballMenu(true))
        menu->showPoints(text);
    if (TrayMenuPort* tray = context().windows.trayMenu(true))
        tray->showPoints(text);
}

void TLightSource::openGiftBag(const nlohmann::ordered_json& data) { giftDetailPage->showGiftBag(data); }
void TLightSource::setGiftDownloadRecord(const QString& giftId, const QString& type) { giftDetailPage->setDownloadRecord(giftId, type); }
void TLightSource::closeAmbassadorRegionList() { ambassadorApplyPage->closeRegionList(); }

// ---------------------------------------------------------------------------------------------------
// Report pages

void TLightSource::openReportHistory() { reportHistoryPage->report_historyClick(); }
void TLightSource::openFatigueTest(const nlohmann::ordered_json& data) { fatigueTestPage->showQuestions(data); }
void TLightSource::setReportResultLevel(const QString& lastResult) { reportPage->setResultLevel(lastResult); }
void TLightSource::setReportAvailability(const QString& isShow) { reportPage->setReportAvailability(isShow); }

// ---------------------------------------------------------------------------------------------------
// Account windows, and the login's fills of the pages

void TLightSource::openAgreementFromRegistration()
{
    st_.AgreementReturnTab = TabControl1->currentIndex();
    agreementPage->my_user_agreement_btn->show();
    if (isHidden())
        showWindow();
    showPage(PageIndex::Agreement);
}

void TLightSource::openRecovery(int from) { codeDialogs->openRecovery(from); }
void TLightSource::openPhoneChange(const QString& mobile) { codeDialogs->openPhoneChange(mobile); }

void TLightSource::showAccount(const QString& nickname, const QString& title)
{
    accountPage->showAccount(nickname, title);
    pointsHomePage->showLoginAccount(nickname, title);
}

void TLightSource::showLoginPoints(const LoginPoints& points) { pointsHomePage->showLoginPoints(points); }
void TLightSource::showLoginAmbassador(const LoginAmbassador& ambassador) { ambassadorPage->showLoginAmbassador(ambassador); }

void TLightSource::showLoginReportState(const QString& lastResult, const QString& isShow)
{
    reportPage->showLoginReportState(lastResult, isShow);
}

void TLightSource::showAmbassadorStatus(const QString& status) { pointsHomePage->showAmbassadorStatus(status); }
void TLightSource::showAccountLayout(bool loggedIn) { accountPage->showLayout(loggedIn); }
void TLightSource::setGiftDownloadTag(int tag) { giftDetailPage->setDownloadTag(tag); }
void TLightSource::startPendingCommands() { libraryPage->startPendingCommands(); }
void TLightSource::showPointsHome() { pointsHomePage->jifen_show(); }

void TLightSource::forgetUser()
{
    pointsHomePage->forgetUser();
    ambassadorPage->forgetUser();
    couponsPage->forgetUser();
    myGiftsPage->forgetUser();
    giftDetailPage->forgetUser();
    pointsGuidePage->forgetUser();
}
