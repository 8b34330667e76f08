#include "ball/TMain.h"

#include "app/SelfUpdate.h"
#include "app/TTop1.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/AutoStart.h"
#include "core/BallMenuPort.h"
#include "core/Guard.h"
#include "core/LoginDialogPort.h"
#include "core/MainWindowPort.h"
#include "core/MakeTimer.h"
#include "core/ShowMessages.h"
#include "core/TrayMenuPort.h"
#include "core/Windows.h"
#include "device/BoxLink.h"
#include "device/StatusRules.h"
#include "platform/Clock.h"
#include "platform/ScreenInfo.h"
#include "platform/Shell.h"
#include "platform/WorkingSet.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/WaitLoop.h"
#include "storage/Records.h"
#include "storage/UsageAccounting.h"
#include "widgets/MakePicture.h"
#include "widgets/PageControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace {

const QColor kBarColour(0x0B, 0xCD, 0xBE);   // the two usage bars of the strip

}  // namespace

TMain::TMain(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx), st_(ctx.state)
{
    ctx.windows.setBallWindow(this);
    setObjectName(QStringLiteral("TMain"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kDesignWidth, kDesignHeight);
    records_ = std::make_unique<Records>(st_, ctx.settings, ctx.clock, ctx.protector, ctx.programPath);
    usage = new UsageAccounting(ctx, *this, this);
    uploads = new UsageUpload(ctx, *this, this);
    reports = std::make_unique<BoxReports>(ctx, [this] { return deferredStartDone(); });
    update = new SelfUpdate(ctx, this);
    buildLayout();
    FormCreate();
    // The box link comes last: its first device change arrives from the event loop, after creation.
    link = new BoxLink(ctx, ctx.hid, *this, this);
    connect(&ctx.waits, &WaitLoop::quitRequested, this, &TMain::leaveScreen);
}

TMain::~TMain() = default;

void TMain::buildLayout()
{
    const qreal dpr = devicePixelRatioF();
    ImageList1 = PictureList(QStringLiteral(":/ball/ball%1.svg"), 1, 9, QSize(kCollapsedWidth, kBallHeight), dpr);
    ImageList2 = PictureList(QStringLiteral(":/ball/strip%1.svg"), 1, 9, QSize(kStripWidth, kBallHeight), dpr);
    ImageList5 = PictureList(QStringLiteral(":/ball/stripLogin%1.svg"), 1, 9, QSize(kStripWidth, kBallHeight), dpr);
    ImageList3 = PictureList(QStringLiteral(":/ball/tab%1.svg"), 1, 9, QSize(18, 88), dpr);

    ScaledLayout1 = makeArea(this, QStringLiteral("ScaledLayout1"), QRect(0, 0, kDesignWidth, kDesignHeight));

    Image1 = makePicture(ScaledLayout1, "Image1", QRect(kBallX, 1, kCollapsedWidth, kBallHeight));
    Image1->setMouseTracking(true);
    Logo_Layout = makeArea(Image1, QStringLiteral("Logo_Layout"), QRect(19, 9, 59, 59));
    Ch = makeLabel(Logo_Layout, QStringLiteral("Ch"), QStringLiteral("0h"), 15, QRect(0, 7, 59, 20),
                   Qt::AlignCenter, "white");
    Image3 = makePicture(Logo_Layout, "Image3", QRect(25, 27, 9, 9));
    Eh = makeLabel(Logo_Layout, QStringLiteral("Eh"), QStringLiteral("0h"), 15, QRect(0, 35, 59, 20),
                   Qt::AlignCenter, "white");
    // The hour overlay lets the pointer through to the ball beneath, which handles it the same way.
    Logo_Layout->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The strip's panel lies on the left part of the widened ball picture.
    Popup_Layout = makeArea(Image1, QStringLiteral("Popup_Layout"), QRect(0, 0, 176, kBallHeight));
    Model_Select = makeLabel(Popup_Layout, QStringLiteral("Model_Select"), StatusRules::kOffCaption, 15,
                             QRect(16, 12, 132, 22), Qt::AlignLeft | Qt::AlignVCenter, "white");
    Popup_Label = makeLabel(Popup_Layout, QStringLiteral("Popup_Label"), QStringLiteral("v"), 13, QRect(146, 12, 14, 22),
                            Qt::AlignCenter, "white");
    Popup_Button = makeArea(Popup_Layout, QStringLiteral("Popup_Button"), QRect(14, 11, 150, 24));
    Popup_Button->setCursor(Qt::PointingHandCursor);
    Work = makeLabel(Popup_Layout, QStringLiteral("Work"), QStringLiteral("工作"), 12, QRect(16, 38, 28, 16),
                     Qt::AlignLeft | Qt::AlignVCenter, "white");
    Work_t = makeRule(Popup_Layout, QStringLiteral("Work_t"), QRect(46, 45, 0, 3), kBarColour);
    Work_h = makeLabel(Popup_Layout, QStringLiteral("Work_h"), QStringLiteral("0h"), 14, QRect(128, 37, 36, 18),
                       Qt::AlignRight | Qt::AlignVCenter, "white");
    Eye = makeLabel(Popup_Layout, QStringLiteral("Eye"), QStringLiteral("润眼"), 12, QRect(16, 55, 28, 16),
                    Qt::AlignLeft | Qt::AlignVCenter, "white");
    Eye_t = makeRule(Popup_Layout, QStringLiteral("Eye_t"), QRect(46, 62, 0, 3), kBarColour);
    Eye_h = makeLabel(Popup_Layout, QStringLiteral("Eye_h"), QStringLiteral("0h"), 14, QRect(128, 54, 36, 18),
                      Qt::AlignRight | Qt::AlignVCenter, "white");
    Work_s = makeLabel(Popup_Layout, QStringLiteral("Work_s"), QString(), 12, QRect(10, 38, 162, 16),
                       Qt::AlignCenter, "white");
    Eye_s = makeLabel(Popup_Layout, QStringLiteral("Eye_s"), QString(), 12, QRect(10, 55, 162, 16),
                      Qt::AlignCenter, "white");
    logo_write = makePicture(Popup_Layout, "logo_write", QRect(164, 15, 15, 15));
    logo_write->setPixmap(PictureList::render(QStringLiteral(":/ball/write.svg"), QSize(15, 15), dpr));
    logo_write->setCursor(Qt::PointingHandCursor);
    for (QWidget* w : {static_cast<QWidget*>(Model_Select), static_cast<QWidget*>(Popup_Label),
                       static_cast<QWidget*>(Work), static_cast<QWidget*>(Eye), static_cast<QWidget*>(Work_h),
                       static_cast<QWidget*>(Eye_h), static_cast<QWidget*>(Work_s), static_cast<QWidget*>(Eye_s)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    Work_s->hide();
    Eye_s->hide();
    Image3->setPixmap(PictureList::render(QStringLiteral(":/ball/careIcon.svg"), QSize(9, 9), dpr));

    img_logo = makeArea(Image1, QStringLiteral("img_logo"), QRect(194, 29, 53, 20));
    img_logo->setToolTip(QStringLiteral("光源优化功能请登录后使用"));
    img_logo->setCursor(Qt::PointingHandCursor);
    logo_write->setToolTip(img_logo->toolTip());
    img_logo->hide();

    // Docked, the window reaches 15 pixels past the screen edge; the tab ends where the screen does.
    Image2 = makePicture(ScaledLayout1, "Image2", QRect(kDesignWidth - 15 - 18, 0, 18, 88));
    Image2->hide();
    Logout = makePicture(ScaledLayout1, "Logout", QRect(513, 30, 56, 19));
    // Its lettering needs the CJK font, which the first frame can do without.
    PictureList::renderOnFirstShow(Logout, QStringLiteral(":/ball/notConnected.svg"), QSize(56, 19), dpr);
    Logout->setMouseTracking(true);

    scroll_img1 = makePicture(ScaledLayout1, "scroll_img1", QRect(kBallX, 1, kCollapsedWidth, kBallHeight));
    scroll_img2 = makePicture(ScaledLayout1, "scroll_img2", QRect(kBallX, 1, kCollapsedWidth, kBallHeight));
    scroll_img1->hide();
    scroll_img2->hide();
    Process = makeLabel(ScaledLayout1, QStringLiteral("Process"), QStringLiteral("20S"), 26, QRect(508, 15, 65, 42),
                        Qt::AlignCenter, "white");
    Process->setAttribute(Qt::WA_TransparentForMouseEvents);

    Mess = new QFrame(ScaledLayout1);
    Mess->setObjectName(QStringLiteral("Mess"));
    Mess->setGeometry(380, 35, 161, 73);
    Mess->setStyleSheet(QStringLiteral("#Mess { background: white; border: 1px solid #4B9BB6; border-radius: 6px; }"));
    Mess1 = makeLabel(Mess, QStringLiteral("Mess1"), QString(), 16, QRect(0, 8, 161, 26),
                      Qt::AlignCenter, QStringLiteral("#2F2F2F"));
    Mess2 = makeLabel(Mess, QStringLiteral("Mess2"), QString(), 16, QRect(0, 38, 161, 26),
                      Qt::AlignCenter, QStringLiteral("#2F2F2F"));

    ballOpacity_ = new QGraphicsOpacityEffect(Image1);
    ballOpacity_->setOpacity(1.0);
    Image1->setGraphicsEffect(ballOpacity_);

    exercise = new QuickExercise(ctx_, *this);
    drag = new BallDrag(ctx_, *this);
    Timer7 = drag->Timer7;

    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(img_logo), static_cast<QWidget*>(Logout),
                       static_cast<QWidget*>(Image2), static_cast<QWidget*>(Popup_Button),
                       static_cast<QWidget*>(Work_t), static_cast<QWidget*>(Eye_t), static_cast<QWidget*>(logo_write),
                       static_cast<QWidget*>(scroll_img1), static_cast<QWidget*>(scroll_img2), static_cast<QWidget*>(Mess)})
        w->installEventFilter(this);
    setMouseTracking(true);
    ScaledLayout1->setMouseTracking(true);

    Timer1 = makeTimer(this, "Timer1", 200, true, &TMain::Timer1Timer);
    Timer2 = makeTimer(this, "Timer2", 500, true, &TMain::Timer2Timer);
    Timer3 = makeTimer(this, "Timer3", 1200000, true, &TMain::Timer3Timer);
    Timer9 = makeTimer(this, "Timer9", 1, true, &TMain::Timer9Timer);
    Timer11 = makeTimer(this, "Timer11", 100, true, &TMain::Timer11Timer);
    Timer14 = makeTimer(this, "Timer14", 400, true, &TMain::Timer14Timer);
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

// The creation steps, in their order.
void TMain::FormCreate()
{
    guarded("TMain.FormCreate", [&] {
        st_.AvatarPicture = QImage();
        setWindowTitle(kTitle);
        usage->Timer13->start();

        ctx_.windows.ballMenu(true);
        ini_Button(false);

        Image1->hide();
        Logout->hide();

        st_.StartTimeText = ctx_.clock.now().toString(QStringLiteral("hhmmss"));
        st_.DeviceSerial.clear();

        // Activation and deactivation of the application close the pop-up menus. A menu that opens
        // active (the tray menu) makes the program active, after a flicker of changes, which is no reason
        // to close it again: the state is looked at once the changes have settled.
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (QGuiApplication::applicationState() == Qt::ApplicationActive && menuIsActive())
                    return;
                WndProc();
            });
        });

        // Another window of the program taking the activation (the main window clicked into, a dialog)
        // closes them too: the program as a whole stays active then, so no deactivation comes. The
        // menus themselves and the ball (whose clicks look after the menus their own way) do not.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (focus && focus != windowHandle() && !isMenuWindow(focus))
                WndProc();
        });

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
        // Drawn when the ball first shows, which the deferred start does, not before the first frame.
        PictureList::setOnFirstShow(Image1, [this] { return ImageList1.at(0); });

        // The menu draws its pictures when it is first shown.
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            menu->widget()->close();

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
void TMain::FormShow() { updateMask(); }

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
        records_->readSettings(Model_Select->text());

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

        usage->RefreshUsage();
        Timer3->start();
        usage->Timer4->start();
        usage->Timer6->start();

        reports->ShowDeviceState();
        ref_img();

        applyBallOptions(records_->readBallOptions());

        if (!st_.SavedMobile.isEmpty() && !st_.SavedPassword.isEmpty()) {
            if (LoginDialogPort* login = ctx_.windows.loginDialog(true)) {
                login->setCredentials(st_.SavedMobile, st_.SavedPassword);
                login->Message_Userlogin_btnClick();
            }
        } else if (!st_.SavedMobile.isEmpty() && records_->rememberedPasswordLost()) {
            // The remembered password no longer opens: rather than no login at all, the user is asked
            // for it, once, with the number already there.
            if (LoginDialogPort* login = ctx_.windows.loginDialog(true))
                login->askForPassword(st_.SavedMobile);
        }

        if (!st_.DeviceSerial.isEmpty())
            reports->drive_change(st_.DeviceSerial);

        // The start's one-off work (the fonts looked through, the transport library set up, the hidden
        // window laid out, the first requests) is over by then; what it left resident goes back.
        QTimer::singleShot(kStartSettledMs, this, [] { workingset::trim(); });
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
            if (menu->modeListShown()) {
                menu->setModeListShown(false);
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
    ctx_.waits.delay(msecs);
}

// Closing the ball ends the program: the quit unwinds every wait, and the closing steps come after.
void TMain::closeEvent(QCloseEvent* e)
{
    e->accept();
    ctx_.waits.quit();
    leaveScreen();
}

void TMain::leaveScreen()
{
    // Every top-level window, the ball's menus, the main window and its dialogs: none is freed here,
    // as handlers further up the stack may still be using them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->hide();
    if (!gone_) {
        gone_ = true;
        emit formClosed();
    }
}

void TMain::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    // A handler on its way out of its wait may have shown something again.
    leaveScreen();
    guarded("TMain.FormClose", [&] {
        if (!st_.UserId.isEmpty() && ctx_.service) {
            // This report alone sends the local clock's seconds without the eight-hour shift.
            st_.LastReply = ctx_.service->idhttp_get_within(RequestText(QStringLiteral("user/moist_close"))
                                                                .add(QStringLiteral("user_id"), st_.UserId)
                                                                .add(QStringLiteral("level"), st_.BallFrame)
                                                                .add(QStringLiteral("time"), ctx_.clock.localUnixSeconds()),
                                                            kClosingReportMs);
        }
        update->release();
        st_.AvatarPicture = QImage();
        ctx_.windows.releaseMainWindow();
    });
}

bool TMain::sendmess(const QString& s) { return link->sendmess(s); }

// The ball menu's mode entries work only with a box; the ball shows "not connected" without one.
void TMain::ini_Button(bool connected)
{
    if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
        menu->ini_Button(connected);
    Logout->setVisible(!connected);
}

void TMain::setHoursOverlayVisible(bool on) { Logo_Layout->setVisible(on); }

void TMain::setPanelVisible(bool on) { Popup_Layout->setVisible(on); }

void TMain::setLogoutVisible(bool on) { Logout->setVisible(on); }

// Switching a running timer on again leaves its minute going.
void TMain::setEyeCareCounting(bool on)
{
    if (!on)
        usage->Timer5->stop();
    else if (!usage->Timer5->isActive())
        usage->Timer5->start();
}

// A strip on show follows the new caption at once (the off and static-light captions replace the
// hour lines with their messages).
void TMain::setModeCaption(const QString& caption)
{
    Model_Select->setText(caption);
    if (st_.BallExpanded && !Popup_Layout->isHidden())
        showPanelLines();
}

void TMain::Save_ini()
{
    guarded("TMain.Save_ini", [&] {
        // The login dialog's fields; until that dialog exists, the remembered login stays as it is.
        QString mobile = st_.SavedMobile;
        QString password = st_.SavedPassword;
        if (LoginDialogPort* login = ctx_.windows.loginDialog(false)) {
            mobile = login->mobileText();
            password = login->passwordText();
        }
        records_->Save_ini(Model_Select->text(), mobile, password);
    });
}

// Switches the notice timer on; a timer that runs already keeps its rhythm.
void TMain::raiseNotice()
{
    if (top_ && !top_->Timer3->isActive())
        top_->Timer3->start();
}

void TMain::eyeini()
{
    if (MainWindowPort* mw = ctx_.windows.mainWindow(false))
        mw->eyeini();
}

void TMain::MESSAGEThread()
{
    if (MainWindowPort* mw = ctx_.windows.mainWindow(false))
        mw->MESSAGEThread();
}

// ---------------------------------------------------------------------------------------------------

void TMain::Timer3Timer()
{
    Timer3->stop();
    update->Timer3Timer();
}
