/*
 * A button that paints its own box and leaves the caption to a child label covering it. setChosen
 * keeps the two in step, recolouring the label at once and scheduling a repaint for the box.
 */
#include "widgets/OptionButton.h"

#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {
const QColor kFrom(0x0F, 0xB1, 0xEE);
const QColor kTo(0x0A, 0xD8, 0xAC);
const QColor kGrey(103, 103, 103);
}

OptionButton::OptionButton(QWidget* parent, int tag, const QString& caption, QRect geometry) : QAbstractButton(parent), tag_(tag)
{
    setObjectName(QStringLiteral("Rectangle%1").arg(tag));
    // paintEvent does not draw this text; the label below shows the caption.
    setText(caption);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    label_ = makeLabel(this, QStringLiteral("Label%1").arg(tag), caption, 14, rect(), Qt::AlignCenter, kGrey.name());
    // The label covers the whole button, so without this it would be the one under the pointer
    // instead of the button.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OptionButton::setChosen(bool chosen)
{
    chosen_ = chosen;
    setTextColour(label_, chosen ? QColor(Qt::white) : kGrey);
    update();
}

void OptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward, so that the one-pixel outline lies on whole pixels and is not cut off
    // at the edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (chosen_) {
        QLinearGradient fill(box.topLeft(), box.topRight());
        fill.setColorAt(0, kFrom);
        fill.setColorAt(1, kTo);
        p.setBrush(fill);
        p.setPen(QPen(kTo, 1));
    } else {
        p.setBrush(Qt::white);
        p.setPen(QPen(kGrey, 1));
    }
    p.drawRoundedRect(box, 5, 5);
}
