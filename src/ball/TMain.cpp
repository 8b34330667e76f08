#include "ball/TMain.h"

#include "app/AppContext.h"
#include "app/AppState.h"
#include "app/AutoStart.h"
#include "app/Guard.h"
#include "app/TTop1.h"
#include "app/Windows.h"
#include "ball/BallMenuPort.h"
#include "ball/TrayMenuPort.h"
#include "mainwindow/LoginDialogPort.h"
#include "mainwindow/MainWindowPort.h"
#include "platform/Clock.h"
#include "platform/ScreenInfo.h"
#include "platform/Shell.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ShowMessages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cmath>

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int pt, QRect geometry,
                  Qt::Alignment align = Qt::AlignCenter, const QString& colour = QStringLiteral("white"))
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPointSizeF(pt);
    l->setFont(f);
    l->setAlignment(align);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    l->setGeometry(geometry);
    return l;
}

QLabel* makePicture(QWidget* parent, const char* name, QRect geometry)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setScaledContents(false);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QWidget* makeArea(QWidget* parent, const char* name, QRect geometry)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

QFrame* makeBar(QWidget* parent, const char* name, QRect geometry)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    f->setStyleSheet(QStringLiteral("background: #0BCDBE; border: none;"));
    return f;
}

}  // namespace

TMain::TMain(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx), st_(ctx.state)
{
    setObjectName(QStringLiteral("TMain"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kDesignWidth, kDesignHeight);
    buildLayout();
    FormCreate();
}

TMain::~TMain() = default;

QTimer* TMain::makeTimer(const char* name, int intervalMs, bool singleShot, void (TMain::*handler)())
{
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(intervalMs);
    // One-shot timers switch themselves off first thing in their handler; the repeating ones run until
    // they are switched off.
    t->setSingleShot(singleShot);
    connect(t, &QTimer::timeout, this, handler);
    return t;
}

void TMain::buildLayout()
{
    const qreal dpr = devicePixelRatioF();
    ImageList1 = PictureList(QStringLiteral(":/ball/ball%1.svg"), 1, 9, QSize(93, 79), dpr);
    ImageList2 = PictureList(QStringLiteral(":/ball/strip%1.svg"), 1, 9, QSize(265, 79), dpr);
    ImageList5 = PictureList(QStringLiteral(":/ball/stripLogin%1.svg"), 1, 9, QSize(265, 79), dpr);
    ImageList3 = PictureList(QStringLiteral(":/ball/tab%1.svg"), 1, 9, QSize(18, 88), dpr);
    ImageList4 = PictureList(QStringLiteral(":/menu/menu%1.svg"), 1, 9, QSize(28, 28), dpr);

    ScaledLayout1 = makeArea(this, "ScaledLayout1", QRect(0, 0, kDesignWidth, kDesignHeight));

    Image1 = makePicture(ScaledLayout1, "Image1", QRect(492, 1, 93, 79));
    Logo_Layout = makeArea(Image1, "Logo_Layout", QRect(19, 9, 59, 59));
    Ch = makeLabel(Logo_Layout, "Ch", QStringLiteral("0h"), 15, QRect(0, 4, 59, 24));
    Image3 = makePicture(Logo_Layout, "Image3", QRect(22, 27, 16, 6));
    Eh = makeLabel(Logo_Layout, "Eh", QStringLiteral("0h"), 15, QRect(0, 32, 59, 24));
    img_logo = makeArea(Image1, "img_logo", QRect(194, 29, 53, 20));
    img_logo->setToolTip(QStringLiteral("光源优化功能请登录后使用"));
    img_logo->hide();

    Popup_Layout = makeArea(ScaledLayout1, "Popup_Layout", QRect(320, 1, 176, 79));
    Model_Select = makeLabel(Popup_Layout, "Model_Select", QStringLiteral("选择模式启动光盒"), 12,
                             QRect(14, 9, 130, 22), Qt::AlignLeft | Qt::AlignVCenter);
    Popup_Label = makeLabel(Popup_Layout, "Popup_Label", QStringLiteral("v"), 11, QRect(144, 9, 14, 22));
    Popup_Button = makeArea(Popup_Layout, "Popup_Button", QRect(14, 9, 146, 22));
    Work = makeLabel(Popup_Layout, "Work", QStringLiteral("工作"), 9, QRect(14, 36, 28, 16),
                     Qt::AlignLeft | Qt::AlignVCenter);
    Work_t = makeBar(Popup_Layout, "Work_t", QRect(44, 43, 0, 3));
    Work_h = makeLabel(Popup_Layout, "Work_h", QStringLiteral("0h"), 10, QRect(128, 35, 32, 18),
                       Qt::AlignRight | Qt::AlignVCenter);
    Eye = makeLabel(Popup_Layout, "Eye", QStringLiteral("润眼"), 9, QRect(14, 55, 28, 16),
                    Qt::AlignLeft | Qt::AlignVCenter);
    Eye_t = makeBar(Popup_Layout, "Eye_t", QRect(44, 62, 0, 3));
    Eye_h = makeLabel(Popup_Layout, "Eye_h", QStringLiteral("0h"), 10, QRect(128, 54, 32, 18),
                      Qt::AlignRight | Qt::AlignVCenter);
    Work_s = makeLabel(Popup_Layout, "Work_s", QString(), 8, QRect(8, 36, 160, 16));
    Eye_s = makeLabel(Popup_Layout, "Eye_s", QString(), 8, QRect(8, 55, 160, 16));
    Work_s->hide();
    Eye_s->hide();
    logo_write = makePicture(Popup_Layout, "logo_write", QRect(158, 12, 15, 15));
    logo_write->setToolTip(img_logo->toolTip());
    logo_write->setPixmap(PictureList::render(QStringLiteral(":/ball/write.svg"), QSize(15, 15), dpr));
    Image3->setPixmap(PictureList::render(QStringLiteral(":/ball/careIcon.svg"), QSize(16, 6), dpr));

    Image2 = makePicture(ScaledLayout1, "Image2", QRect(562, 1, 23, 91));
    Image2->hide();
    Logout = makePicture(ScaledLayout1, "Logout", QRect(513, 30, 56, 19));
    Logout->setPixmap(PictureList::render(QStringLiteral(":/ball/notConnected.svg"), QSize(56, 19), dpr));

    scroll_img1 = makePicture(ScaledLayout1, "scroll_img1", QRect(492, 1, 93, 79));
    scroll_img2 = makePicture(ScaledLayout1, "scroll_img2", QRect(492, 1, 93, 79));
    scroll_img1->hide();
    scroll_img2->hide();
    Process = makeLabel(ScaledLayout1, "Process", QStringLiteral("20S"), 26, QRect(508, 15, 65, 42));

    Mess = new QFrame(ScaledLayout1);
    Mess->setObjectName(QStringLiteral("Mess"));
    Mess->setGeometry(380, 35, 161, 73);
    Mess->setStyleSheet(QStringLiteral("#Mess { background: white; border: 1px solid #4B9BB6; border-radius: 6px; }"));
    Mess1 = makeLabel(Mess, "Mess1", QString(), 16, QRect(0, 6, 161, 30), Qt::AlignCenter, QStringLiteral("#333333"));
    Mess2 = makeLabel(Mess, "Mess2", QString(), 16, QRect(0, 38, 161, 30), Qt::AlignCenter, QStringLiteral("#333333"));

    Timer1 = makeTimer("Timer1", 200, true, &TMain::Timer1Timer);
    Timer3 = makeTimer("Timer3", 1200000, true, &TMain::Timer3Timer);
    Timer4 = makeTimer("Timer4", 60000, false, &TMain::Timer4Timer);
    Timer6 = makeTimer("Timer6", 60000, false, &TMain::Timer6Timer);
    Timer9 = makeTimer("Timer9", 1, true, &TMain::Timer9Timer);
    Timer13 = makeTimer("Timer13", 5000, false, &TMain::Timer13Timer);
}

// The creation steps, in their order.
void TMain::FormCreate()
{
    guarded("TMain.FormCreate", [&] {
        st_.AvatarPicture = QImage();
        setWindowTitle(kTitle);
        Timer13->start();

        if (BallMenuPort* menu = ctx_.windows.ballMenu(true))
            menu->ini_Button(false);

        Image1->hide();
        Logout->hide();

        st_.StartTimeText = ctx_.clock.now().toString(QStringLiteral("hhmmss"));
        st_.DeviceSerial.clear();

        // Activation and deactivation of the application close the pop-up menus.
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { WndProc(); });

        st_.DataFolder = QDir(ctx_.shell.documentsFolder()).filePath(QStringLiteral("Screen_Qorvex"));
        QDir().mkpath(st_.DataFolder);  // a failure is not reported; the start goes on

        writeDesktopLauncher();

        Popup_buttonb = false;
        Image2->setToolTip(kTitle);
        Image1->setToolTip(kTitle);
        Mess->hide();

        Menu_button = false;
        Logo_Layout->hide();
        Popup_Layout->hide();
        Image1->setPixmap(ImageList1.at(0));

        if (BallMenuPort* menu = ctx_.windows.ballMenu(false)) {
            menu->widget()->close();
            menu->setMenuPictures(ImageList4.all());
        }

        Process->hide();
        Timer1->start();
        Timer9->start();
    });
}

// Written on every start that does not run from the desktop folder itself, replacing the previous one.
void TMain::writeDesktopLauncher()
{
    const QString programFolder = QFileInfo(ctx_.programPath).absolutePath() + u'/';
    const QString desktopFolder = ctx_.shell.desktopFolder() + u'/';
    if (programFolder == desktopFolder)
        return;
    ctx_.shell.writeDesktopLauncher({kTitle, ctx_.programPath, QFileInfo(ctx_.programPath).absolutePath(), kTitle});
}

void TMain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

// The layout keeps its design scale (1 / UiScaleX, which is 1).
void TMain::FormShow() {}

// The deferred start has run once its one-shot timer is no longer switched on.
bool TMain::deferredStartDone() const { return !Timer9->isActive(); }

void TMain::Timer9Timer()
{
    guarded("TMain.Timer9Timer", [&] {
        Timer9->stop();
        Image1->setToolTip(QString());
        Image1->show();

        const double s = st_.UiScaleY;
        const QSize screen = ctx_.screen.size();
        move(screen.width() - int(std::ceil(width() * s + 200)), screen.height() - int(std::ceil(height() * s + 100)));

        st_.AutoStart = 1;

        if (MainWindowPort* mw = ctx_.windows.mainWindow(true)) {
            mw->renderBuiltInLightList();
            mw->closeWindow();
        }
        ctx_.windows.loginDialog(true);
        ctx_.windows.registerDialog(true);

        if (st_.LastModeName.isEmpty()) {
            st_.LastModeName = QStringLiteral("综合工作者");
            st_.LastModeId = QStringLiteral("10");
        }

        const bool autoStart = st_.AutoStart == 1;
        if (MainWindowPort* mw = ctx_.windows.mainWindow(false))
            mw->setAutoStartChecked(autoStart);
        is_register(ctx_.shell, QStringLiteral("Qorvex"), autoStart ? ctx_.programPath : QString(), ctx_.programPath);

        Timer3->start();
        Timer4->start();
        Timer6->start();

        if (!st_.SavedMobile.isEmpty() && !st_.SavedPassword.isEmpty()) {
            if (LoginDialogPort* login = ctx_.windows.loginDialog(true)) {
                login->setCredentials(st_.SavedMobile, st_.SavedPassword);
                login->Message_Userlogin_btnClick();
            }
        }
    });
}

void TMain::WndProc()
{
    guarded("TMain.WndProc", [&] {
        if (MainWindowPort* mw = ctx_.windows.mainWindow(false))
            mw->dismissDropDownMenu();
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false)) {
            if (menu->widget()->isVisible())
                menu->widget()->close();
            if (auto* list = menu->widget()->findChild<QWidget*>(QStringLiteral("Model_Show")); list && !list->isHidden()) {
                list->hide();
                Timer1->start();
            }
        }
        if (TrayMenuPort* tray = ctx_.windows.trayMenu(false); tray && tray->widget()->isVisible())
            tray->widget()->close();
        Menu_button = false;
        Popup_buttonb = false;
    });
}

void TMain::messerror(const QString& mess)
{
    guarded("TMain.messerror", [&] {
        if (!mess.contains(QStringLiteral("Socket Error"))) {
            QMessageBox box(QMessageBox::Warning, kTitle, mess, QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("messerror"));
            box.exec();
            return;
        }
        ctx_.windows.mainWindow(true);
        showmessages(st_, ctx_.windows, QStringLiteral("请检查网络！"));
    });
}

void TMain::delay(int msecs)
{
    if (msecs < 0)
        return;
    const qint64 start = ctx_.clock.tickMs();
    for (;;) {
        const qint64 now = ctx_.clock.tickMs();
        if (now < start || now - start >= msecs)
            return;
        // Sleep in the event loop until the time is up (in slices, so a clock that is moved by hand, as in
        // tests, is noticed), handling whatever events arrive meanwhile.
        QEventLoop loop;
        QTimer::singleShot(int(qMin<qint64>(msecs - (now - start), 50)), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void TMain::closeEvent(QCloseEvent* e)
{
    if (!closed_) {
        closed_ = true;
        FormClose();
        emit formClosed();
    }
    e->accept();
}

void TMain::FormClose()
{
    guarded("TMain.FormClose", [&] {
        if (!st_.UserId.isEmpty() && ctx_.service) {
            // This report alone sends the local clock's seconds without the eight-hour shift.
            st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("user/moist_close"))
                                                         .add(QStringLiteral("user_id"), st_.UserId)
                                                         .add(QStringLiteral("level"), st_.BallFrame)
                                                         .add(QStringLiteral("time"), ctx_.clock.localUnixSeconds()));
        }
        st_.AvatarPicture = QImage();
        ctx_.windows.releaseMainWindow();
    });
}

bool TMain::sendmess(const QString&) { return false; }

void TMain::Timer1Timer() { Timer1->stop(); }

void TMain::Timer3Timer() { Timer3->stop(); }

void TMain::Timer4Timer() {}

void TMain::Timer6Timer() {}

void TMain::Timer13Timer() {}
