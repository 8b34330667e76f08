/*
 * Renders a numbered run of SVG files once, at construction, and then hands the pixmaps out by
 * index.
 */
#include "ball/PictureList.h"

#include <QPainter>
#include <QSvgRenderer>

PictureList::PictureList(const QString& pattern, int first, int count, QSize size, qreal pixelRatio)
    : size_(size)
{
    for (int i = 0; i < count; ++i)
        pictures_.append(render(pattern.arg(first + i), size, pixelRatio));
}

QPixmap PictureList::at(int index) const
{
    if (pictures_.isEmpty())
        return QPixmap();
    // Out-of-range indexes are clamped: with nine pictures, -1 gives the first and 12 the last.
    return pictures_.at(qBound(0, index, int(pictures_.size()) - 1));
}

QPixmap PictureList::render(const QString& file, QSize size, qreal pixelRatio)
{
    QPixmap pm(size * pixelRatio);
    pm.setDevicePixelRatio(pixelRatio);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(file);
    // An unreadable file yields a transparent pixmap of the full size.
    if (svg.isValid()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pm;
}
