#pragma once

#include "ball/PictureList.h"

#include <QWidget>

class QLabel;
class QTimer;
class QFrame;
struct AppContext;
struct AppState;
class TTop1;

// The floating ball: the program's permanent window at the lower right of the screen.
class TMain : public QWidget {
    Q_OBJECT
public:
    explicit TMain(AppContext& ctx, QWidget* parent = nullptr);
    ~TMain() override;

    static inline const QString kTitle = QStringLiteral("Ravossa");
    static constexpr int kDesignWidth = 584;
    static constexpr int kDesignHeight = 117;

    // The hidden window, created after the ball window.
    void attachHiddenWindow(TTop1* top) { top_ = top; }
    TTop1* hiddenWindow() const { return top_; }

    // Life cycle
    void FormShow();
    void Timer9Timer();          // the deferred start, once, 1 ms after creation
    void FormClose();            // the steps of closing the ball window
    void WndProc();              // the application was activated or deactivated
    void messerror(const QString& mess);
    // Waits `msecs` milliseconds while dispatching events; returns at once for a negative value.
    void delay(int msecs);

    bool deferredStartDone() const;

    // Sends one command to the box; false when no box is held.
    bool sendmess(const QString& s);

    // Picture lists
    PictureList ImageList1;      // collapsed ball, 93 x 79
    PictureList ImageList2;      // strip, logged in, 265 x 79
    PictureList ImageList5;      // strip with the login prompt, 265 x 79
    PictureList ImageList3;      // right-edge tab, 18 x 88
    PictureList ImageList4;      // menu pictures: the icons "menu1" to "menu9"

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
    QTimer* Timer3 = nullptr;    // update run, 20 minutes after start
    QTimer* Timer4 = nullptr;    // use-eye minute
    QTimer* Timer6 = nullptr;    // moist status minute
    QTimer* Timer9 = nullptr;    // deferred start
    QTimer* Timer13 = nullptr;   // activity check, 5 s

    // The pointer is on the ball or its panel / on the ball menu.
    bool Popup_buttonb = false;
    bool Menu_button = false;

signals:
    // The ball window has closed; the program ends.
    void formClosed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void buildLayout();
    void writeDesktopLauncher();
    QTimer* makeTimer(const char* name, int intervalMs, bool singleShot, void (TMain::*handler)());

    void Timer13Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer6Timer();
    void Timer1Timer();

    AppContext& ctx_;
    AppState& st_;
    TTop1* top_ = nullptr;
    bool closed_ = false;
};
