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
}

OverlayPanel::OverlayPanel(PageHost& host, QWidget* page, const QString& name, const QString& title, QSize size)
    : QWidget(page), host_(host)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(size);
    title_ = makeLabel(this, name + QStringLiteral("_title"), title, 16, QRect(18, 0, size.width() - 80, kTitleHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, palette::white, true);
    close_ = new QToolButton(this);
    close_->setObjectName(name + QStringLiteral("_close"));
    close_->setText(QStringLiteral("Ｘ"));
    close_->setGeometry(size.width() - 40, 8, 33, 25);
    close_->setFont(pixelFont(close_->font(), 15));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(QStringLiteral(
        "QToolButton { color: %1; background: transparent; border: none; border-radius: 4px; }"
        "QToolButton:hover { background: rgba(255,255,255,0.2); }").arg(palette::white));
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
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath body;
    body.addRoundedRect(r, kRadius, kRadius);
    p.fillPath(body, Qt::white);
    p.save();
    p.setClipPath(body);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(0x0A, 0xD9, 0xAA));
    band.setColorAt(1, QColor(palette::accent));
    p.fillRect(QRectF(0, 0, width(), kTitleHeight), band);
    p.restore();
    p.setPen(QPen(QColor(palette::line), 1));
    p.drawPath(body);
}
