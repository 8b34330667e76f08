/*
 * Paints SVG pictures through two caches: parsed renderers by file name, and finished pixmaps by
 * file, size, pixel ratio and variant. LightPicture and PictureButton keep a reference to an
 * ArtCache, which must therefore exist whenever they paint, and ask it for a pixmap in paintEvent.
 * Their setters store values and call update(), so reading and drawing wait until Qt paints the
 * widget.
 */
#include "light/LightArt.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

ArtCache::ArtCache() = default;
ArtCache::~ArtCache() = default;

QSvgRenderer* ArtCache::get(const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    // An invalid file stays in the table as well, so it is parsed once and gives nullptr from then
    // on.
    auto it = renderers_.find(file);
    if (it == renderers_.end())
        it = renderers_.insert(file, std::make_shared<QSvgRenderer>(file));
    return it.value()->isValid() ? it.value().get() : nullptr;
}

namespace {
// A page holds a few dozen pictures at their sizes; more means sizes that keep changing.
constexpr int kMaxDrawn = 64;
}  // namespace

QPixmap ArtCache::drawn(const QString& file, QSize size, qreal ratio,
                        const std::function<void(QPainter&, QSvgRenderer&, QSizeF)>& draw, int variant)
{
    if (size.isEmpty())
        return QPixmap();
    // draw is not part of the key: another way of drawing the same file at the same size needs its
    // own variant, and the plain overload below uses 0.
    const QString key = file + QStringLiteral("|%1x%2@%3#%4").arg(size.width()).arg(size.height()).arg(ratio).arg(variant);
    if (auto it = drawn_.constFind(key); it != drawn_.constEnd())
        return *it;
    QSvgRenderer* r = get(file);
    if (!r)
        return QPixmap();
    // The whole table goes at once; pixmaps already handed out stay valid because QPixmap shares
    // its data.
    if (drawn_.size() >= kMaxDrawn)
        drawn_.clear();
    // Rounded up to whole device pixels: 29 x 30 at ratio 1.5 gives 44 x 45. The ratio is set
    // before painting so that draw works in device-independent units.
    QPixmap pm(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before pm is stored and returned.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, *r, QSizeF(size));
    }
    drawn_.insert(key, pm);
    return pm;
}

QPixmap ArtCache::drawn(const QString& file, QSize size, qreal ratio)
{
    return drawn(file, size, ratio, [](QPainter& p, QSvgRenderer& r, QSizeF s) { r.render(&p, QRectF(QPointF(), s)); });
}

LightPicture::LightPicture(QWidget* parent, const QString& name, ArtCache& art, const QString& file, QRect geometry)
    : QWidget(parent), art_(art), file_(file)
{
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LightPicture::setPicture(const QString& file)
{
    if (file == file_)
        return;
    file_ = file;
    update();
}

void LightPicture::setPictureRect(QRect r)
{
    pictureRect_ = r;
    update();
}

void LightPicture::setOpacity(double opacity)
{
    opacity_ = opacity;
    update();
}

void LightPicture::paintEvent(QPaintEvent*)
{
    const QRect at = pictureRect_.isNull() ? rect() : pictureRect_;
    const QPixmap pm = art_.drawn(file_, at.size(), devicePixelRatioF());
    if (pm.isNull())
        return;
    QPainter p(this);
    // Opacity is applied here and not in the kept pixmap, so changing it needs no new drawing.
    p.setOpacity(opacity_);
    p.drawPixmap(at.topLeft(), pm);
}

PictureButton::PictureButton(QWidget* parent, const QString& name, ArtCache& art, const QString& file,
                             const QString& caption, QRect geometry)
    : QAbstractButton(parent), art_(art), file_(file)
{
    setObjectName(name);
    setGeometry(geometry);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPicture(const QString& file, const QString& caption)
{
    file_ = file;
    setText(caption);
    update();
}

void PictureButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    hovered_ = true;
    update();
}

void PictureButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    hovered_ = false;
    update();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    const QPixmap pm = art_.drawn(file_, size(), devicePixelRatioF());
    if (pm.isNull())
        return;
    QPainter p(this);
    // Pressed is tested first, so it wins over hovered.
    p.setOpacity(isDown() ? 0.75 : hovered_ ? 0.88 : 1.0);
    p.drawPixmap(0, 0, pm);
}
