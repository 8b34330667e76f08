/*
 * Draws a number as an arc over a faint ring and keeps the finished picture between paints.
 * setValue only stores the number and requests a repaint; paintEvent renews the picture when the
 * value, device size or pixel ratio no longer match, and hideEvent drops it.
 */
#include "light/RingGauge.h"

#include <QConicalGradient>
#include <QPainter>

#include <algorithm>

RingGauge::RingGauge(QWidget* parent, const QString& name, QRect geometry) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RingGauge::setValue(int v)
{
    if (v == value_)
        return;
    value_ = v;
    update();
}

void RingGauge::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (device.isEmpty())
        return;
    if (drawnValue_ != value_ || drawn_.size() != device || drawn_.devicePixelRatio() != ratio) {
        drawn_ = QPixmap(device);
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(Qt::transparent);
        QPainter p(&drawn_);
        draw(p);
        drawnValue_ = value_;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, drawn_);
}

void RingGauge::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    drawn_ = QPixmap();
    drawnValue_ = -1;
}

void RingGauge::draw(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pen = qMax<qreal>(6, width() / 14.0);
    // Half the stroke falls outside its path, hence the inset: a width of 140 gives a pen of 10
    // and an inset of 6.
    const QRectF ring = QRectF(rect()).adjusted(pen / 2 + 1, pen / 2 + 1, -pen / 2 - 1, -pen / 2 - 1);

    p.setPen(QPen(QColor(255, 255, 255, 40), pen, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);

    const double fraction = std::clamp(value_, 0, kMaximum) / double(kMaximum);
    if (fraction <= 0)
        return;
    // Clockwise from the top, blue turning to green along the way.
    QConicalGradient g(ring.center(), 90);
    // Conical gradients run counter-clockwise, so the clockwise arc starts at the colour set for
    // 1.
    g.setColorAt(0, QColor(0x0A, 0xD9, 0xAA));
    g.setColorAt(0.5, QColor(0x1E, 0xC8, 0xE6));
    g.setColorAt(1, QColor(0x2F, 0x8B, 0xF5));
    p.setPen(QPen(QBrush(g), pen, Qt::SolidLine, fraction < 1 ? Qt::RoundCap : Qt::FlatCap));
    // Angles are in sixteenths of a degree and negative means clockwise: value 90 spans -1440, a
    // quarter turn.
    p.drawArc(ring, 90 * 16, -int(fraction * 360 * 16));
}
