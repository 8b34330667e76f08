/*
 * A label that paints a rounded field behind its picture and scales each new picture to fit
 * inside, keeping its proportions.
 */
#include "widgets/PictureSlot.h"

#include "widgets/Palette.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

PictureSlot::PictureSlot(QWidget* parent, const QString& name, QSize size) : QLabel(parent)
{
    setObjectName(name);
    resize(size);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(1, 1, 1, 1);   // inside the frame
}

void PictureSlot::paintEvent(QPaintEvent* e)
{
    {
        // This painter must end with its block, because QLabel::paintEvent opens its own on the
        // same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromString(palette::fieldBorder), 1));
        p.setBrush(QColor(0xF5, 0xF8, 0xFB));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    QLabel::paintEvent(e);
}

void PictureSlot::setPicture(const QImage& picture)
{
    const qreal ratio = devicePixelRatioF();
    // Leaves 2px free on each side and scales in device pixels: a 100 by 80 slot at ratio 2 gives
    // at most 192 by 152.
    QPixmap pm = QPixmap::fromImage(picture.scaled((QSizeF(size() - QSize(4, 4)) * ratio).toSize(), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation));
    pm.setDevicePixelRatio(ratio);
    setPixmap(pm);
    // The old address belongs to the previous picture.
    TagString.clear();
}
