#include "widgets/PasswordEdit.h"

#include <QIcon>
#include <QToolButton>

namespace {
constexpr int kButtonSize = 24;
}

PasswordEdit::PasswordEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    setEchoMode(QLineEdit::Password);
    show_ = new QToolButton(this);
    show_->setObjectName(name + QStringLiteral("_show"));
    show_->setIcon(QIcon(QStringLiteral(":/account/eye.svg")));
    show_->setIconSize(QSize(18, 18));
    show_->setCursor(Qt::PointingHandCursor);
    show_->setFocusPolicy(Qt::NoFocus);
    show_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                        "QToolButton:pressed { background: rgba(15,176,239,0.12); border-radius: 4px; }"));
    setTextMargins(0, 0, kButtonSize, 0);
    connect(show_, &QToolButton::pressed, this, [this] {
        if (masked_)
            setEchoMode(QLineEdit::Normal);
    });
    connect(show_, &QToolButton::released, this, [this] {
        if (masked_)
            setEchoMode(QLineEdit::Password);
    });
    placeButton();
}

void PasswordEdit::setMasked(bool on)
{
    masked_ = on;
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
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
    show_->setGeometry(width() - kButtonSize - 4, (height() - kButtonSize) / 2, kButtonSize, kButtonSize);
}
