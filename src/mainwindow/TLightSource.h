#pragma once

#include "core/MainWindowPort.h"
#include "mainwindow/MessageBoxHost.h"
#include "mainwindow/PageHost.h"

#include "widgets/PictureList.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
struct AppContext;
struct AppState;
class TMain;
class ArtButton;
class SvgPicture;
class LightLibraryPage;
class PointsHomePage;
class DimmingPage;
class ReportPage;
class MessagesPage;
class AccountPage;
class SettingsPage;
class ReportHistoryPage;
class FatigueTestPage;
class AgreementPage;
class MyGiftsPage;
class PointsGuidePage;
class AmbassadorApplyPage;
class AmbassadorPage;
class CouponsPage;
class GiftDetailPage;
class HelpPage;
class CodeDialogs;
class TReport;
class TPic;

// The main window: the frame around the pages. A title bar with the login button, the drop-down menu
// and the window buttons; a left panel that opens under the pointer and switches pages, telling the
// service of every switch; the dimming overlay under dialogs; TabControl1 with the seventeen pages.
// Each page is a class of its own, built when first needed; the frame forwards to it the calls other
// windows make. A closed window lets go of the pages that load again when next opened.
//
// The window is 950 x 570: the left panel takes the first 95 pixels (transparent while it is hidden),
// the page area with the title bar the other 855.
class TLightSource : public QWidget, public MainWindowPort, public MessageBoxHost, public PageHost {
    Q_OBJECT
public:
    TLightSource(AppContext& ctx, TMain* ball, QWidget* parent = nullptr);
    ~TLightSource() override;

    static constexpr int kWidth = 950;
    static constexpr int kHeight = 570;
    static constexpr int kLeftPanelWidth = 95;
    static constexpr int kInfoWidth = 855;
    static constexpr int kTitleHeight = 51;
    static constexpr int kSideLineFromRight = 100;

    // PageHost: what every page works with, and the frame
    AppContext& context() override { return ctx_; }
    // The ball window: the box, its send and pauses, the mode caption. Absent only in some tests.
    TMain* ball() const override { return ball_; }
    QStackedWidget* pageStack() override { return TabControl1; }
    QWidget* pageArea() override { return info_panel; }
    int leftPanelWidth() const override;
    void showPage(PageIndex page) override;
    PageIndex currentPage() const override;
    void clickLeftButton(LeftButton button) override;
    void showLoginButton(const QString& text, int width) override;
    void startListRestyle(RestyleCode code, std::function<void()> pass) override;
    void addOverlayPanel(QWidget* panel) override;
    TReport& reportWindow() override;
    TPic& picWindow() override;
    void saveSettingsRecord() override;

    // PageHost: named navigations, passed on to the page that owns each (TLightSource_host.cpp)
    void exchangeGiftSlot(FillButton* slot) override;
    void openGiftDetail(FillButton* slot) override;
    void setGiftReturnPage(PageIndex page) override;
    void openMyGifts() override;
    void openMyGift(const nlohmann::ordered_json& gift) override;
    void downloadMyGift(const nlohmann::ordered_json& gift) override;
    void openCoupons() override;
    void openRecords() override;
    void openAmbassadorForm() override;
    void showPointsTotal(const QString& total) override;
    void showMenuPoints(const QString& text) override;
    void openGiftBag(const nlohmann::ordered_json& data) override;
    void setGiftDownloadRecord(const QString& giftId, const QString& type) override;
    void closeAmbassadorRegionList() override;
    void openReportHistory() override;
    void openFatigueTest(const nlohmann::ordered_json& data) override;
    void setReportResultLevel(const QString& lastResult) override;
    void setReportAvailability(const QString& isShow) override;
    void openAgreementFromRegistration() override;
    void openRecovery(int from) override;
    void openPhoneChange(const QString& mobile) override;
    void showAccount(const QString& nickname, const QString& title) override;
    void showLoginPoints(const LoginPoints& points) override;
    void showLoginAmbassador(const LoginAmbassador& ambassador) override;
    void showLoginReportState(const QString& lastResult, const QString& isShow) override;
    void showAmbassadorStatus(const QString& status) override;
    void showAccountLayout(bool loggedIn) override;
    void setGiftDownloadTag(int tag) override;
    void startPendingCommands() override;
    void showPointsHome() override;
    void forgetUser() override;

    // MainWindowPort (and MessageBoxHost and PageHost where the names meet)
    QWidget* widget() override { return this; }
    void closeWindow() override;
    void showWindow() override;
    void renderBuiltInLightList() override;
    void setAutoStartChecked(bool on) override;
    void dismissDropDownMenu() override;
    bool loginButtonVisible() const override;
    void userlgoinClick() override;
    void eyeini() override;
    void MESSAGEThread() override;
    void source_left1Click(int tag) override;
    void show_bg() override;
    void close_bg() override;
    void menu1Click() override;
    void showDevice(const QString& serial) override;   // the account page's box lines
    void showAvatar(const QImage& avatar) override;    // the account and points pages' pictures
    void showOffline(const QString& caption) override;  // offline_label in the title bar

    // MessageBoxHost
    void delay(int msecs) override;
    void startListRestyle(RestyleCode code) override;   // the box's my-gifts pass
    bool reportAvailable() const override;   // also PageHost
    void fetchReport() override;
    void submitFatigueTest() override;
    void exchangeGift() override;
    void quitRank() override;
    void openRankingRules() override;
    void savePromotionCode() override;
    void showPromotionCode() override;
    void deleteLightProgramme() override;
    void closeRecoveryWindow() override;

    // The page switch of a left-panel button (source_left1 ... source_left6).
    void source_left1Click(QLabel* button);
    void source_left7Click();                 // the settings page
    void menu4Click() override;               // the agreement, read-only (from the about box)
    // After the title bar has moved the window: crossing the line 100 pixels left of the screen's right
    // edge closes the window and shows it again 10 ms later.
    void source_titleMoveEnd();
    void Menu_BtnMouseDown();

    void Timer2Timer();   // the deferred list pass, by its tag
    void Timer3Timer();   // opens the drop-down menu
    void Timer4Timer();   // shows the window again after a side change
    void Timer5Timer();   // closes the drop-down menu once the pointer has left it

    // Named controls
    QWidget* ScaledLayout1 = nullptr;
    QWidget* left_panel = nullptr;
    SvgPicture* left_panel_bg = nullptr;
    QLabel* source_left1 = nullptr;
    QLabel* source_left2 = nullptr;
    QLabel* source_left3 = nullptr;
    QLabel* source_left4 = nullptr;
    QLabel* source_left5 = nullptr;
    QLabel* source_left6 = nullptr;
    SvgPicture* source_left7 = nullptr;
    QWidget* info_panel = nullptr;
    QWidget* Main_title = nullptr;
    SvgPicture* source_title = nullptr;
    QPushButton* userlgoin = nullptr;
    QLabel* offline_label = nullptr;   // "离线 · …" while the kept programme list is in use
    ArtButton* Menu_Btn = nullptr;
    ArtButton* Min_Btn = nullptr;
    ArtButton* Exit_Btn = nullptr;
    QStackedWidget* TabControl1 = nullptr;
    QWidget* left_panel_over = nullptr;
    QWidget* LightSource_bg = nullptr;
    QWidget* menu = nullptr;
    QPushButton* menu1 = nullptr;
    QPushButton* menu2 = nullptr;
    QPushButton* menu3 = nullptr;
    QPushButton* menu5 = nullptr;

    QTimer* Timer2 = nullptr;   // 200 ms, once
    QTimer* Timer3 = nullptr;   // 200 ms, once
    QTimer* Timer4 = nullptr;   // 10 ms, once
    QTimer* Timer5 = nullptr;   // 500 ms
    RestyleCode Timer2Tag = RestyleCode::Messages;
    std::function<void()> Timer2Pass;   // the pass the last request handed in

    // The pages, by their index in TabControl1. Each is built the first time it is asked for (shown, or
    // called by another window); until then its place in TabControl1 holds an empty stand-in.
    LightLibraryPage* libraryPage();            // 0, built with the window
    PointsHomePage* pointsHomePage();           // 1
    DimmingPage* dimmingPage();                 // 2
    ReportPage* reportPage();                   // 3
    MessagesPage* messagesPage();               // 4
    AccountPage* accountPage();                 // 5
    SettingsPage* settingsPage();               // 6
    ReportHistoryPage* reportHistoryPage();     // 7
    FatigueTestPage* fatigueTestPage();         // 8
    AgreementPage* agreementPage();             // 9
    MyGiftsPage* myGiftsPage();                 // 10
    PointsGuidePage* pointsGuidePage();         // 11
    AmbassadorApplyPage* ambassadorApplyPage(); // 12
    AmbassadorPage* ambassadorPage();           // 13
    CouponsPage* couponsPage();                 // 14
    GiftDetailPage* giftDetailPage();           // 15
    HelpPage* helpPage();                       // 16
    static constexpr int kPageCount = 17;

    // The page at `index`, built if it was not yet.
    QWidget* page(PageIndex index);
    // The page at `index` if it has been built, without building it.
    QWidget* builtPage(PageIndex index) const;
    bool pageBuilt(PageIndex index) const { return builtPage(index) != nullptr; }
    template <class P>
    P* builtPage(PageIndex index) const { return static_cast<P*>(builtPage(index)); }

    // The verification codes, their countdown and the recovery and phone change dialogs.
    CodeDialogs* codeDialogs = nullptr;

signals:
    void versionCheckRequested();   // "检 查 更 新"
    void aboutRequested();          // "关 于", once the dimming is removed

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildTitleBar();
    void buildOfflineLabel();
    void buildLeftPanel();
    void buildDropDownMenu();
    void buildPages();
    QWidget* makePage(PageIndex index);
    void placePage(PageIndex index, QWidget* page);
    void takeContextValues(PageIndex index);
    void freeListWhenLeft(PageIndex index);
    void releaseClosedPages();
    bool rebuildable(PageIndex index) const;
    void placeCentred();
    bool rightOfSideLine() const;
    void showLeftPanel();
    void leftPanelChanged();
    void hideLeftPanelOutside(QPoint global);   // the pointer is off the panel and its strip: hide it
    const PictureList& leftPictures();
    bool isLeftButton(QObject* o) const;
    bool isLeftPanelPart(QObject* o) const;

    AppContext& ctx_;
    AppState& st_;
    TMain* ball_;
    std::array<QLabel*, 6> leftButtons_{};
    PictureList leftPictures_;     // drawn when first needed
    bool reshowing_ = false;       // Timer4 shows the window where the user left it
    bool shownSinceClose_ = false; // the pages of a window that was shown can go once it is closed
    bool rightSide_ = false;       // which side of the line the window was on when last looked at
    bool titleMoving_ = false;     // the title bar started a move that has not been looked at yet
    QTimer* moveSettled_ = nullptr;
    QObject* leftPanelWatch_ = nullptr;   // the pointer's moves over the window while the panel is out
    QPoint followOffset_;          // where the system move is not available, the window follows the pointer
    bool followingPointer_ = false;
    int loginRight_ = 0;           // userlgoin keeps its right edge when its width changes
    QList<QPointer<QWidget>> overlayPanels_;   // the pages' pop-up panels, hidden with the dimming
    std::unique_ptr<TReport> reportWindow_;
    std::unique_ptr<TPic> picWindow_;
    std::array<QPointer<QWidget>, kPageCount> pages_{};   // by PageIndex; empty until built
};
