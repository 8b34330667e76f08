/*
 * Keeps an eye button inside the right end of a line edit and switches the echo mode with its
 * press and release. The masked_ flag decides whether those signals have any effect, and setMasked
 * changes flag, echo mode, button and text margin together so that they agree. The button is
 * placed by hand, at construction and after each resize.
 */
#include "widgets/PasswordEdit.h"

#include <QIcon>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int kButtonSize = 24;

// The eye: its icon alone, on a light blue veil while held. Painted here rather than by a style sheet
// on every password field.
class EyeButton : public QToolButton {
public:
    explicit EyeButton(QWidget* parent) : QToolButton(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (isDown()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(15, 176, 239, 31));
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        const QSize size = iconSize();
        // Centres the icon: an 18px icon in the 24px button starts 3px in.
        const QRect at(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        icon().paint(&p, at, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
};
}  // namespace

PasswordEdit::PasswordEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    setEchoMode(QLineEdit::Password);
    show_ = new EyeButton(this);
    show_->setObjectName(name + QStringLiteral("_show"));
    show_->setIcon(QIcon(QStringLiteral(":/account/eye.svg")));
    show_->setIconSize(QSize(18, 18));
    show_->setCursor(Qt::PointingHandCursor);
    // Pressing the eye must not take the keyboard focus from the field.
    show_->setFocusPolicy(Qt::NoFocus);
    // Keeps the text from running under the button.
    setTextMargins(0, 0, kButtonSize, 0);
    connect(show_, &QToolButton::pressed, this, [this] {
        if (masked_)
            setEchoMode(QLineEdit::Normal);
    });
    connect(show_, &QToolButton::released, this, [this] {
        // Checked again on release, so that a field unmasked while the eye was held does not go
        // back to dots.
        if (masked_)
            setEchoMode(QLineEdit::Password);
    });
    placeButton();
}

void PasswordEdit::setMasked(bool on)
{
    masked_ = on;
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // An unmasked field has nothing to reveal, so the button goes and its margin is given back to
    // the text.
    show_->setVisible(on);
    setTextMargins(0, 0, on ? kButtonSize : 0, 0);
}

void PasswordEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    placeButton();
}

void PasswordEdit::placeButton()
{
    // Leaves 4px at the right edge and centres vertically: in a field of 200 by 30 the button sits
    // at 172, 3.
    show_->setGeometry(width() - kButtonSize - 4, (height() - kButtonSize) / 2, kButtonSize, kButtonSize);
}
