/*
 * Paints a label's pixmap cropped to a ringed circle and reports a left click, meaning press and
 * release both on the widget.
 */
#include "points/AvatarPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

AvatarPicture::AvatarPicture(QWidget* parent, const QString& name, QRect geometry) : QLabel(parent)
{
    setObjectName(name);
    setGeometry(geometry);
}

void AvatarPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The ring's pen is 2 wide and reaches 1 outside this circle, so the inset of 1.5 keeps it
    // from being cut at the edge.
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath clip;
    clip.addEllipse(circle);
    p.fillPath(clip, QColor(255, 255, 255, 60));
    const QPixmap pm = pixmap();
    if (!pm.isNull()) {
        // Filled to the edge: a picture that is not square loses its sides, not its look.
        const QSizeF shown = pm.deviceIndependentSize().scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        // Centred, so the surplus is cut evenly: an 80x40 picture in a circle of 40 loses 20 on
        // each side.
        const QRectF at(circle.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
        p.save();
        p.setClipPath(clip);
        p.drawPixmap(at, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
        p.restore();
    }
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
}

void AvatarPicture::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void AvatarPicture::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    // Dragging off before letting go cancels the click.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
