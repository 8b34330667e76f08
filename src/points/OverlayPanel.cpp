/*
 * Builds, places and paints a pop-up card with a title band and a close button. The constructor
 * leaves the panel hidden inside its page; open moves it to the host's page area if needed,
 * centres it and brings it to the front. The close button is only created here, and its click is
 * connected by whoever uses closeButton().
 */
#include "points/OverlayPanel.h"

#include "mainwindow/PageHost.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {
constexpr qreal kRadius = 10;

// The band's "Ｘ": white on the band, a light veil under the pointer. Painted here, as the panels are
// several and each would otherwise carry a style sheet of its own.
class BandClose : public QToolButton {
public:
    // WA_Hover repaints the button when the pointer enters or leaves, which keeps the veil in step
    // with underMouse().
    explicit BandClose(QWidget* parent) : QToolButton(parent) { setAttribute(Qt::WA_Hover); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (underMouse()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 51));
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        p.setPen(QColor::fromString(palette::white));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};
}  // namespace

OverlayPanel::OverlayPanel(PageHost& host, QWidget* page, const QString& name, const QString& title, QSize size)
    : QWidget(page), host_(host)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(size);
    title_ = makeLabel(this, name + QStringLiteral("_title"), title, 16, QRect(18, 0, size.width() - 80, kTitleHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, palette::white, true);
    close_ = new BandClose(this);
    close_->setObjectName(name + QStringLiteral("_close"));
    close_->setText(QStringLiteral("Ｘ"));
    // In a 500 wide panel the title ends at 438 and the button starts at 460, so a long title
    // cannot run under it.
    close_->setGeometry(size.width() - 40, 8, 33, 25);
    close_->setFont(pixelFont(close_->font(), 15));
    close_->setCursor(Qt::PointingHandCursor);
    // A soft shadow parts a panel from the one it lies over (the rules over the friends).
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 70));
    setGraphicsEffect(shadow);
    hide();
}

void OverlayPanel::open()
{
    QWidget* area = host_.pageArea();
    // Reparenting hides a widget and changes what its position refers to, so it comes before move
    // and show.
    if (parentWidget() != area)
        host_.addOverlayPanel(this);
    move((area->width() - width()) / 2, (area->height() - height()) / 2);
    show();
    raise();
}

void OverlayPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the one pixel outline falls on whole pixels and is not cut at the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath body;
    body.addRoundedRect(r, kRadius, kRadius);
    p.fillPath(body, Qt::white);
    p.save();
    // The clip rounds the band's top corners. It is lifted before the outline is drawn, or the
    // outer half of that line would be lost.
    p.setClipPath(body);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0x0A, 0xD9, 0xAA));
    band.setColorAt(1, QColor(palette::accent));
    p.fillRect(QRectF(0, 0, width(), kTitleHeight), band);
    p.restore();
    p.setPen(QPen(QColor(palette::line), 1));
    p.drawPath(body);
}
