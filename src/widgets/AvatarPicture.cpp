/*
 * Cuts an avatar image into a round pixmap and shows it on a plain label or in the ringed picture
 * widget, both through roundAvatar. The widget takes its picture as an ordinary label pixmap,
 * paints it itself from a kept cut, and turns a left press and release into clicked().
 */
#include "widgets/AvatarPicture.h"

#include "widgets/PictureList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QPixmap roundAvatar(const QImage& picture, QSize size, qreal pixelRatio)
{
    // Everything up to setDevicePixelRatio works in device pixels: 40 by 40 at ratio 1.5 is cut as
    // 60 by 60 and still shows as 40 by 40.
    const QSize device = (QSizeF(size) * pixelRatio).toSize();
    // An empty size gives a transparent 1 by 1 pixmap, not a null one.
    QPixmap out(device.expandedTo(QSize(1, 1)));
    out.fill(Qt::transparent);
    if (!picture.isNull() && !device.isEmpty()) {
        const QImage filled = picture.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The picture is the brush of the circle: its edge comes out smooth, which a clip would not give.
        p.setBrush(QBrush(filled));
        // The scaled picture overhangs on one axis, so a negative origin centres it: 200 by 100
        // for a 60 by 60 circle becomes 120 by 60, starts at x = -30 and loses 30 pixels on each
        // side.
        p.setBrushOrigin(QPointF((device.width() - filled.width()) / 2.0, (device.height() - filled.height()) / 2.0));
        p.drawEllipse(QRectF(QPointF(0, 0), QSizeF(device)));
    }
    out.setDevicePixelRatio(pixelRatio);
    return out;
}

void showAvatarOn(QLabel* l, const QImage& avatar)
{
    const qreal dpr = l->devicePixelRatioF();
    if (avatar.isNull()) {
        l->setPixmap(PictureList::render(QStringLiteral(":/menu/logo_main.svg"), l->size(), dpr));
        return;
    }
    l->setPixmap(roundAvatar(avatar, l->size(), dpr));
}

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
    // The ring's pen is 2 wide and reaches 1 pixel beyond this circle, so an inset of 1.5 keeps it
    // inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath disc;
    disc.addEllipse(circle);
    p.fillPath(disc, QColor(255, 255, 255, 60));
    const QPixmap pm = pixmap();
    if (!pm.isNull()) {
        // Cut round once per picture and size, not on every paint.
        const QSize size = circle.size().toSize();
        const qreal ratio = devicePixelRatioF();
        if (pm.cacheKey() != roundKey_ || size != roundSize_ || ratio != roundRatio_) {
            round_ = roundAvatar(pm.toImage(), size, ratio);
            roundKey_ = pm.cacheKey();
            roundSize_ = size;
            roundRatio_ = ratio;
        }
        p.drawPixmap(circle.topLeft(), round_);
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
    // The release must be over the widget, so dragging off before letting go cancels the click.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
