#pragma once

#include "core/Notices.h"
#include "platform/Notifier.h"

#include <QPoint>
#include <QWidget>
#include <memory>

class QTimer;
struct AppContext;
struct AppState;
class TMain;
class TBanner;
class HotKey;

// The hidden window: never shown; it carries the tray icon, the hot key and the notices, and lives as
// long as the program. The ball's records tell the user through it while it exists.
//
// The tray icon and the hot key come from the platform; either may be missing (no notification area,
// no key source), and the program then works without it: notices go to the banner, the ball's menu
// stays the way to every function.
class TTop1 : public QWidget, public Notices {
    Q_OBJECT
public:
    TTop1(AppContext& ctx, TMain& ball, Notifier* tray = nullptr, HotKey* hotKey = nullptr, QWidget* parent = nullptr);
    ~TTop1() override;   // FormDestroy

    TBanner* banner() const { return banner_.get(); }

    static inline const QString kTrayHint = QStringLiteral("双击可快速健眼喔！");
    // Presses of Ctrl closer together than this make the hot key.
    static constexpr qint64 kDoublePressMs = 500;
    static constexpr int kNoticeFirstMs = 4000;
    static constexpr int kNoticeNextMs = 12000;

    QTimer* Timer1 = nullptr;   // 300 ms once after creation
    QTimer* Timer2 = nullptr;   // 10 ms: shows the tray menu
    QTimer* Timer3 = nullptr;   // the notice timer
    QTimer* Timer4 = nullptr;   // closes the banner 4 s after it showed a notice

    void FormResize();

    // Shows a notice at once: a balloon where the tray has balloons, else the banner (made when first
    // needed).
    void showNotice(const QString& title, const QString& text) override;

    void WMHotKey();                                              // a Ctrl press
    void TrayIcon1DblClick();
    void TrayIcon1MouseUp(Qt::MouseButton button, QPoint pointer);
    void Timer2Timer();
    void Timer3Timer();                                           // one notice per tick
    void Timer4Timer();

protected:
    void closeEvent(QCloseEvent* e) override;   // FormClose
    void resizeEvent(QResizeEvent* e) override;
    // Clicks anywhere in the program close the main window's drop-down menu (ApplicationEvents1).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void trayStep();   // the tray icon and the choice between balloons and the banner
    void Timer1Timer();
    void makeBanner();
    bool balloons() const;
    void notice(const QString& title, const QString& text, Notifier::Kind kind, int balloonMs);
    void ApplicationEvents1Message(QObject* receiver);

    AppContext& ctx_;
    AppState& st_;
    TMain& ball_;
    Notifier* tray_;
    HotKey* hotKey_;
    std::unique_ptr<TBanner> banner_;
    QPoint trayMenuAt_;   // where the tray menu opens when Timer2 runs
};
