/*
 * Draws an SVG file as a button, loading it at the first paint and dimming it slightly until the
 * pointer is over it.
 */
#include "points/ArtButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QSvgRenderer>

ArtButton::ArtButton(QWidget* parent, const QString& name, const QString& file, QRect geometry, const QString& hint)
    : QAbstractButton(parent), file_(file)
{
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setToolTip(hint);
}

ArtButton::~ArtButton() = default;

void ArtButton::setPicture(const QString& file)
{
    if (file == file_)
        return;
    file_ = file;
    // Dropping the renderer makes the next paint load the new file; without this the old picture
    // would stay.
    renderer_.reset();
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
    if (file_.isEmpty())
        return;
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(file_);
    if (!renderer_->isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pressed comes first, so a held button shows at 0.7 even under the pointer; hovering alone
    // gives full opacity.
    if (isDown())
        p.setOpacity(0.7);
    else if (!hovered_)
        p.setOpacity(0.88);
    renderer_->render(&p, QRectF(rect()));
}
