/*
 * Paints a picture button by hand in one of two looks, fixed at construction. Enter and leave only
 * flip the hover flag and ask for a repaint; paintEvent then picks the look and reads the hover
 * and pressed state afresh, the title-bar look the enabled state too.
 */
#include "widgets/ArtButton.h"

#include <QEnterEvent>
#include <QPainter>

ArtButton::ArtButton(QWidget* parent, const QString& name, const QString& file, QRect geometry, const QString& hint)
    : QAbstractButton(parent), svg_(file)
{
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setToolTip(hint);
}

ArtButton::ArtButton(QWidget* parent, const QString& name, const QString& file, QRect geometry, Look look)
    : ArtButton(parent, name, file, geometry)
{
    look_ = look;
}

ArtButton::~ArtButton() = default;

void ArtButton::setPicture(const QString& file)
{
    if (svg_.setFile(file))
        update();
}

void ArtButton::enterEvent(QEnterEvent* e)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void ArtButton::leaveEvent(QEvent* e)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void ArtButton::paintEvent(QPaintEvent*)
{
    // A lifted button may have no picture yet; it paints nothing until setPicture names one.
    if (look_ == Look::Lifted && svg_.file().isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (look_ == Look::TitleBar)
        paintTitleBar(p);
    else
        paintLifted(p);
}

void ArtButton::paintLifted(QPainter& p)
{
    // Pressed wins over hovered: 0.7 while held down, 0.88 at rest, full strength only under the
    // pointer.
    if (isDown())
        p.setOpacity(0.7);
    else if (!hovered_)
        p.setOpacity(0.88);
    svg_.render(p, QRectF(rect()));
}

void ArtButton::paintTitleBar(QPainter& p)
{
    if (!isEnabled())
        p.setOpacity(0.45);
    if (hovered_ && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, isDown() ? 80 : 46));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
    }
    const QSizeF icon = svg_.defaultSize();
    // A 16 by 16 icon in a 40 by 30 button starts at (12, 7).
    const QPointF at((width() - icon.width()) / 2, (height() - icon.height()) / 2);
    svg_.render(p, QRectF(at, icon));
}
