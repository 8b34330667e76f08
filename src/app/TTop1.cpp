#include "app/TTop1.h"

#include "app/AppContext.h"
#include "app/AppState.h"
#include "app/Guard.h"
#include "app/TBanner.h"
#include "app/Windows.h"
#include "ball/TMain.h"
#include "platform/ScreenInfo.h"
#include "storage/Records.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <cmath>

TTop1::TTop1(AppContext& ctx, TMain& ball, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx), st_(ctx.state), ball_(ball)
{
    setObjectName(QStringLiteral("TTop1"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(119, 437);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TTop1::Timer1Timer);

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(4000);
    connect(Timer3, &QTimer::timeout, this, &TTop1::Timer3Timer);

    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(4000);
    Timer4->setSingleShot(true);
    connect(Timer4, &QTimer::timeout, this, &TTop1::Timer4Timer);

    FormCreate();
    ball_.records().setNotices(this);
}

void TTop1::FormCreate()
{
    guarded("TTop1.FormCreate", [&] {
        setWindowTitle(QStringLiteral("Ravossa"));
        st_.UiScaleX = 1;
        st_.UiScaleY = ctx_.screen.logicalDpiX() / 0.96 / 100;
        Timer1->start();

        ctx_.windows.trayMenu(true);

        st_.TaskbarHeight = ctx_.screen.taskbarHeight();
        // Notices go to tray balloons where a notification area exists, and to the banner window where
        // none does; the version figure carries that choice (above 7: balloons).
        st_.WindowsVersionSum = ctx_.screen.hasSystemTray() ? 10 : 7;
        if (st_.WindowsVersionSum <= 7 && !banner_)
            makeBanner();
    });
}

// At the lower right, above the panels.
void TTop1::makeBanner()
{
    banner_ = std::make_unique<TBanner>();
    const QSize screen = ctx_.screen.size();
    const double s = st_.UiScaleY;
    banner_->move(screen.width() - int(std::lround(TBanner::kWidth * s)),
                  int(std::lround(screen.height() - TBanner::kHeight * s - st_.TaskbarHeight)));
}

// Until the tray icon exists every notice goes to the banner, which a click or Timer4 closes again.
void TTop1::showNotice(const QString& title, const QString& text)
{
    guarded("TTop1.showNotice", [&] {
        if (!banner_)
            makeBanner();
        banner_->banner_title->setText(title);
        banner_->banner_memo->setText(text);
        banner_->show();
        Timer4->start();
    });
}

void TTop1::Timer4Timer()
{
    Timer4->stop();
    if (banner_)
        banner_->close();
}

// Qt shows no extra application window of its own, so there is nothing left to hide here; the timer is
// kept for the order of the start.
void TTop1::Timer1Timer() { Timer1->stop(); }

// Showing the notices belongs to the tray icon, which this build does not have yet: the due flags stay
// set for it, and the timer does not keep ticking in vain.
void TTop1::Timer3Timer() { Timer3->stop(); }

void TTop1::FormResize() { st_.UiScaleX = 1; }

void TTop1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TTop1::closeEvent(QCloseEvent* e)
{
    st_.SkcOnDestroy = false;
    e->accept();
}

TTop1::~TTop1()
{
    ball_.records().setNotices(nullptr);
    guarded("TTop1.FormDestroy", [&] {
        // Only a destruction without an orderly close (the session ending under us) tells the box.
        if (st_.SkcOnDestroy)
            ball_.sendmess(QStringLiteral("SKC=0"));
    });
}
