#include "app/TTop1.h"

#include "app/TBanner.h"
#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/TrayMenuPort.h"
#include "core/Windows.h"
#include "platform/Clock.h"
#include "platform/HotKey.h"
#include "platform/ScreenInfo.h"
#include "storage/BallOptions.h"
#include "storage/Records.h"
#include "widgets/PictureList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>

namespace {

constexpr int kHotKeyOptionLine = 2;   // the ball options line of the double-Ctrl switch
constexpr int kTrayMenuTile = 1;       // the light library, the page a tray click opens

QIcon trayIcon()
{
    QIcon icon;
    for (const int px : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(PictureList::render(QStringLiteral(":/ball/appIcon.svg"), QSize(px, px)));
    return icon;
}

}  // namespace

TTop1::TTop1(AppContext& ctx, TMain& ball, Notifier* tray, HotKey* hotKey, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      ctx_(ctx), st_(ctx.state), ball_(ball), tray_(tray), hotKey_(hotKey)
{
    setObjectName(QStringLiteral("TTop1"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(119, 437);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TTop1::Timer1Timer);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &TTop1::Timer2Timer);

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(kNoticeFirstMs);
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

        if (hotKey_)
            connect(hotKey_, &HotKey::ctrlPressed, this, &TTop1::WMHotKey);

        ctx_.windows.trayMenu(true);

        st_.TaskbarHeight = ctx_.screen.taskbarHeight();
        // A tray whose look-ups on the desktop wait for the ball's first frame gets its step then. A
        // notice raised meanwhile goes to the banner, made when it is first needed.
        if (tray_ && !tray_->isReady())
            connect(tray_, &Notifier::ready, this, &TTop1::trayStep, Qt::SingleShotConnection);
        else
            trayStep();
        qApp->installEventFilter(this);
    });
}

void TTop1::trayStep()
{
    guarded("TTop1.trayStep", [&] {
        // Notices go to tray balloons where a notification area exists, and to the banner window where
        // none does; the version figure carries that choice (above 7: balloons).
        st_.WindowsVersionSum = tray_ && tray_->available() ? 10 : 7;
        if (st_.WindowsVersionSum <= 7 && !banner_)
            makeBanner();

        if (tray_) {
            connect(tray_, &Notifier::doubleClicked, this, &TTop1::TrayIcon1DblClick);
            connect(tray_, &Notifier::buttonReleased, this, &TTop1::TrayIcon1MouseUp);
            tray_->showIcon(trayIcon(), kTrayHint);
        }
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

// A tray that went away since the start (its panel ended) has no balloons either: the banner then
// takes the notice, so that none is lost.
bool TTop1::balloons() const { return st_.WindowsVersionSum > 7 && tray_ && tray_->available(); }

void TTop1::notice(const QString& title, const QString& text, Notifier::Kind kind, int balloonMs)
{
    guarded("TTop1.notice", [&] {
        if (balloons()) {
            tray_->showBalloon(title, text, kind, balloonMs);
            return;
        }
        if (!banner_)
            makeBanner();
        banner_->banner_title->setText(title);
        banner_->banner_memo->setText(text);
        banner_->show();
        Timer4->start();
    });
}

void TTop1::showNotice(const QString& title, const QString& text) { notice(title, text, Notifier::Kind::Information, 4000); }

void TTop1::Timer4Timer()
{
    Timer4->stop();
    if (banner_)
        banner_->close();
}

// Qt shows no extra application window of its own, so there is nothing left to hide here; the timer is
// kept for the order of the start.
void TTop1::Timer1Timer() { Timer1->stop(); }

// One notice per tick, the first due one. The first tick comes at the design interval after whoever
// raised a notice switched the timer on; after a connection or removal notice the timer ticks every
// 12 s until nothing is due.
void TTop1::Timer3Timer()
{
    guarded("TTop1.Timer3Timer", [&] {
        using Kind = Notifier::Kind;
        auto restart = [&](bool longer) {
            if (longer)
                Timer3->setInterval(kNoticeNextMs);
            Timer3->start();
        };
        if (st_.ConnectNotice) {
            st_.ConnectNotice = false;
            restart(true);
            notice(kTitle, QStringLiteral("设备连接成功"), Kind::Information, 4000);
        } else if (st_.DisconnectNotice) {
            st_.DisconnectNotice = false;
            restart(true);
            notice(kTitle, QStringLiteral("设备未连接，请重新连接"), Kind::Information, 4000);
        } else if (st_.FiveHourNotice == 1) {
            st_.FiveHourNotice = 2;
            restart(false);
            notice(kTitle, QStringLiteral("您已连续工作 5 个小时了，赶快点击润眼球快速放松眼睛一下吧！"), Kind::Warning, 4000);
        } else if (st_.EightHourNotice == 1) {
            st_.EightHourNotice = 2;
            restart(false);
            notice(kTitle, QStringLiteral("您已连续工作 8 个小时了，赶快点击润眼球快速放松眼睛一下吧！"), Kind::Warning, 4000);
        } else if (st_.UnreadNoticePending) {
            st_.UnreadNoticePending = false;
            restart(false);
            notice(kTitle, QStringLiteral("您收到一条信息，请到消息栏查看。"), Kind::Information, 2000);
        } else {
            Timer3->stop();
        }
    });
}

// Two Ctrl presses less than 500 ms apart start the exercise, when no exercise runs (the hour label
// shows) and the option is on. Every press counts as the previous one for the next.
void TTop1::WMHotKey()
{
    guarded("TTop1.WMHotKey", [&] {
        const qint64 t = ctx_.clock.tickMs();
        const bool doublePress = t - st_.HotKeyLastPress < kDoublePressMs;
        st_.HotKeyLastPress = t;
        BallMenuPort* menu = ctx_.windows.ballMenu(true);
        const bool optionOn = menu && menu->optionLines().value(kHotKeyOptionLine) == QString::number(BallOptions::kOn);
        if (doublePress && !ball_.Ch->isHidden() && optionOn) {
            st_.ShortcutExercise = true;
            ball_.Image1DblClick();
            ball_.Popup_buttonb = false;
            st_.MenuByRightClick = true;
            ball_.Timer1Timer();
        }
    });
}

void TTop1::TrayIcon1DblClick()
{
    guarded("TTop1.TrayIcon1DblClick", [&] {
        if (ball_.Ch->isHidden())
            return;
        st_.ShortcutExercise = true;
        ball_.Image1DblClick();
        ball_.show();
    });
}

void TTop1::TrayIcon1MouseUp(Qt::MouseButton button, QPoint pointer)
{
    guarded("TTop1.TrayIcon1MouseUp", [&] {
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            menu->hideMenuLayout();
        if (TrayMenuPort* trayMenu = ctx_.windows.trayMenu(false); trayMenu && trayMenu->widget()->isVisible())
            trayMenu->widget()->close();

        if (button == Qt::RightButton) {
            trayMenuAt_ = pointer;
            Timer2->start();
        } else if (button == Qt::LeftButton && st_.UserId.isEmpty()) {
            // Time for a double click to arrive and start the exercise instead.
            ball_.delay(500);
            if (!st_.ShortcutExercise)
                if (BallMenuPort* m = ctx_.windows.ballMenu(true))
                    m->Rectangle1Click(kTrayMenuTile);
        }
    });
}

// The tray menu opens with its lower right corner at the pointer, on its first page, with the login
// badge only while a user is logged in.
void TTop1::Timer2Timer()
{
    Timer2->stop();
    if (TrayMenuPort* trayMenu = ctx_.windows.trayMenu(true)) {
        trayMenu->popupAt(trayMenuAt_);
        trayMenu->widget()->raise();
        trayMenu->widget()->activateWindow();
    }
}

bool TTop1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && watched->isWidgetType() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ApplicationEvents1Message(watched);
    return false;   // never handled here
}

void TTop1::ApplicationEvents1Message(QObject* receiver)
{
    guarded("TTop1.ApplicationEvents1Message", [&] {
        MainWindowPort* mw = ctx_.windows.mainWindow(false);
        if (!mw)
            return;
        // The menu button's own press opens and closes the menu; closing it first would make that
        // press open it again.
        for (QObject* o = receiver; o; o = o->parent())
            if (o->objectName() == QLatin1String("Menu_Btn"))
                return;
        mw->dismissDropDownMenu();
    });
}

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
    qApp->removeEventFilter(this);
    ball_.records().setNotices(nullptr);
    guarded("TTop1.FormDestroy", [&] {
        // Only a destruction without an orderly close (the session ending under us) tells the box.
        if (st_.SkcOnDestroy)
            ball_.sendmess(QStringLiteral("SKC=0"));
        // The hot key and the tray icon end with the hidden window.
        if (hotKey_)
            disconnect(hotKey_, nullptr, this, nullptr);
        if (tray_)
            tray_->hideIcon();
    });
}
