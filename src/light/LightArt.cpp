#include "light/LightArt.h"

#include <QPainter>
#include <QSvgRenderer>

ArtCache::ArtCache() = default;
ArtCache::~ArtCache() = default;

QSvgRenderer* ArtCache::get(const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    auto it = renderers_.find(file);
    if (it == renderers_.end())
        it = renderers_.insert(file, std::make_shared<QSvgRenderer>(file));
    return it.value()->isValid() ? it.value().get() : nullptr;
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
    QSvgRenderer* r = art_.get(file_);
    if (!r)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    r->render(&p, QRectF(pictureRect_.isNull() ? rect() : pictureRect_));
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
    QSvgRenderer* r = art_.get(file_);
    if (!r)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isDown() ? 0.75 : hovered_ ? 0.88 : 1.0);
    r->render(&p, QRectF(rect()));
}
