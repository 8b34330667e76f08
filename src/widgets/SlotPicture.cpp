/*
 * Keeps the image as given and shows a scaled pixmap made from it, and turns pointer events into
 * signals. A click is a left press followed by a left release inside the widget.
 */
#include "widgets/SlotPicture.h"

#include <QMouseEvent>
#include <QPixmap>

SlotPicture::SlotPicture(QWidget* parent, const QString& name, QRect geometry) : QLabel(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setAlignment(Qt::AlignCenter);
}

void SlotPicture::showImage(const QImage& image)
{
    image_ = image;
    if (image.isNull()) {
        clear();
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // Scaled to device pixels, then marked with the ratio: a 100x80 place at ratio 2 gets at most
    // 200x160 pixels.
    QPixmap pm = QPixmap::fromImage(image).scaled(size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pm.setDevicePixelRatio(dpr);
    setPixmap(pm);
}

void SlotPicture::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    emit entered();
}

void SlotPicture::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    emit left();
}

void SlotPicture::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void SlotPicture::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
