/*
 * Paints a rounded button in the gradient or in one solid colour, with the validity of fill_ as
 * the only switch between them. The caption comes from a child label that follows the button's
 * size, so paintEvent draws just the shape.
 */
#include "widgets/FillButton.h"

#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

FillButton::FillButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry, int fontPx)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setText(caption);
    label_ = makeLabel(this, name + QStringLiteral("_label"), caption, fontPx, rect(), Qt::AlignCenter, palette::white);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FillButton::setGradient()
{
    // An invalid colour stands for the gradient, so setSolid needs a valid fill to have its
    // effect.
    fill_ = QColor();
    stroke_ = kActiveStroke;
    update();
}

void FillButton::setSolid(const QColor& fill, const QColor& stroke)
{
    fill_ = fill;
    stroke_ = stroke;
    update();
}

void FillButton::resizeEvent(QResizeEvent* e)
{
    QAbstractButton::resizeEvent(e);
    label_->setGeometry(rect());
}

void FillButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        p.setOpacity(0.85);
    // Half a pixel in, the 1 pixel edge stays inside the widget. A 100 by 30 button draws 99 by 29
    // with radius 14.5, so its ends are half circles.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (fill_.isValid()) {
        p.setBrush(fill_);
    } else {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, QColor(0x0F, 0xB1, 0xEE));
        g.setColorAt(1, QColor(0x0A, 0xD8, 0xAC));
        p.setBrush(g);
    }
    p.setPen(QPen(stroke_, 1));
    const qreal radius = r.height() / 2;
    p.drawRoundedRect(r, radius, radius);
}
