#include "mainwindow/TLightSource.h"

#include "account/AccountPage.h"
#include "account/CodeDialogs.h"
#include "account/Tuserforget.h"
#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/LoginDialogPort.h"
#include "core/MakeTimer.h"
#include "core/Windows.h"
#include "light/DimmingPage.h"
#include "light/LightLibraryPage.h"
#include "lists/ListView.h"
#include "lists/RestyleCode.h"
#include "mainwindow/AgreementPage.h"
#include "mainwindow/SettingsPage.h"
#include "messages/HelpPage.h"
#include "messages/MessagesPage.h"
#include "platform/Pointer.h"
#include "platform/ScreenInfo.h"
#include "platform/WorkingSet.h"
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
#include "reports/TPic.h"
#include "reports/TReport.h"
#include "widgets/ArtButton.h"
#include "widgets/AvatarPicture.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/SvgPicture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kCornerRadius = 14;

// The dimming overlay: the page area under a veil, which also keeps clicks off the page.
class DimmingOverlay : public QWidget {
public:
    explicit DimmingOverlay(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("LightSource_bg"));
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(11, 15, 20, int(0.6 * 255)));
        p.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

const QString kMenuEntryStyle = QStringLiteral(
    "QPushButton { color: %1; background: transparent; border: none; border-radius: 4px; font-size: 13px; }"
    "QPushButton:hover { color: %2; background: %3; }"
    "QPushButton:pressed { background: %4; }").arg(palette::text, palette::activeText, palette::hover, palette::pressed);

}  // namespace

// A plain top-level window (not a tool window like the ball): the desktop lists it in the task bar
// while it is open.
TLightSource::TLightSource(AppContext& ctx, TMain* ball, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx), st_(ctx.state), ball_(ball)
{
    setObjectName(QStringLiteral("TLightSource"));
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);

    Timer2 = makeTimer(this, "Timer2", 200, true, &TLightSource::Timer2Timer);
    Timer3 = makeTimer(this, "Timer3", 200, true, &TLightSource::Timer3Timer);
    Timer4 = makeTimer(this, "Timer4", 10, true, &TLightSource::Timer4Timer);
    Timer5 = makeTimer(this, "Timer5", 500, false, &TLightSource::Timer5Timer);
    moveSettled_ = new QTimer(this);
    moveSettled_->setSingleShot(true);
    moveSettled_->setInterval(200);
    connect(moveSettled_, &QTimer::timeout, this, &TLightSource::source_titleMoveEnd);

    buildLayout();
    codeDialogs = new CodeDialogs(*this);

    st_.SmsCountdownTarget = 0;
    left_panel->hide();
    setFixedSize(kWidth, kHeight);
}

TLightSource::~TLightSource() = default;

// ---------------------------------------------------------------------------------------------------
// Layout

void TLightSource::buildLayout()
{
    ScaledLayout1 = makeArea(this, QStringLiteral("ScaledLayout1"), QRect(0, 0, kWidth, kHeight));
    buildLeftPanel();

    info_panel = makeArea(ScaledLayout1, QStringLiteral("info_panel"), QRect(kLeftPanelWidth, 0, kInfoWidth, kHeight));
    new SvgPicture(info_panel, QStringLiteral("info_panel_bg"), QStringLiteral(":/mainwindow/frame.svg"),
                   QRect(0, 0, kInfoWidth, kHeight));
    buildTitleBar();

    TabControl1 = new QStackedWidget(info_panel);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setGeometry(0, kTitleHeight, kInfoWidth, kHeight - kTitleHeight);
    TabControl1->setAttribute(Qt::WA_TranslucentBackground);
    buildPages();

    left_panel_over = makeArea(info_panel, QStringLiteral("left_panel_over"), QRect(0, kTitleHeight - 2, 34, 521));
    left_panel_over->installEventFilter(this);

    LightSource_bg = new DimmingOverlay(info_panel);
    LightSource_bg->setGeometry(0, 0, kInfoWidth, kHeight);
    LightSource_bg->hide();

    buildDropDownMenu();
}

void TLightSource::buildTitleBar()
{
    Main_title = makeArea(info_panel, QStringLiteral("Main_title"), QRect(0, 0, kInfoWidth, kTitleHeight));
    source_title = new SvgPicture(Main_title, QStringLiteral("source_title"), QStringLiteral(":/mainwindow/title.svg"),
                                  QRect(0, 0, kInfoWidth, kTitleHeight));
    source_title->installEventFilter(this);

    userlgoin = new QPushButton(QStringLiteral("登录查看更多权益"), Main_title);
    userlgoin->setObjectName(QStringLiteral("userlgoin"));
    userlgoin->setFont(pixelFont(userlgoin->font(), 13));
    userlgoin->setCursor(Qt::PointingHandCursor);
    userlgoin->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; background: rgba(255,255,255,0.12); border: 1px solid rgba(255,255,255,0.55);"
        " border-radius: 12px; padding: 0 8px; }"
        "QPushButton:hover { background: rgba(255,255,255,0.24); }").arg(palette::white));
    loginRight_ = 733;
    userlgoin->setGeometry(loginRight_ - 129, 13, 129, 25);
    userlgoin->installEventFilter(this);
    connect(userlgoin, &QPushButton::clicked, this, [this] { userlgoinClick(); });

    const auto titleButton = [this](const char* name, const QString& icon, int x) {
        return new ArtButton(Main_title, QString::fromLatin1(name), icon, QRect(x, 10, 30, 30), ArtButton::Look::TitleBar);
    };
    Menu_Btn = titleButton("Menu_Btn", QStringLiteral(":/mainwindow/titleMenu.svg"), 745);
    Min_Btn = titleButton("Min_Btn", QStringLiteral(":/mainwindow/titleMin.svg"), 780);
    Exit_Btn = titleButton("Exit_Btn", QStringLiteral(":/mainwindow/titleClose.svg"), 815);
    Menu_Btn->installEventFilter(this);
    connect(Min_Btn, &QAbstractButton::clicked, this, &TLightSource::closeWindow);
    connect(Exit_Btn, &QAbstractButton::clicked, this, &TLightSource::closeWindow);
    buildOfflineLabel();
}

void TLightSource::buildDropDownMenu()
{
    menu = makeArea(info_panel, QStringLiteral("menu"), QRect(745 + 15 - 43, 44, 86, 138));
    new SvgPicture(menu, QStringLiteral("menu_bg"), QStringLiteral(":/mainwindow/dropDown.svg"), QRect(0, 0, 86, 138));
    menu->setStyleSheet(kMenuEntryStyle);   // once for all its entries
    struct Entry {
        QPushButton** member;
        const char* name;
        QString text;
        void (TLightSource::*action)();
    };
    const Entry entries[] = {
        {&menu1, "menu1", QStringLiteral("反 馈 建 议 "), &TLightSource::menu1Click},
        {&menu2, "menu2", QStringLiteral("检 查 更 新 "), nullptr},
        {&menu3, "menu3", QStringLiteral("系 统 设 置 "), &TLightSource::source_left7Click},
        {&menu5, "menu5", QStringLiteral("关 于"), nullptr},
    };
    int row = 0;
    for (const Entry& e : entries) {
        auto* b = new QPushButton(e.text, menu);
        b->setObjectName(QString::fromLatin1(e.name));
        b->setGeometry(4, 12 + row++ * 30, 78, 30);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        *e.member = b;
        if (e.action)
            connect(b, &QPushButton::clicked, this, e.action);
    }
    // The version check and the about box are windows of the program shell; each starts by removing
    // the dimming, as every dialog over this window does.
    connect(menu2, &QPushButton::clicked, this, [this] {
        guarded("TLightSource.menu2Click", [&] {
            close_bg();
            emit versionCheckRequested();
        });
    });
    connect(menu5, &QPushButton::clicked, this, [this] {
        guarded("TLightSource.menu5Click", [&] {
            close_bg();
            emit aboutRequested();
        });
    });
    menu->installEventFilter(this);
    menu->hide();
}

// Every page keeps its index in TabControl1 from the start; an empty stand-in holds the place of a page
// until the page is first asked for, so a page the user never opens costs nothing.
void TLightSource::buildPages()
{
    for (int i = 0; i < kPageCount; ++i)
        TabControl1->addWidget(new QWidget);
    TabControl1->setCurrentIndex(0);
    // The library is needed at once: it fills the ball menu's modes and sends the account's commands.
    libraryPage();
}

QWidget* TLightSource::makePage(PageIndex index)
{
    switch (index) {
    case PageIndex::Library: return new LightLibraryPage(*this);
    case PageIndex::PointsHome: return new PointsHomePage(*this);
    case PageIndex::Dimming: return new DimmingPage(*this);
    case PageIndex::Report: return new ReportPage(*this);
    case PageIndex::Messages: return new MessagesPage(*this);
    case PageIndex::Account: return new AccountPage(*this);
    case PageIndex::Settings: return new SettingsPage(*this);
    case PageIndex::ReportHistory: return new ReportHistoryPage(*this);
    case PageIndex::FatigueTest: return new FatigueTestPage(*this);
    case PageIndex::Agreement: return new AgreementPage(*this);
    case PageIndex::MyGifts: return new MyGiftsPage(*this);
    case PageIndex::PointsGuide: return new PointsGuidePage(*this);
    case PageIndex::AmbassadorApply: return new AmbassadorApplyPage(*this);
    case PageIndex::Ambassador: return new AmbassadorPage(*this);
    case PageIndex::Coupons: return new CouponsPage(*this);
    case PageIndex::GiftDetail: return new GiftDetailPage(*this);
    case PageIndex::Help: return new HelpPage(*this);
    }
    return nullptr;
}

QWidget* TLightSource::builtPage(PageIndex index) const
{
    const int i = int(index);
    return i >= 0 && i < kPageCount ? pages_[size_t(i)].data() : nullptr;
}

QWidget* TLightSource::page(PageIndex index)
{
    const int i = int(index);
    if (i < 0 || i >= kPageCount)
        return nullptr;
    if (!pages_[size_t(i)]) {
        QWidget* made = makePage(index);
        pages_[size_t(i)] = made;
        placePage(index, made);
        takeContextValues(index);
        freeListWhenLeft(index);
    }
    return pages_[size_t(i)];
}

// The page takes its stand-in's place; the page shown stays shown, and no page switch is reported.
void TLightSource::placePage(PageIndex index, QWidget* page)
{
    const int i = int(index);
    QWidget* standIn = TabControl1->widget(i);
    const bool shown = TabControl1->currentIndex() == i;
    const QSignalBlocker quiet(TabControl1);
    TabControl1->insertWidget(i, page);
    if (shown)
        TabControl1->setCurrentWidget(page);
    TabControl1->removeWidget(standIn);
    delete standIn;
}

// What the other windows told the frame before the page existed, the page reads from the shared state
// when it is built: the box, the avatar, the usage figures, the layout for the account of the moment.
void TLightSource::takeContextValues(PageIndex index)
{
    const bool loggedIn = !st_.UserId.isEmpty();
    const QImage avatar = loggedIn ? st_.AvatarPicture : QImage();
    switch (index) {
    case PageIndex::Account: {
        AccountPage* p = builtPage<AccountPage>(index);
        if (!st_.DeviceSerial.isEmpty())
            p->showDevice(st_.DeviceSerial);
        showAvatarOn(p->my_user_logo, avatar);
        p->eyeini();
        p->showLayout(loggedIn);
        break;
    }
    case PageIndex::PointsHome: {
        auto* p = builtPage<PointsHomePage>(index);
        showAvatarOn(p->jifen_logo, avatar);
        showAvatarOn(p->jifen_logo_login, avatar);
        p->showAmbassadorStatus(st_.AmbassadorStatus);
        break;
    }
    case PageIndex::Dimming:
        builtPage<DimmingPage>(index)->placeKnobs();
        break;
    case PageIndex::Settings:
        builtPage<SettingsPage>(index)->set_setsetup->setChecked(st_.AutoStart == 1);
        break;
    case PageIndex::GiftDetail:
        // The login marks the download button; nothing reads it while nobody is logged in.
        builtPage<GiftDetailPage>(index)->setDownloadTag(loggedIn ? 1 : 0);
        break;
    default:
        break;
    }
}

// These pages load their list anew whenever they are opened, so they let it go when left; the
// agreement goes back to the page it was opened from without loading it.
void TLightSource::freeListWhenLeft(PageIndex index)
{
    ListView* list = nullptr;
    switch (index) {
    case PageIndex::Messages: list = builtPage<MessagesPage>(index)->ListView1; break;
    case PageIndex::ReportHistory: list = builtPage<ReportHistoryPage>(index)->ListView2; break;
    case PageIndex::PointsGuide: list = builtPage<PointsGuidePage>(index)->ListView6; break;
    case PageIndex::Help: list = builtPage<HelpPage>(index)->ListView9; break;
    default: return;
    }
    list->freeWhenPageLeft(TabControl1, int(PageIndex::Agreement));
}

LightLibraryPage* TLightSource::libraryPage() { return static_cast<LightLibraryPage*>(page(PageIndex::Library)); }
PointsHomePage* TLightSource::pointsHomePage() { return static_cast<PointsHomePage*>(page(PageIndex::PointsHome)); }
DimmingPage* TLightSource::dimmingPage() { return static_cast<DimmingPage*>(page(PageIndex::Dimming)); }
ReportPage* TLightSource::reportPage() { return static_cast<ReportPage*>(page(PageIndex::Report)); }
MessagesPage* TLightSource::messagesPage() { return static_cast<MessagesPage*>(page(PageIndex::Messages)); }
AccountPage* TLightSource::accountPage() { return static_cast<AccountPage*>(page(PageIndex::Account)); }
SettingsPage* TLightSource::settingsPage() { return static_cast<SettingsPage*>(page(PageIndex::Settings)); }
ReportHistoryPage* TLightSource::reportHistoryPage() { return static_cast<ReportHistoryPage*>(page(PageIndex::ReportHistory)); }
FatigueTestPage* TLightSource::fatigueTestPage() { return static_cast<FatigueTestPage*>(page(PageIndex::FatigueTest)); }
AgreementPage* TLightSource::agreementPage() { return static_cast<AgreementPage*>(page(PageIndex::Agreement)); }
MyGiftsPage* TLightSource::myGiftsPage() { return static_cast<MyGiftsPage*>(page(PageIndex::MyGifts)); }
PointsGuidePage* TLightSource::pointsGuidePage() { return static_cast<PointsGuidePage*>(page(PageIndex::PointsGuide)); }
AmbassadorApplyPage* TLightSource::ambassadorApplyPage() { return static_cast<AmbassadorApplyPage*>(page(PageIndex::AmbassadorApply)); }
AmbassadorPage* TLightSource::ambassadorPage() { return static_cast<AmbassadorPage*>(page(PageIndex::Ambassador)); }
CouponsPage* TLightSource::couponsPage() { return static_cast<CouponsPage*>(page(PageIndex::Coupons)); }
GiftDetailPage* TLightSource::giftDetailPage() { return static_cast<GiftDetailPage*>(page(PageIndex::GiftDetail)); }
HelpPage* TLightSource::helpPage() { return static_cast<HelpPage*>(page(PageIndex::Help)); }

void TLightSource::addOverlayPanel(QWidget* panel)
{
    if (!overlayPanels_.contains(panel))
        overlayPanels_.append(panel);
    panel->setParent(info_panel);
    panel->raise();
    menu->raise();
}

TReport& TLightSource::reportWindow()
{
    if (!reportWindow_)
        reportWindow_ = std::make_unique<TReport>(ctx_, *this);
    return *reportWindow_;
}

TPic& TLightSource::picWindow()
{
    if (!picWindow_)
        picWindow_ = std::make_unique<TPic>(ctx_, *this);
    return *picWindow_;
}

// ---------------------------------------------------------------------------------------------------
// Showing, placing, closing

void TLightSource::showWindow()
{
    show();
    raise();
    activateWindow();
}

void TLightSource::closeWindow() { close(); }

void TLightSource::closeEvent(QCloseEvent* e)
{
    if (ball_) {
        ball_->Menu_button = false;
        ball_->Popup_buttonb = true;
    }
    e->accept();
    // A closed window gives its window-system resources back (its backing store alone is the size of
    // the window); the next show makes them again. A close that Timer4 undoes at once keeps its pages.
    // Only a window that was on the screen has pages to let go: the start closes it before it is shown.
    QTimer::singleShot(0, this, [this] {
        if (!isHidden())
            return;
        destroy();
        if (!Timer4->isActive())
            releaseClosedPages();
    });
}

// Whether the page at `index` can go while the window is closed and be built again when next shown,
// with nothing lost: it loads what it shows whenever it is opened, and holds nothing the user typed or
// chose that its next opening would keep.
bool TLightSource::rebuildable(PageIndex index) const
{
    switch (index) {
    case PageIndex::Dimming: {
        // The knobs are placed from the box at every show; a setting still to be sent stays.
        const auto* p = builtPage<DimmingPage>(index);
        return !p->Timer1->isActive() && !p->BrightnessDragging && !p->TemperatureDragging;
    }
    case PageIndex::Messages:
        return builtPage<MessagesPage>(index)->Message_text->text().isEmpty();
    case PageIndex::Account:
        // While nobody is logged in it shows only what the shared state holds; the nickname and title
        // of the logged-in layout come again with the next login.
        return st_.UserId.isEmpty();
    case PageIndex::Report: {
        // While nobody is logged in it is opened on its logged-out state; it goes only when it holds
        // nothing of an earlier login either (a result, a chosen period, its figures).
        const auto* p = builtPage<ReportPage>(index);
        const bool figuresUnset = p->report_use_eye->text() == QLatin1String("0")
                                  && p->report_protect_eye->text() == QLatin1String("0")
                                  && p->report_protect_eyetime->text() == QLatin1String("0");
        return st_.UserId.isEmpty() && p->resultLevel() == 0 && !p->reportAvailable()
               && p->report_list->currentRow() == 0 && figuresUnset;
    }
    case PageIndex::Settings:          // ticked from AutoStart at every opening
    case PageIndex::ReportHistory:
    case PageIndex::FatigueTest:       // a new question set at every opening
    case PageIndex::Agreement:         // its button is set at every opening
    case PageIndex::MyGifts:
    case PageIndex::PointsGuide:
    case PageIndex::AmbassadorApply:   // emptied at every opening
    case PageIndex::Help:              // the menu entry opens it on an empty feedback form
        return true;
    default:
        // The library, and the pages that hold what the login or the user's last clicks gave them.
        return false;
    }
}

// What a closed window held goes back: the pages that can be built again go (all but the one shown,
// which the user comes back to), the cached pictures go, and the freed heap and the code and font pages
// the walk touched are handed back to the system. Not while a wait or a message box runs an event loop
// of its own: a handler of one of the pages may be below it on the stack. Not while Timer2 has a list pass to run, which may be a page's:
// then the pass frees them once it has run.
void TLightSource::releaseClosedPages()
{
    if (!shownSinceClose_ || QThread::currentThread()->loopLevel() > 1 || Timer2->isActive())
        return;
    shownSinceClose_ = false;
    const int shown = TabControl1->currentIndex();
    for (int i = 0; i < kPageCount; ++i) {
        const PageIndex index = PageIndex(i);
        QWidget* page = pages_[size_t(i)];
        if (!page || i == shown || !rebuildable(index))
            continue;
        pages_[size_t(i)] = nullptr;
        {
            const QSignalBlocker quiet(TabControl1);
            TabControl1->insertWidget(i, new QWidget);
            TabControl1->removeWidget(page);
        }
        delete page;
    }
    QPixmapCache::clear();
    workingset::trim();
}

void TLightSource::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    shownSinceClose_ = true;
    guarded("TLightSource.FormShow", [&] {
        // The layout keeps its design scale (1 / UiScaleX, which is 1).
        if (!reshowing_)
            placeCentred();
        if (auto* dimming = builtPage<DimmingPage>(PageIndex::Dimming))
            dimming->placeKnobs();
        leftPanelChanged();
    });
}

void TLightSource::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    guarded("TLightSource.FormResize", [&] {
        placeCentred();
        if (auto* dimming = builtPage<DimmingPage>(PageIndex::Dimming))
            dimming->placeKnobs();
    });
}

// The page area is centred on the screen; the hidden left panel's width counts on the left.
void TLightSource::placeCentred()
{
    const double s = st_.UiScaleY;
    const QSize screen = ctx_.screen.size();
    move(int(std::lround((screen.width() - (kLeftPanelWidth + kWidth) * s) / 2)),
         int(std::lround((screen.height() - kHeight * s) / 2)));
    rightSide_ = rightOfSideLine();
}

bool TLightSource::rightOfSideLine() const { return x() > ctx_.screen.size().width() - kSideLineFromRight; }

void TLightSource::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // A move by the window system reports no end: the window is looked at once it has stood still.
    if (titleMoving_ && !followingPointer_)
        moveSettled_->start();
}

void TLightSource::source_titleMoveEnd()
{
    guarded("TLightSource.source_titleMoveEnd", [&] {
        titleMoving_ = false;
        moveSettled_->stop();
        const bool right = rightOfSideLine();
        if (right == rightSide_)
            return;
        rightSide_ = right;
        close();
        Timer4->start();
    });
}

void TLightSource::Timer4Timer()
{
    Timer4->stop();
    reshowing_ = true;
    show();
    reshowing_ = false;
}

// ---------------------------------------------------------------------------------------------------
// Dimming

void TLightSource::show_bg()
{
    guarded("TLightSource.show_bg", [&] {
        // The whole page area, also when the left panel was out: it goes in a moment, and a 5-px
        // narrower overlay left a bright strip along the window's right edge.
        LightSource_bg->setGeometry(0, 0, kInfoWidth, kHeight);
        left_panel->hide();
        LightSource_bg->show();
        Menu_Btn->setEnabled(false);
    });
}

void TLightSource::close_bg()
{
    guarded("TLightSource.close_bg", [&] {
        if (LoginDialogPort* login = ctx_.windows.loginDialog(false); login && login->widget())
            login->widget()->hide();
        if (QWidget* registration = ctx_.windows.registerDialog(false))
            registration->hide();
        menu->hide();
        left_panel->hide();
        for (QWidget* panel : std::as_const(overlayPanels_))
            if (panel)
                panel->hide();
        Menu_Btn->setEnabled(true);
        LightSource_bg->hide();
    });
}

// ---------------------------------------------------------------------------------------------------
// Title bar and drop-down menu

bool TLightSource::loginButtonVisible() const { return userlgoin->isVisible(); }

// The button keeps its right edge (see the event filter). Its text is read for mnemonics: an "&" of a
// nickname is shown as it is.
void TLightSource::showLoginButton(const QString& text, int width)
{
    userlgoin->setText(QString(text).replace(u'&', QStringLiteral("&&")));
    QFont f = userlgoin->font();
    f.setStyle(QFont::StyleNormal);
    f.setBold(false);
    userlgoin->setFont(f);
    userlgoin->resize(width, userlgoin->height());
}

void TLightSource::userlgoinClick()
{
    guarded("TLightSource.userlgoinClick", [&] {
        if (!st_.UserId.isEmpty())
            return;
        LoginDialogPort* login = ctx_.windows.loginDialog(true);
        if (!login || !login->widget())
            return;
        login->setCredentials(QString(), QString());
        show_bg();
        QWidget* dialog = login->widget();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        login->focusMobile();
    });
}

void TLightSource::Menu_BtnMouseDown()
{
    guarded("TLightSource.Menu_BtnMouseDown", [&] {
        if (!menu->isHidden())
            menu->hide();
        else
            Timer3->start();
    });
}

void TLightSource::Timer3Timer()
{
    Timer3->stop();
    menu->show();
    menu->raise();
}

void TLightSource::Timer5Timer()
{
    if (st_.TopMenuHover)
        return;
    menu->hide();
    Timer5->stop();
}

void TLightSource::dismissDropDownMenu()
{
    if (!menu->isHidden() && !st_.TopMenuHover)
        menu->hide();
}

// ---------------------------------------------------------------------------------------------------
// Calls from other windows, forwarded to the pages that own them

void TLightSource::closeRecoveryWindow()
{
    if (Tuserforget* recovery = codeDialogs->recovery(false))
        recovery->close();
}

void TLightSource::delay(int msecs)
{
    if (ball_)
        ball_->delay(msecs);
}

void TLightSource::saveSettingsRecord()
{
    if (ball_)
        ball_->Save_ini();
}

void TLightSource::startListRestyle(RestyleCode code, std::function<void()> pass)
{
    Timer2Tag = code;
    Timer2Pass = std::move(pass);
    Timer2->start();
}

// The message box asks for one pass only: the my-gifts page, opened once the box has gone.
void TLightSource::startListRestyle(RestyleCode code)
{
    if (code == RestyleCode::OpenMyGifts)
        startListRestyle(code, [this] { openMyGifts(); });
}

void TLightSource::Timer2Timer()
{
    Timer2->stop();
    guarded("TLightSource.Timer2Timer", [&] {
        if (Timer2Pass)
            Timer2Pass();
    });
    // A close that came while the pass was due let the pages be; now they can go.
    if (isHidden())
        releaseClosedPages();
}

// ---------------------------------------------------------------------------------------------------
// Pointer events of the frame's controls

bool TLightSource::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;

    if (type == QEvent::Enter && (watched == left_panel_over || isLeftPanelPart(watched))) {
        showLeftPanel();
    } else if (type == QEvent::Leave && (watched == left_panel_over || watched == left_panel)) {
        // From the strip onto the panel, or back, it stays; anywhere else it closes.
        hideLeftPanelOutside(ctx_.pointer.pos());
    } else if ((type == QEvent::Show || type == QEvent::Hide) && watched == left_panel) {
        leftPanelChanged();
    }

    // A left-panel button takes the press, so that the release comes back to it as a click.
    if (isLeftButton(watched) && type == QEvent::MouseButtonPress)
        return true;
    if (isLeftButton(watched) && type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* button = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && button->rect().contains(mouse->position().toPoint())) {
            if (button == source_left7)
                source_left7Click();
            else
                source_left1Click(static_cast<QLabel*>(button));
        }
        return true;
    }

    if (watched == Menu_Btn && type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Menu_BtnMouseDown();

    if (watched == menu || watched == menu1 || watched == menu2 || watched == menu3 || watched == menu5) {
        if (type == QEvent::Enter) {
            st_.TopMenuHover = true;
        } else if (type == QEvent::Leave) {
            st_.TopMenuHover = false;
            Timer5->start();
        }
    }

    if (watched == source_title && isMouse) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            titleMoving_ = true;
            followingPointer_ = !(windowHandle() && windowHandle()->startSystemMove());
            followOffset_ = mouse->globalPosition().toPoint() - pos();
            return true;
        }
        if (type == QEvent::MouseMove && followingPointer_ && (mouse->buttons() & Qt::LeftButton)) {
            move(mouse->globalPosition().toPoint() - followOffset_);
        } else if (type == QEvent::MouseButtonRelease && titleMoving_) {
            followingPointer_ = false;
            source_titleMoveEnd();
        }
    }

    if (watched == userlgoin && type == QEvent::Resize)
        userlgoin->move(loginRight_ - userlgoin->width(), userlgoin->y());

    return QWidget::eventFilter(watched, event);
}
