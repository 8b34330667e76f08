/*
 * Paints an SVG picture as the face of a button and lays a child label over it for the caption.
 * The look given at construction picks both the picture and the label's colour. The caption is
 * held twice, as the button's text and as the label's, so setCaption writes both.
 */
#include "widgets/RectButton.h"

#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

RectButton::RectButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry, Look look,
                       int fontPx)
    : QAbstractButton(parent), look_(look)
{
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    setText(caption);
    label_ = makeLabel(this, name + QStringLiteral("_label"), caption, fontPx, rect(), Qt::AlignCenter,
                       look == Look::Filled ? palette::white : palette::grey);
    // The label covers the whole button, so mouse events are made to pass through it to the
    // button.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

RectButton::~RectButton() = default;

void RectButton::setCaption(const QString& caption)
{
    label_->setText(caption);
    setText(caption);
}

void RectButton::resizeEvent(QResizeEvent* e)
{
    QAbstractButton::resizeEvent(e);
    label_->setGeometry(rect());
}

void RectButton::paintEvent(QPaintEvent*)
{
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(look_ == Look::Filled ? QStringLiteral(":/mainwindow/buttonFilled.svg")
                                                                         : QStringLiteral(":/mainwindow/buttonOutlined.svg"));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Disabled is tested before pressed.
    if (!isEnabled())
        p.setOpacity(0.5);
    else if (isDown())
        p.setOpacity(0.85);
    renderer_->render(&p, QRectF(rect()));
}
