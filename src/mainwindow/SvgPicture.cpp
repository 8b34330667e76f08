/*
 * Draws one SVG file over the widget's whole rectangle, parsing it at the first paint and keeping
 * the renderer until setFile names another file.
 */
#include "mainwindow/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

SvgPicture::SvgPicture(QWidget* parent, const QString& name, const QString& file, QRect geometry)
    : QWidget(parent), file_(file)
{
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_TranslucentBackground);
}

SvgPicture::~SvgPicture() = default;

void SvgPicture::setFile(const QString& file)
{
    if (file == file_)
        return;
    file_ = file;
    // Without this the next paint would reuse the renderer of the old file.
    renderer_.reset();
    update();
}

void SvgPicture::paintEvent(QPaintEvent*)
{
    if (file_.isEmpty())
        return;
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(file_);
    if (!renderer_->isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    renderer_->render(&p, QRectF(rect()));
}
