#include "widgets/PictureSlot.h"

#include "widgets/Palette.h"

#include <QImage>
#include <QPixmap>

PictureSlot::PictureSlot(QWidget* parent, const QString& name, QSize size) : QLabel(parent)
{
    setObjectName(name);
    resize(size);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { background: #F5F8FB; border: 1px solid %1; border-radius: 4px; }").arg(palette::fieldBorder));
}

void PictureSlot::setPicture(const QImage& picture)
{
    const qreal ratio = devicePixelRatioF();
    QPixmap pm = QPixmap::fromImage(picture.scaled((QSizeF(size() - QSize(4, 4)) * ratio).toSize(), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation));
    pm.setDevicePixelRatio(ratio);
    setPixmap(pm);
    TagString.clear();
}
