/*
 * Builds a small frameless notice window of fixed size that stays on top: a white bordered frame
 * with a title label and a text label over it. TTop1 writes both texts straight into the public
 * labels before it shows the window. A left press closes it, as does TTop1's Timer4 when that
 * comes first.
 */
#include "app/TBanner.h"

#include "core/Notices.h"
#include "widgets/PageControls.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace {
QLabel* bannerLabel(QWidget* parent, const char* name, QRect geometry)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);   // notices may carry texts from the service
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    QFont f = l->font();
    f.setPixelSize(15);   // the design's sizes are screen pixels, as on the ball; 15 points would not fit two lines
    l->setFont(f);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(l, QColor(0x33, 0x33, 0x33));
    return l;
}
}

TBanner::TBanner(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TBanner"));
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Together with WindowDoesNotAcceptFocus this keeps a notice from taking the keyboard away
    // from whatever the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    // Made before the labels: later siblings are stacked higher, so the frame's white background
    // stays behind the texts.
    banner_rect = new QFrame(this);
    banner_rect->setObjectName(QStringLiteral("banner_rect"));
    banner_rect->setGeometry(0, 0, kWidth, kHeight);
    banner_rect->setStyleSheet(QStringLiteral("#banner_rect { background: white; border: 1px solid #12AFEF; }"));
    banner_title = bannerLabel(this, "banner_title", QRect(8, 8, 321, 36));
    banner_title->setText(Notices::kTitle);
    banner_memo = bannerLabel(this, "banner_memo", QRect(8, 40, 321, 49));
}

// Without WA_DeleteOnClose, close() only hides the window, so TTop1 can fill and show the same
// object again.
void TBanner::banner_rectClick() { close(); }

// The frame and the plain-text labels leave mouse presses unhandled, so these travel up to here
// and the whole surface closes the notice.
void TBanner::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        banner_rectClick();
    QWidget::mousePressEvent(e);
}
