#pragma once

#include "app/Notices.h"

#include <QWidget>
#include <memory>

class QTimer;
struct AppContext;
struct AppState;
class TMain;
class TBanner;

// The hidden window: never shown; it carries the tray icon, the hot key and the notices, and lives as
// long as the program. The ball's records tell the user through it while it exists.
class TTop1 : public QWidget, public Notices {
    Q_OBJECT
public:
    TTop1(AppContext& ctx, TMain& ball, QWidget* parent = nullptr);
    ~TTop1() override;   // FormDestroy

    TBanner* banner() const { return banner_.get(); }

    QTimer* Timer1 = nullptr;   // 300 ms once after creation
    QTimer* Timer3 = nullptr;   // the notice timer
    QTimer* Timer4 = nullptr;   // closes the banner 4 s after it showed a notice

    void FormResize();

    // Shows a notice at once, in the banner (made when first needed).
    void showNotice(const QString& title, const QString& text) override;
    void Timer4Timer();

protected:
    void closeEvent(QCloseEvent* e) override;   // FormClose
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void Timer1Timer();
    void Timer3Timer();
    void makeBanner();

    AppContext& ctx_;
    AppState& st_;
    TMain& ball_;
    std::unique_ptr<TBanner> banner_;
};
