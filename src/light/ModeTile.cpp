/*
 * Shows one tile as a faint picture and turns a left press and release on it into a click. The
 * selected flag decides which of two drawings is requested from the shared art cache, and drawTile
 * is the callback passed along with that request. The press handler notes the button, and the
 * release handler compares against that note before emitting.
 */
#include "light/ModeTile.h"

#include "light/LightArt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

ModeTile::ModeTile(QWidget* parent, const QString& name, ArtCache& art) : QWidget(parent), art_(art)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void ModeTile::setSelected(bool on)
{
    if (on == selected_)
        return;
    selected_ = on;
    update();
}

void ModeTile::paintEvent(QPaintEvent*)
{
    // The ten tiles share a width, so they share one drawing per state.
    const QPixmap pm = art_.drawn(selected_ ? LightArt::kModeTileSelected : LightArt::kModeTile, size(), devicePixelRatioF(),
                                  &ModeTile::drawTile);
    if (pm.isNull())
        return;
    QPainter p(this);
    p.setOpacity(0.3);
    p.drawPixmap(0, 0, pm);
}

// The ends keep their drawn size; the middle takes the rest of the column.
void ModeTile::drawTile(QPainter& p, QSvgRenderer& r, QSizeF size)
{
    const QString parts[] = {QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right")};
    // A tile under 40 wide, or a drawing with no "left" element, is stretched as one piece.
    if (!r.elementExists(parts[0]) || size.width() < 40) {
        r.render(&p, QRectF(QPointF(), size));
        return;
    }
    const qreal sy = size.height() / r.viewBoxF().height();
    const QRectF left = r.boundsOnElement(parts[0]);
    const QRectF right = r.boundsOnElement(parts[2]);
    // Measured from the drawing's right end: in a view box 200 wide with "right" starting at 180
    // this is 20, so a tile 300 wide places that part at 280.
    const qreal rightFromEnd = r.viewBoxF().width() - right.left();
    r.render(&p, parts[0], QRectF(left.x(), left.y() * sy, left.width(), left.height() * sy));
    r.render(&p, parts[1], QRectF(left.right(), left.y() * sy, size.width() - rightFromEnd - left.right(), left.height() * sy));
    r.render(&p, parts[2], QRectF(size.width() - rightFromEnd, right.y() * sy, right.width(), right.height() * sy));
}

void ModeTile::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void ModeTile::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared before the signal goes out, so each click needs its own press.
    pressed_ = false;
    e->accept();
    if (click)
        emit clicked(this);
}
