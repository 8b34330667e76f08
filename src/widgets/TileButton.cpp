/*
 * Paints a card with an icon and places two labels to the right of it. The enter and leave events
 * keep hovered_, which together with the pressed state picks the colours at the next paint.
 */
#include "widgets/TileButton.h"

#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kIcon = 48;
constexpr int kPadding = 20;
}

TileButton::TileButton(QWidget* parent, const QString& name, const QString& icon, const QString& caption, const QString& note,
                       QRect geometry)
    : QAbstractButton(parent), icon_(icon)
{
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setText(caption);
    // The text starts at 20 + 48 + 14 = 82, so a tile 300 wide leaves 300 - 82 - 10 = 208 for it.
    const int textX = kPadding + kIcon + 14;
    const int textWidth = geometry.width() - textX - 10;
    QLabel* c = makeLabel(this, name + QStringLiteral("_label"), caption, 16, QRect(textX, geometry.height() / 2 - 24, textWidth, 24),
                          Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    QLabel* n = makeLabel(this, name + QStringLiteral("_note"), note, 12, QRect(textX, geometry.height() / 2 + 2, textWidth, 20),
                          Qt::AlignLeft | Qt::AlignVCenter, palette::muted);
    for (QLabel* l : {c, n})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TileButton::~TileButton() = default;

void TileButton::enterEvent(QEnterEvent* e)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TileButton::leaveEvent(QEvent* e)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TileButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the one pixel border falls on whole pixels and stays inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hovered_ ? QColor(0x0F, 0xB0, 0xEF) : QColor(0xE3, 0xEC, 0xF5), 1));
    // Pressed wins over hovered for the fill; the border follows the hover alone.
    p.setBrush(isDown() ? QColor(0xEE, 0xF6, 0xFC) : hovered_ ? QColor(0xF7, 0xFB, 0xFE) : QColor(Qt::white));
    p.drawRoundedRect(r, 12, 12);
    icon_.render(p, QRectF(kPadding, (height() - kIcon) / 2.0, kIcon, kIcon));
}
