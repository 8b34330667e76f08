/*
 * One frameless modal dialog serves as both the about page and the update page: two layouts share
 * the area under the title bar, and showAbout() or checkForUpdate() fills one, hides the other and
 * then blocks in exec(). On the update page the button's caption decides whether a press closes
 * the dialog or starts a SelfUpdate run. That run reports back through its progress and ended
 * signals, which count only while showingRun_ is set. Showing the dialog turns on the main
 * window's dimming; hiding it turns that off and resets the update controls for the next opening.
 */
#include "app/Tminform.h"

#include "app/SelfUpdate.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/Windows.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "widgets/ArtButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PictureList.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>

namespace {

constexpr int kTitleHeight = 44;

// Renders the icon for the parent's device pixel ratio, so that it stays sharp on a scaled screen.
// The ratio is read once, while the layout is built.
QLabel* makeLogo(QWidget* parent, QRect geometry)
{
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    l->setPixmap(PictureList::render(QStringLiteral(":/ball/appIcon.svg"), geometry.size(), parent->devicePixelRatioF()));
    return l;
}

}  // namespace

Tminform::Tminform(AppContext& ctx, SelfUpdate& update, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx_(ctx), st_(ctx.state), update_(update)
{
    setObjectName(QStringLiteral("Tminform"));
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    buildLayout();
    // The signals also arrive for runs this dialog did not start, such as the timed one, so both
    // slots test showingRun_ first. update_ is kept as a reference and must outlive the dialog.
    connect(&update_, &SelfUpdate::progress, this, &Tminform::showProgress);
    connect(&update_, &SelfUpdate::ended, this, &Tminform::runEnded);
}

Tminform::~Tminform() = default;

void Tminform::buildLayout()
{
    // Made first so that it lies beneath every other child. The event filter on it turns a press
    // on the bare background into a window move.
    minform_about_bg = new SvgPicture(this, QStringLiteral("minform_about_bg"), QStringLiteral(":/app/minformBg.svg"),
                                      QRect(0, 0, kWidth, kHeight));
    minform_about_bg->installEventFilter(this);
    minform_title = makeLabel(this, QStringLiteral("minform_title"), QString(), 16, QRect(16, 10, 180, 24),
                              Qt::AlignLeft | Qt::AlignVCenter, palette::white);
    // Lets a press on the title text fall through to the background picture, the only widget the
    // filter accepts for dragging.
    minform_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    Min_Btn = new ArtButton(this, QStringLiteral("Min_Btn"), QStringLiteral(":/mainwindow/titleMin.svg"), QRect(228, 7, 30, 30),
                            ArtButton::Look::TitleBar);
    Close_btn = new ArtButton(this, QStringLiteral("Close_btn"), QStringLiteral(":/mainwindow/titleClose.svg"),
                              QRect(262, 7, 30, 30), ArtButton::Look::TitleBar);
    connect(Min_Btn, &QAbstractButton::clicked, this, &Tminform::Min_BtnClick);
    connect(Close_btn, &QAbstractButton::clicked, this, &Tminform::Close_btnClick);

    // The about layout: logo, name, version line, the agreement link.
    minform_about_layout = makeArea(this, QStringLiteral("minform_about_layout"), QRect(0, kTitleHeight, kWidth, kHeight - kTitleHeight));
    makeLogo(minform_about_layout, QRect(102, 52, 96, 96));
    makeLabel(minform_about_layout, QStringLiteral("minform_about_label1"), QStringLiteral("Ravossa"), 24,
              QRect(0, 160, kWidth, 34), Qt::AlignCenter, QStringLiteral("#1B2B3A"), true);
    minform_about_label2 = makeLabel(minform_about_layout, QStringLiteral("minform_about_label2"), QString(), 15,
                                     QRect(0, 200, kWidth, 24), Qt::AlignCenter, palette::grey);
    SpeedButton1 = new QToolButton(minform_about_layout);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("《Ravossa用户协议及隐私政策》"));
    SpeedButton1->setGeometry(30, 350, kWidth - 60, 28);
    SpeedButton1->setFont(pixelFont(SpeedButton1->font(), 14));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral(
        "QToolButton { color: #086EF8; background: transparent; border: none; }"
        "QToolButton:hover { text-decoration: underline; }"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, &Tminform::SpeedButton1Click);

    // The update layout: logo, the three labels, the progress of a download, the button.
    minform_update_layout = makeArea(this, QStringLiteral("minform_update_layout"), QRect(0, kTitleHeight, kWidth, kHeight - kTitleHeight));
    makeLogo(minform_update_layout, QRect(110, 34, 80, 80));
    minform_update_label1 = makeLabel(minform_update_layout, QStringLiteral("minform_update_label1"), QString(), 22,
                                      QRect(0, 128, kWidth, 34), Qt::AlignCenter, QStringLiteral("#1B2B3A"), true);
    minform_update_label2 = makeLabel(minform_update_layout, QStringLiteral("minform_update_label2"), QString(), 15,
                                      QRect(10, 168, kWidth - 20, 24), Qt::AlignCenter, QStringLiteral("#4A4A4A"));
    minform_update_label3 = makeLabel(minform_update_layout, QStringLiteral("minform_update_label3"), QString(), 14,
                                      QRect(30, 200, kWidth - 60, 112), Qt::AlignHCenter | Qt::AlignTop,
                                      palette::grey);
    minform_update_label3->setWordWrap(true);
    minform_update_progress = new QProgressBar(minform_update_layout);
    minform_update_progress->setObjectName(QStringLiteral("minform_update_progress"));
    minform_update_progress->setGeometry(40, 322, kWidth - 80, 4);
    minform_update_progress->setTextVisible(false);
    // The bar counts in thousandths of the download. showProgress() may switch it to the busy
    // range 0 to 0, and hideEvent() brings this range back.
    minform_update_progress->setRange(0, 1000);
    minform_update_progress->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #E3EBF2; border: none; border-radius: 2px; }"
        "QProgressBar::chunk { border-radius: 2px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #0FB1EE, stop:1 #0AD8AC); }"));
    minform_update_progress->hide();
    minform_update_btn = new RectButton(minform_update_layout, QStringLiteral("minform_update_btn"), kConfirm,
                                        QRect(90, 346, 121, 40));
    connect(minform_update_btn, &QAbstractButton::clicked, this, &Tminform::minform_update_btnClick);
}

// "检 查 更 新": asks the service for the current version; a failed request says the installed one
// is the latest.
void Tminform::checkForUpdate()
{
    guarded("Tminform.checkForUpdate", [&] {
        // Without a service an empty reply takes the same path through json_info, so there is no
        // separate case for it.
        st_.LastReply = ctx_.service ? ctx_.service->idhttp_get(RequestText(QStringLiteral("message/getVersion"))) : QString();
        QStringList values;
        const QString code = json_info(st_, ctx_.windows, st_.LastReply, {QStringLiteral("version"), QStringLiteral("content")}, values);
        // value() gives an empty string when the list is too short, so a reply lacking a field
        // needs no index check.
        const QString version = values.value(0);
        // This is plain text equality, not an ordering: any other text is offered as a new
        // version. Whether the installer really is newer is decided later, in the update run, from
        // the signed manifest.
        if (code != QLatin1String("0") || version == st_.AppVersion) {
            minform_update_label1->setText(QStringLiteral("恭 喜 您"));
            minform_update_label2->setText(QStringLiteral("当 前 安 装 版 本 为 最 新 版 本"));
            minform_update_label3->setText(st_.AppVersion);
            minform_update_btn->setCaption(kConfirm);
        } else {
            minform_update_label1->setText(QStringLiteral("检 测 到 新 版 本"));
            minform_update_label2->setText(version);
            QString content = values.value(1);
            // The service separates the notes with semicolons, so "a;b" is shown as two lines.
            content.replace(u';', u'\n');
            minform_update_label3->setText(QStringLiteral("升级内容\r\n\n") + content);
            minform_update_btn->setCaption(kUpdateNow);
        }
        minform_title->setText(QStringLiteral("检测更新"));
        minform_about_layout->hide();
        minform_update_layout->show();
        // Blocks in a nested event loop until the dialog closes, so texts, caption and layouts
        // must all be set before it.
        exec();
    });
}

void Tminform::showAbout()
{
    guarded("Tminform.showAbout", [&] {
        minform_title->setText(QStringLiteral("关于"));
        minform_about_label2->setText(QStringLiteral("版本：") + st_.AppVersion);
        minform_about_layout->show();
        minform_update_layout->hide();
        exec();
    });
}

// "立即更新" starts the update run; the dialog stays while that run goes on, to show it.
void Tminform::minform_update_btnClick()
{
    guarded("Tminform.minform_update_btnClick", [&] {
        // The caption doubles as the state checkForUpdate() left behind: kConfirm means there is
        // nothing to install, and the press only closes the dialog.
        if (minform_update_btn->text() != kConfirm) {
            update_.Timer3Timer();
            // showingRun_ is set only after the call, so an ended signal sent during it is ignored
            // by runEnded(). A run that is already over by now falls through to close() below.
            if (update_.running()) {
                showingRun_ = true;
                // A second press would call Timer3Timer() again, which gives up the run in
                // progress for a new one.
                minform_update_btn->setEnabled(false);
                minform_update_progress->setValue(0);
                minform_update_progress->show();
                return;
            }
        }
        close();
    });
}

void Tminform::SpeedButton1Click()
{
    guarded("Tminform.SpeedButton1Click", [&] {
        // The main window opens the page; when there is none, the link just closes the dialog.
        if (MainWindowPort* mw = ctx_.windows.mainWindow(false))
            mw->menu4Click();
        close();
    });
}

void Tminform::showProgress(qint64 received, qint64 total)
{
    if (!showingRun_)
        return;
    // With 3,000,000 of 12,000,000 bytes received the value is 250, a quarter of the bar.
    // Multiplying before dividing keeps the fraction, 64 bits leave ample room for the product,
    // and the bounds hold the value within the range if more arrives than was announced.
    if (total > 0)
        minform_update_progress->setValue(int(qBound(qint64(0), received * 1000 / total, qint64(1000))));
    else
        minform_update_progress->setRange(0, 0);   // a size not announced: only that it goes on
}

// Takes no argument, so Qt drops the signal's outcome: a started installer, a failure and a
// refusal all just close the dialog.
void Tminform::runEnded()
{
    if (showingRun_)
        close();
}

// Over the main window's page area, which it dims meanwhile.
void Tminform::showEvent(QShowEvent* e)
{
    guarded("Tminform.FormShow", [&] {
        MainWindowPort* mw = ctx_.windows.mainWindow(false);
        if (!mw)
            return;
        // Paired with close_bg() in hideEvent(), so the page stays dimmed exactly while the dialog
        // is up.
        mw->show_bg();
        const QWidget* main = mw->widget();
        const double s = st_.UiScaleY;
        const int panelWidth = mw->leftPanelWidth();
        // Centres on the area right of the left panel. With s = 1, a panel 200 wide, a main window
        // 1000 wide at x = 100 and a dialog 300 wide, x is (200 + 1000 - 300) / 2 + 100 = 550; the
        // dialog's middle, 700, is that of the page area from 300 to 1100. Vertically the full
        // height counts.
        move(int(std::lround((panelWidth + main->width() - width()) * s / 2 + main->x())),
             int(std::lround(main->y() + (main->height() - height()) * s / 2)));
    });
    QDialog::showEvent(e);
}

void Tminform::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    guarded("Tminform.FormClose", [&] {
        // Hiding does not stop a run in progress; the dialog merely stops following it, and later
        // signals are ignored.
        showingRun_ = false;
        minform_update_btn->setEnabled(true);
        minform_update_progress->hide();
        // Undoes the busy range, which would otherwise still be there at the next download and
        // hide its real progress.
        minform_update_progress->setRange(0, 1000);
        if (MainWindowPort* mw = ctx_.windows.mainWindow(false))
            mw->close_bg();
    });
}

// The background picture moves the window.
bool Tminform::eventFilter(QObject* watched, QEvent* event)
{
    // windowHandle() is null until the native window exists. From here the window system carries
    // the drag, so no mouse moves or releases need tracking.
    if (watched == minform_about_bg && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    return QDialog::eventFilter(watched, event);
}
