/*
 * Paints a flat text button by hand, picking the highlight and text colour from the enabled,
 * hovered and pressed state at each repaint.
 */
#include "ball/ModeEntry.h"

#include <QPainter>

ModeEntry::ModeEntry(QWidget* parent, const char* name, QRect geometry) : QAbstractButton(parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    // Qt repaints on pointer entry and exit because of this; without it the highlight that
    // paintEvent takes from underMouse() could go stale.
    setAttribute(Qt::WA_Hover);
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
}

void ModeEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool live = isEnabled();
    if (live && (underMouse() || isDown())) {
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? QColor(0xCF, 0xE4, 0xFD) : QColor(0xE6, 0xF1, 0xFE));
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 2, -3, -2), 8, 8);
    }
    // The design's text colour 0xEE2F2F2F; without a box the entries are greyed.
    p.setPen(live ? QColor(0x2F, 0x2F, 0x2F, 0xEE) : QColor(0xA9, 0xB1, 0xBA));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}
