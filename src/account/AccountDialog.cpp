#include "account/AccountDialog.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "widgets/PageControls.h"
#include "mainwindow/TLightSource.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QWindow>
#include <cmath>

namespace {
constexpr int kRadius = 10;
const char* const kNumberFilter = "numberFilter";
}

AccountDialog::AccountDialog(TLightSource& main, const QString& name, const QString& title, QSize size, int titleHeight)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      main_(main), ctx_(main.context()), st_(main.context().state), titleHeight_(titleHeight)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size);

    band_ = makeArea(this, name + QStringLiteral("_title"), QRect(0, 0, size.width(), titleHeight));
    band_->installEventFilter(this);
    title_ = makeLabel(band_, name + QStringLiteral("_caption"), title, 17, QRect(20, 0, size.width() - 80, titleHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#FFFFFF"));
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);

    close_ = new QToolButton(this);
    close_->setObjectName(name + QStringLiteral("_closebtn"));
    close_->setText(QStringLiteral("Ｘ"));
    close_->setGeometry(size.width() - 40, (titleHeight - 26) / 2, 33, 26);
    close_->setFont(pixelFont(close_->font(), 15));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setStyleSheet(QStringLiteral(
        "QToolButton { color: #FFFFFF; background: transparent; border: none; border-radius: 4px; }"
        "QToolButton:hover { background: rgba(255,255,255,0.2); }"));
}

void AccountDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The layout keeps its design scale (1 / UiScaleX, which is 1).
    placeOverMainWindow();
}

void AccountDialog::placeOverMainWindow()
{
    const double s = st_.UiScaleY;
    const int leftPanelWidth = main_.left_panel ? main_.left_panel->width() : 0;
    move(int(std::lround(main_.x() + (leftPanelWidth + main_.width() - width()) * s / 2)),
         int(std::lround(main_.y() + (main_.height() - height()) * s / 2)));
}

void AccountDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(0xCF, 0xDC, 0xE9), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, kRadius, kRadius);

    QPainterPath band;
    band.addRoundedRect(body, kRadius, kRadius);
    QPainterPath top;
    top.addRect(QRectF(0, 0, width(), titleHeight_));
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0x0A, 0xD9, 0xAA));
    g.setColorAt(1, QColor(0x0F, 0xB0, 0xEF));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(band.intersected(top));
}

void AccountDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close_->click();
        return;
    }
    // Enter belongs to the fields (their own rules), never to a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

// The title band moves the window: by the window system where it can, else by following the pointer.
bool AccountDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == band_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
                followingPointer_ = !(windowHandle() && windowHandle()->startSystemMove());
                dragOffset_ = mouse->globalPosition().toPoint() - pos();
                return true;
            }
            if (type == QEvent::MouseMove && followingPointer_ && (mouse->buttons() & Qt::LeftButton))
                move(mouse->globalPosition().toPoint() - dragOffset_);
            if (type == QEvent::MouseButtonRelease)
                followingPointer_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AccountDialog::setNumberFilter(QLineEdit* edit, bool on)
{
    if (on == edit->property(kNumberFilter).toBool())
        return;
    edit->setProperty(kNumberFilter, on);
    if (!on) {
        QValidator* v = const_cast<QValidator*>(edit->validator());
        edit->setValidator(nullptr);
        delete v;
        return;
    }
    static const QRegularExpression kNumber(QStringLiteral("[0-9.\\-]*"));
    edit->setValidator(new QRegularExpressionValidator(kNumber, edit));
}

void AccountDialog::styleEdit(QLineEdit* edit)
{
    edit->setFont(pixelFont(edit->font(), 14));
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit { color: #323232; background: #FFFFFF; border: 1px solid #D5DEE8; border-radius: 5px; padding: 0 8px; }"
        "QLineEdit:focus { border-color: #0FB0EF; }"
        "QLineEdit:disabled { background: #F3F5F7; color: #8A96A3; }"));
}

QLabel* AccountDialog::caption(const QString& name, const QString& text, QRect geometry, int px)
{
    return makeLabel(this, name, text, px, geometry, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#323232"));
}

QLineEdit* AccountDialog::lineEdit(const QString& name, const QString& prompt, int maxLength, QRect geometry)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setPlaceholderText(prompt);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setGeometry(geometry);
    styleEdit(e);
    return e;
}

QToolButton* AccountDialog::link(const QString& name, const QString& text, QRect geometry)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setGeometry(geometry);
    b->setFont(pixelFont(b->font(), 13));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QToolButton { color: #0F8FE0; background: transparent; border: none; }"
                                    "QToolButton:hover { color: #0AB5A8; }"));
    return b;
}
