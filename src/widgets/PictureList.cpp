/*
 * Renders SVG files to pixmaps as late as possible. A list keeps one slot per picture and fills it
 * on the first request, so later requests return the stored pixmap. For single labels a small
 * event filter waits for the first Show and renders then.
 */
#include "widgets/PictureList.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Draws the picture at the label's first Show, which comes before its first paint, then goes.
class FirstShow : public QObject {
public:
    // The label is the parent, so a label destroyed before it is ever shown takes the filter with
    // it.
    FirstShow(QLabel* label, std::function<QPixmap()> picture) : QObject(label), label_(label), picture_(std::move(picture))
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == QEvent::Show) {
            label_->removeEventFilter(this);
            if (label_->pixmap().isNull())
                label_->setPixmap(picture_());
            // Deferred, because the object is still running its own event handler here.
            deleteLater();
        }
        // The label still has to handle the event itself.
        return false;
    }

private:
    QLabel* label_;
    std::function<QPixmap()> picture_;
};

}  // namespace

PictureList::PictureList(const QString& pattern, int first, int count, QSize size, qreal pixelRatio)
    : pattern_(pattern), first_(first), size_(size), pixelRatio_(pixelRatio), pictures_(qMax(0, count))
{
}

QPixmap PictureList::at(int index) const
{
    if (pictures_.isEmpty())
        return QPixmap();
    const int i = qBound(0, index, int(pictures_.size()) - 1);
    // With pattern ":/ball/ball%1.svg" and first 1, index 0 loads ball1.svg. An unreadable file
    // gives a transparent pixmap, which is not null, so it is stored and not tried again.
    if (pictures_[i].isNull())
        pictures_[i] = render(pattern_.arg(first_ + i), size_, pixelRatio_);
    return pictures_[i];
}

const QList<QPixmap>& PictureList::all() const
{
    // Called for its side effect of filling the slot.
    for (int i = 0; i < pictures_.size(); ++i)
        at(i);
    return pictures_;
}

QPixmap PictureList::render(const QString& file, QSize size, qreal pixelRatio)
{
    // Sized in device pixels: 20 by 20 at ratio 1.5 is 30 by 30. Once the ratio is set, the
    // painter works in design units, so the artwork is drawn into `size`.
    QPixmap pm(size * pixelRatio);
    pm.setDevicePixelRatio(pixelRatio);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(file);
    if (svg.isValid()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pm;
}

void PictureList::setOnFirstShow(QLabel* label, std::function<QPixmap()> picture)
{
    // isVisible() is also false while a parent window is hidden; the label's Show then comes with
    // the window's.
    if (label->isVisible())
        label->setPixmap(picture());
    else
        new FirstShow(label, std::move(picture));
}

void PictureList::renderOnFirstShow(QLabel* label, const QString& file, QSize size, qreal pixelRatio)
{
    setOnFirstShow(label, [file, size, pixelRatio] { return render(file, size, pixelRatio); });
}
