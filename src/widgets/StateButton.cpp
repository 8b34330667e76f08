/*
 * A two-state button whose tag_ decides which of two SVG pictures is painted under the caption.
 * setActive stores the tag, copies it to the "Tag" property and asks for a repaint; clicks do not
 * change it.
 */
#include "widgets/StateButton.h"

#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

StateButton::StateButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    label_ = makeLabel(this, name + QStringLiteral("_label"), caption, 16, rect(), Qt::AlignCenter, palette::white);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("Tag", tag_);
}

StateButton::~StateButton() = default;

void StateButton::setActive(bool active)
{
    tag_ = active ? 1 : 0;
    setProperty("Tag", tag_);
    update();
}

void StateButton::paintEvent(QPaintEvent*)
{
    // The reference picks the current state's own renderer, so each picture is loaded when its
    // state is first painted and kept when the state changes.
    std::unique_ptr<QSvgRenderer>& r = isActive() ? green_ : grey_;
    if (!r)
        r = std::make_unique<QSvgRenderer>(isActive() ? QStringLiteral(":/reports/buttonGreen.svg")
                                                      : QStringLiteral(":/reports/buttonGrey.svg"));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        p.setOpacity(0.85);
    r->render(&p, QRectF(rect()));
}
