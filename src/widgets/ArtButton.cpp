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
    if (svg_.file().isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        p.setOpacity(0.7);
    else if (!hovered_)
        p.setOpacity(0.88);
    svg_.render(p, QRectF(rect()));
}
