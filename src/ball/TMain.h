#pragma once

#include "ball/BallDrag.h"
#include "ball/BoxReports.h"
#include "ball/QuickExercise.h"
#include "ball/UsageUpload.h"
#include "device/BoxLinkHost.h"
#include "storage/UsageHost.h"
#include "widgets/PictureList.h"

#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>

class QFrame;
class QGraphicsOpacityEffect;
class QLabel;
class QTimer;
class QWindow;
struct AppContext;
struct AppState;
class TTop1;
class Records;
class BoxLink;
class UsageAccounting;
class SelfUpdate;

// The floating ball: the program's permanent window at the lower right of the screen. Collapsed it is
// a ball picture with the day's hours; under the pointer it widens into a strip with the mode caption
// and the hour bars; pushed past the right screen edge it docks as a thin tab.
class TMain : public QWidget, public BoxLinkHost, public UsageHost, public UsageUploadHost {
    Q_OBJECT
public:
    explicit TMain(AppContext& ctx, QWidget* parent = nullptr);
    ~TMain() override;

    static inline const QString kTitle = QStringLiteral("Ravossa");
    static constexpr int kDesignWidth = 584;
    static constexpr int kDesignHeight = 117;
    static constexpr int kCollapsedWidth = 93;
    static constexpr int kStripWidth = 265;
    static constexpr int kBallHeight = 79;

    // The hidden window, created after the ball window.
    void attachHiddenWindow(TTop1* top) { top_ = top; }
    TTop1* hiddenWindow() const { return top_; }

    // Life cycle
    void FormShow();
    void Timer9Timer();          // the deferred start, once, 1 ms after creation
    // The steps of closing the ball window, once the main loop has ended: the closing report, then the
    // windows made on demand are freed. Closing the ball (the menus' exit) or any other quit only asks
    // for the end; these steps follow when every handler on the stack has returned.
    void FormClose();
    void WndProc();              // the application was activated or deactivated
    void messerror(const QString& mess);
    // Waits `msecs` milliseconds while dispatching events; returns at once for a negative value.
    void delay(int msecs);
    bool deferredStartDone() const;

    // Sends one command to the box; false when no box is held.
    bool sendmess(const QString& s);
    BoxLink* link = nullptr;            // the box: connection, commands, replies, status
    std::unique_ptr<BoxReports> reports;   // what the service and the account page hear of the box

    // The settings record, with the mode caption and the login dialog's fields.
    void Save_ini() override;
    Records& records() { return *records_; }
    UsageAccounting* usage = nullptr;   // the day's counters and their timers (Timer4, 5, 6, 13)
    UsageUpload* uploads = nullptr;     // the figures' upload and the hourly mode report (Timer10)
    SelfUpdate* update = nullptr;       // the self-update, run by Timer3 and by the update dialog

    // BoxLinkHost
    void ini_Button(bool connected) override;
    void setHoursOverlayVisible(bool on) override;
    void setPanelVisible(bool on) override;
    void setLogoutVisible(bool on) override;
    void setEyeCareCounting(bool on) override;
    void setModeCaption(const QString& caption) override;
    void serialChanged() override { reports->ShowDeviceState(); }
    void modePeriodEnded() override { reports->getModeRecord(); }

    // UsageHost
    void showUsageFigures(int workBarWidth, int eyeBarWidth, const QString& workHours, const QString& eyeHours) override;
    void refreshBall() override;
    void raiseNotice() override;
    void usageRefreshed() override { uploads->uploadUsage(); }

    // UsageUploadHost
    void eyeini() override;
    void MESSAGEThread() override;

    // The ball's looks
    void ShowCollapsedBall() override;
    void ShowExpandedBall() override;
    void collapseStrip();        // the widened strip back to the ball's size and place, if it is shown
    void ref_img();
    bool ballMenuVisible() const;
    bool menuIsActive() const;   // one of the two menus is the active window
    bool isMenuWindow(const QWindow* w) const;

    // Pointer handlers (the senders that share a handler are bound in the event filter)
    void Image1MouseEnter();
    void Image1MouseLeave();
    void Image1MouseMove(QPoint posInImage1);
    void Image1MouseDown(Qt::MouseButton button);
    void Image1MouseUp();
    void Image2MouseEnter() { drag->Image2MouseEnter(); }
    void img_logoMouseDown(Qt::MouseButton button);
    void img_logoMouseUp(Qt::MouseButton button);
    void logo_writeClick();
    void Popup_ButtonClick();
    void Popup_ButtonMouseEnter();
    void FormMouseMove();
    void LogoutMouseMove();

    // The quick eye exercise
    QuickExercise* exercise = nullptr;
    void Image1DblClick() { exercise->Image1DblClick(); }
    void FloatAnimation1Process(double elapsedSeconds) { exercise->FloatAnimation1Process(elapsedSeconds); }
    void FloatAnimation1Finish() { exercise->FloatAnimation1Finish(); }
    void scroll_img1DblClick() { exercise->scroll_img1DblClick(); }
    bool exerciseRunning() const { return exercise->running(); }

    // Dragging and docking
    BallDrag* drag = nullptr;

    // Timers of the ball
    void Timer1Timer();          // collapse
    void Timer2Timer();          // menu auto-hide
    void Timer7Timer() { drag->Timer7Timer(); }   // screen-edge check while dragging
    void Timer11Timer();         // opens the ball menu after a right click
    void Timer14Timer();         // login button: click or drag

    // Picture lists
    PictureList ImageList1;      // collapsed ball, 93 x 79
    PictureList ImageList2;      // strip, logged in, 265 x 79
    PictureList ImageList5;      // strip with the login prompt, 265 x 79
    PictureList ImageList3;      // right-edge tab, 18 x 88

    // Named controls (each has its name as objectName)
    QWidget* ScaledLayout1 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* Logo_Layout = nullptr;
    QLabel* Ch = nullptr;
    QLabel* Eh = nullptr;
    QLabel* Image3 = nullptr;
    QWidget* img_logo = nullptr;
    QWidget* Popup_Layout = nullptr;
    QLabel* Model_Select = nullptr;
    QWidget* Popup_Button = nullptr;
    QLabel* Popup_Label = nullptr;
    QLabel* Work = nullptr;
    QLabel* Eye = nullptr;
    QFrame* Work_t = nullptr;
    QFrame* Eye_t = nullptr;
    QLabel* Work_h = nullptr;
    QLabel* Eye_h = nullptr;
    QLabel* Work_s = nullptr;
    QLabel* Eye_s = nullptr;
    QLabel* logo_write = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Logout = nullptr;
    QFrame* Mess = nullptr;
    QLabel* Mess1 = nullptr;
    QLabel* Mess2 = nullptr;
    QLabel* Process = nullptr;
    QLabel* scroll_img1 = nullptr;
    QLabel* scroll_img2 = nullptr;

    // Timers
    QTimer* Timer1 = nullptr;    // collapse, 200 ms
    QTimer* Timer2 = nullptr;    // menu auto-hide, 500 ms
    QTimer* Timer3 = nullptr;    // update run, 20 minutes after start
    QTimer* Timer7 = nullptr;    // screen-edge check, 300 ms (the drag's)
    QTimer* Timer9 = nullptr;    // deferred start
    QTimer* Timer11 = nullptr;   // right click -> menu, 100 ms
    QTimer* Timer14 = nullptr;   // login button, 400 ms

    // The pointer is on the ball or its panel / on the ball menu.
    bool Popup_buttonb = false;
    bool Menu_button = false;

    // Docking at the right screen edge is on (the ball options record's second line).
    bool autoEdge() const;
    // Applies the ball options lines: the hidden ball, the switch pictures of the menus, the opacity
    // (load_record).
    void applyBallOptions(const QStringList& lines);
    // Writes the ball options record from the ball menu's switches and transparency.
    void save_record();
    void setBallOpacity(double opacity);   // of the ball picture Image1

    static constexpr int kExerciseSeconds = QuickExercise::kSeconds;
    static inline const QString& kExerciseStart = QuickExercise::kStart;
    static inline const QString& kExerciseStop = QuickExercise::kStop;
    // The report of the closing may hold the exit this long at most: the program is gone within a
    // second of a quit even when the service does not answer (the request has long gone out by then).
    static constexpr int kClosingReportMs = 700;
    static constexpr int kStartSettledMs = 5000;   // after the deferred start: its one-off pages go back

signals:
    // The ball window has gone from the screen; the program ends.
    void formClosed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    static constexpr int kStripShift = kStripWidth - kCollapsedWidth;   // 172
    static constexpr int kBallX = 492;

    void FormCreate();
    void buildLayout();
    void writeDesktopLauncher();
    void expandBall();
    void showPanelLines();
    void placeBallMenu(double belowOffset, double aboveLift, double rightInset);
    void updateMask();
    bool loggedIn() const;
    bool ballHiddenByOption() const;

    void Timer3Timer();          // the update run, once, 20 minutes after start
    void leaveScreen();          // a quit: the ball and every window out of sight at once

    AppContext& ctx_;
    AppState& st_;
    TTop1* top_ = nullptr;
    bool closed_ = false;        // FormClose has run
    bool gone_ = false;          // the quit has taken the windows off the screen
    std::unique_ptr<Records> records_;

    std::optional<QPoint> lastPointerInImage1_;  // forgotten on button down

    QGraphicsOpacityEffect* ballOpacity_ = nullptr;
};
