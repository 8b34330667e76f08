/*
 * Paints one SVG through a LazySvg, handing it the widget's whole rectangle.
 */
#include "widgets/SvgPicture.h"

#include <QPainter>

SvgPicture::SvgPicture(QWidget* parent, const QString& name, const QString& file, QRect geometry)
    : QWidget(parent), svg_(file)
{
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_TranslucentBackground);
}

SvgPicture::~SvgPicture() = default;

void SvgPicture::setFile(const QString& file)
{
    // A repaint is asked for only when LazySvg answers true to the new file.
    if (svg_.setFile(file))
        update();
}

void SvgPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    svg_.render(p, QRectF(rect()));
}
