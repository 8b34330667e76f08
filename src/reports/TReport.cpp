/*
 * Shows a picture in a scrollable viewer under a draggable title, with a button that saves it.
 * Callers set the picture and file name first, then either run the modal window through
 * showPicture or call useredit_commitClick directly. The full-size picture stays in picture_ for
 * saving, while the viewer only gets a copy fitted to its width. The show and hide events dim and
 * undim the main window around the modal run.
 */
#include "reports/TReport.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "mainwindow/PageHost.h"
#include "platform/Shell.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PictureSave.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"
#include "widgets/TitleDrag.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {
constexpr int kTitleHeight = 44;
// Spans x 16 to 814 and y 58 to 697; the save button is placed from its bottom edge.
const QRect kViewer(16, 58, TReport::kWidth - 32, 640);
}

// The dialog has no Qt parent, so showEvent has to position it over the main window itself.
TReport::TReport(AppContext& ctx, PageHost& host)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), host_(host)
{
    setObjectName(QStringLiteral("TReport"));
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFixedSize(kWidth, kHeight);

    report_title = new SvgPicture(this, QStringLiteral("report_title"), QStringLiteral(":/reports/windowTitle.svg"),
                                  QRect(0, 0, kWidth, kTitleHeight));
    new TitleDrag(report_title);
    report_title_label = makeLabel(report_title, QStringLiteral("report_title_label"), QString(), 17,
                                   QRect(20, 0, 600, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter, palette::white);
    // The label covers much of the title bar; letting the mouse through keeps that part usable for
    // dragging report_title.
    report_title_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    report_closebtn = new QToolButton(this);
    report_closebtn->setObjectName(QStringLiteral("report_closebtn"));
    report_closebtn->setText(QStringLiteral("Ｘ"));
    report_closebtn->setGeometry(kWidth - 46, 9, 33, 26);
    report_closebtn->setFont(pixelFont(report_closebtn->font(), 15));
    report_closebtn->setCursor(Qt::PointingHandCursor);
    report_closebtn->setStyleSheet(QStringLiteral(
        "QToolButton { color: %1; background: transparent; border: none; border-radius: 4px; }"
        "QToolButton:hover { background: rgba(255,255,255,0.2); }").arg(palette::white));
    // Rejecting ends the exec call in showPicture, and the hide event removes the dimming.
    connect(report_closebtn, &QToolButton::clicked, this, &QDialog::reject);

    report_bginfo = new QScrollArea(this);
    report_bginfo->setObjectName(QStringLiteral("report_bginfo"));
    report_bginfo->setGeometry(kViewer);
    report_bginfo->setFrameShape(QFrame::NoFrame);
    report_bginfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    report_bginfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    report_bginfo->setStyleSheet(QStringLiteral("QScrollArea { background: #F3F6F9; border-radius: 6px; }"));
    report_bginfo->verticalScrollBar()->setStyleSheet(thinScrollBarStyle());
    viewerPicture_ = new QLabel;
    viewerPicture_->setObjectName(QStringLiteral("report_bginfo_picture"));
    viewerPicture_->setStyleSheet(QStringLiteral("background: transparent;"));
    // The label is created without a parent because the scroll area takes ownership of it here.
    report_bginfo->setWidget(viewerPicture_);

    // Centred at x (831 - 120) / 2 = 355; its top is 697 + 18 = 715, which leaves 16 units below
    // the button.
    useredit_commit = new RectButton(this, QStringLiteral("useredit_commit"), QStringLiteral("另 存 为"),
                                     QRect((kWidth - 120) / 2, kViewer.bottom() + 18, 120, 40));
    connect(useredit_commit, &QAbstractButton::clicked, this, &TReport::useredit_commitClick);
}

TReport::~TReport() = default;

void TReport::setPicture(const QImage& picture)
{
    picture_ = picture;
    showInViewer();
}

void TReport::setFileName(const QString& name)
{
    fileName_ = name;
    report_title_label->setText(name);
}

// The picture keeps its size, or the viewer's width when it is wider; taller ones scroll.
void TReport::showInViewer()
{
    // A null picture empties the viewer and shrinks the label to nothing, so the previous picture
    // does not remain visible.
    if (picture_.isNull()) {
        viewerPicture_->setPixmap(QPixmap());
        viewerPicture_->resize(0, 0);
        return;
    }
    // The scroll bar's width is always set aside, since the horizontal bar is off and a covered
    // edge could not be scrolled to. With a bar 9 wide, room is 799 - 9 = 790; at ratio 2,
    // pictures wider than 1580 pixels are reduced to that.
    const int room = kViewer.width() - report_bginfo->verticalScrollBar()->sizeHint().width();
    const qreal ratio = devicePixelRatioF();
    QImage shown = picture_;
    if (picture_.width() > room * ratio)
        shown = picture_.scaledToWidth(int(room * ratio), Qt::SmoothTransformation);
    QPixmap pm = QPixmap::fromImage(shown);
    pm.setDevicePixelRatio(ratio);
    viewerPicture_->setPixmap(pm);
    // The scroll area does not resize its widget by default, so the label must take the picture's
    // size in layout units for the scroll range to be right.
    viewerPicture_->resize(pm.deviceIndependentSize().toSize());
    // A new picture starts at its top, wherever the last one was scrolled to.
    report_bginfo->verticalScrollBar()->setValue(0);
}

void TReport::showPicture()
{
    guarded("TReport.showPicture", [&] { exec(); });
}

void TReport::useredit_commitClick()
{
    guarded("TReport.useredit_commitClick", [&] {
        // Over the open window the dimming stays for it; saved straight from a page, the message
        // takes the dimming away with it.
        const bool shown = isVisible();
        // Saves picture_, not the viewer's reduced pixmap. The dialogs belong to this window while
        // it is open, otherwise to the host's widget.
        picturesave::save(ctx_.state, ctx_.windows, picture_, shown ? static_cast<QWidget*>(this) : host_.widget(),
                          ctx_.shell.documentsFolder(), fileName_, &picturesave::askWithDialog, shown ? BoxMode::Plain : BoxMode::Undim);
    });
}

void TReport::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xCF, 0xDC, 0xE9));
    p.setBrush(Qt::white);
    // The half-unit inset centres the one-unit border on whole pixels, so it is neither blurred
    // nor cut off at the window's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void TReport::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    guarded("TReport.FormShow", [&] {
        host_.show_bg();
        move(centredOverPageArea(*host_.widget(), host_.leftPanelWidth(), size(), ctx_.state.UiScaleY));
    });
}

void TReport::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // Pairs with show_bg in showEvent, whichever way the window was closed.
    guarded("TReport.FormClose", [&] { host_.close_bg(); });
}
