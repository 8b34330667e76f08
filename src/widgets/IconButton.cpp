/*
 * Draws an icon at its own size in the middle of the button, over a rounded highlight while the
 * pointer is on it. Enter and leave record the hover and request a repaint, which combines it with
 * the pressed and enabled state.
 */
#include "widgets/IconButton.h"

#include <QEnterEvent>
#include <QPainter>

IconButton::IconButton(QWidget* parent, const QString& name, const QString& iconFile, QRect geometry)
    : QAbstractButton(parent), svg_(iconFile)
{
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
}

IconButton::~IconButton() = default;

void IconButton::enterEvent(QEnterEvent* e)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void IconButton::leaveEvent(QEvent* e)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    // A disabled button gets no highlight even under the pointer; pressing raises the white from
    // alpha 46 to 80.
    if (hovered_ && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, isDown() ? 80 : 46));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
    }
    const QSizeF icon = svg_.defaultSize();
    // An icon larger than the button gets a negative start and overhangs evenly.
    const QPointF at((width() - icon.width()) / 2, (height() - icon.height()) / 2);
    svg_.render(p, QRectF(at, icon));
}
