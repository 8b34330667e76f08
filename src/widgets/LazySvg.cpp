/*
 * Parses an SVG file at its first use and keeps the renderer until another file is set. Drawing
 * and size both go through renderer(), where null means there is nothing to draw.
 */
#include "widgets/LazySvg.h"

#include <QPainter>
#include <QSvgRenderer>

LazySvg::LazySvg(const QString& file) : file_(file) {}

LazySvg::~LazySvg() = default;

bool LazySvg::setFile(const QString& file)
{
    if (file == file_)
        return false;
    file_ = file;
    renderer_.reset();
    return true;
}

QSvgRenderer* LazySvg::renderer()
{
    if (file_.isEmpty())
        return nullptr;
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(file_);
    // An invalid renderer is kept too, so an unreadable file is not parsed again at every paint.
    return renderer_->isValid() ? renderer_.get() : nullptr;
}

void LazySvg::render(QPainter& p, const QRectF& target)
{
    if (QSvgRenderer* r = renderer())
        r->render(&p, target);
}

QSizeF LazySvg::defaultSize()
{
    QSvgRenderer* r = renderer();
    return r ? QSizeF(r->defaultSize()) : QSizeF();
}
