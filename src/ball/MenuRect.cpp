/*
 * Draws a menu control as a rounded highlight with an optional picture and text over it, and keeps
 * mouse presses from reaching its parent.
 */
#include "ball/MenuRect.h"

#include <QMouseEvent>
#include <QPainter>

MenuRect::MenuRect(QWidget* parent, const char* name, QRect geometry, int tag_, const QString& text)
    : QAbstractButton(parent), tag(tag_)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setText(text);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void MenuRect::setOpacity(double opacity)
{
    if (qFuzzyCompare(opacity, opacity_))
        return;
    opacity_ = opacity;
    update();
}

void MenuRect::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = highlight_;
    fill.setAlphaF(float(qBound(0.0, opacity_, 1.0)));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    if (!picture_.isNull()) {
        // The logical size: a picture of 40 pixels at ratio 2 counts as 20 and sits at y = 10 in a
        // control 40 high.
        const QSizeF size = picture_.deviceIndependentSize();
        p.drawPixmap(QPointF(10, (height() - size.height()) / 2), picture_);
    }
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? textColour_ : QColor(0x8F, 0x99, 0xA5));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
}

void MenuRect::mousePressEvent(QMouseEvent* e)
{
    // The base class ignores presses of buttons other than the left, and an ignored press goes on
    // to the parent, so the accept has to come after it.
    QAbstractButton::mousePressEvent(e);
    e->accept();
}
