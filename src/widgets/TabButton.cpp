/*
 * Paints a caption and, while the tab is marked, a bar along the bottom edge. The button does not
 * mark itself on a click; its owner calls setUnderlined.
 */
#include "widgets/TabButton.h"

#include "widgets/PageControls.h"

#include <QPainter>

namespace {
const QColor kActive(0x0F, 0xB1, 0xEE);
const QColor kInactive(0x67, 0x67, 0x67);
constexpr int kUnderline = 3;
}

TabButton::TabButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry) : QAbstractButton(parent)
{
    setObjectName(name);
    setText(caption);
    setGeometry(geometry);
    setFont(pixelFont(font(), 17));
    setCursor(Qt::PointingHandCursor);
}

void TabButton::setUnderlined(bool underlined)
{
    if (underlined_ == underlined)
        return;
    underlined_ = underlined;
    update();
}

void TabButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(underlined_ ? kActive : kInactive);
    // The caption is centred above the bar's strip, marked or not, so it does not jump: at height
    // 40 it uses the top 37 pixels.
    p.drawText(rect().adjusted(0, 0, 0, -kUnderline), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (underlined_) {
        p.setPen(Qt::NoPen);
        p.setBrush(kActive);
        p.drawRoundedRect(QRectF(0, height() - kUnderline, width(), kUnderline), 1.5, 1.5);
    }
}
