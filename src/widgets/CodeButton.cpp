/*
 * Paints the code button and holds its idle and counting states without a timer of its own: the
 * caller passes each figure to count and ends with setIdle. The child label shows the caption; the
 * button's own text is kept equal to it but is not painted here.
 */
#include "widgets/CodeButton.h"

#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>

CodeButton::CodeButton(QWidget* parent, const QString& name, QRect geometry) : QAbstractButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setCursor(Qt::PointingHandCursor);
    label_ = makeLabel(this, name + QStringLiteral("_label"), kIdleCaption, 13, rect(), Qt::AlignCenter, palette::white);
    // The label covers the whole button, so mouse events have to pass through it to the button.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setText(kIdleCaption);
}

QString CodeButton::caption() const { return label_->text(); }

void CodeButton::setIdle()
{
    seconds_ = 0;
    grey_ = false;
    label_->setText(kIdleCaption);
    setText(kIdleCaption);
    update();
}

void CodeButton::count(int seconds)
{
    // A negative figure counts as 0. At 0 the button is still grey and reads "0S" until setIdle is
    // called.
    seconds_ = qMax(0, seconds);
    grey_ = true;
    const QString text = QString::number(seconds_) + u'S';
    label_->setText(text);
    setText(text);
    update();
}

void CodeButton::resizeEvent(QResizeEvent* e)
{
    QAbstractButton::resizeEvent(e);
    label_->setGeometry(rect());
}

void CodeButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fill = grey_ ? QColor(0x99, 0x99, 0x99) : QColor(0x01, 0xBF, 0xA5);
    if (!grey_ && isDown())
        fill = fill.darker(110);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 5, 5);
}
