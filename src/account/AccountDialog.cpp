/*
 * Frames, places and equips the account's windows. The constructor makes the title band, caption
 * and close button and sets the style sheet; a window then adds captions, fields and links, which
 * the sheet recognises by marker properties. The window itself is frameless and translucent, so
 * paintEvent draws the panel and the gradient beneath these children. Each show event places it
 * over the main window again, and an event filter on the band handles dragging.
 */
#include "account/AccountDialog.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "mainwindow/PageHost.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"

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
// Marks the edits and buttons that the window's style sheet gives the look of a field or a link.
const char* const kFieldProperty = "field";
const char* const kLinkProperty = "link";
const char* const kCloseProperty = "closeButton";
}

// The dialog has no Qt parent, so the main window does not delete it; the host it refers to must
// outlive it.
AccountDialog::AccountDialog(PageHost& host, const QString& name, const QString& title, QSize size, int titleHeight,
                             const QString& extraStyle)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      host_(host), ctx_(host.context()), st_(host.context().state), titleHeight_(titleHeight)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size);

    band_ = makeArea(this, name + QStringLiteral("_title"), QRect(0, 0, size.width(), titleHeight));
    band_->installEventFilter(this);
    title_ = makeLabel(band_, name + QStringLiteral("_caption"), title, 17, QRect(20, 0, size.width() - 80, titleHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, palette::white);
    // Presses on the caption go to the band beneath, whose filter starts the drag.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);

    close_ = new QToolButton(this);
    close_->setObjectName(name + QStringLiteral("_closebtn"));
    close_->setText(QStringLiteral("Ｘ"));
    // Centred in the band: a height of 44 gives y = (44 - 26) / 2 = 9. The caption ends 20 pixels
    // left of the button.
    close_->setGeometry(size.width() - 40, (titleHeight - 26) / 2, 33, 26);
    close_->setFont(pixelFont(close_->font(), 15));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setProperty(kCloseProperty, true);   // the windows rename it; the look must not depend on the name

    // The window's one style sheet: its close button, its links and its fields.
    setStyleSheet(QStringLiteral(
        "QToolButton[%1=\"true\"] { color: %2; background: transparent; border: none; border-radius: 4px; }"
        "QToolButton[%1=\"true\"]:hover { background: rgba(255,255,255,0.2); }"
        "QToolButton[%3=\"true\"] { color: %4; background: transparent; border: none; }"
        "QToolButton[%3=\"true\"]:hover { color: #0AB5A8; }")
                      .arg(QLatin1StringView(kCloseProperty), palette::white, QLatin1StringView(kLinkProperty),
                           palette::activeText)
                  + fieldStyle() + extraStyle);
}

void AccountDialog::showEvent(QShowEvent* e)
{
    // The base handler can position a dialog itself, so the placing has to follow it.
    QDialog::showEvent(e);
    // The layout keeps its design scale (1 / UiScaleX, which is 1).
    placeOverMainWindow();
}

void AccountDialog::placeOverMainWindow()
{
    // The scale applies to the offset from the main window's corner, not to the corner. With s =
    // 1, a main window at x = 100 and 1000 wide, a left panel of 200 and a dialog of 400, x = 100
    // + 800 / 2 = 500: the middle of the page area from 300 to 1100.
    const double s = st_.UiScaleY;
    const QWidget* main = host_.widget();
    const int leftPanelWidth = host_.leftPanelWidth();
    move(int(std::lround(main->x() + (leftPanelWidth + main->width() - width()) * s / 2)),
         int(std::lround(main->y() + (main->height() - height()) * s / 2)));
}

void AccountDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the one-pixel border lies wholly inside the widget and is not cut.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(0xCF, 0xDC, 0xE9), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, kRadius, kRadius);

    // The band is the panel's shape cut off at titleHeight_: round at the top corners, straight
    // below. Painted last, it covers the border there.
    QPainterPath band;
    band.addRoundedRect(body, kRadius, kRadius);
    QPainterPath top;
    top.addRect(QRectF(0, 0, width(), titleHeight_));
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0x0A, 0xD9, 0xAA));
    g.setColorAt(1, QColor(palette::accent));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(band.intersected(top));
}

void AccountDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Runs whatever is connected to the button, where QDialog's own Escape handling would
        // reject the dialog directly.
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
                // Where startSystemMove returns false, the move events below do the work. A window
                // at (500, 300) pressed at (560, 320) gets the offset (60, 20), so a pointer at
                // (600, 350) puts it at (540, 330).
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
    // A repeated call must stop here, or each one would add another validator.
    if (on == edit->property(kNumberFilter).toBool())
        return;
    edit->setProperty(kNumberFilter, on);
    if (!on) {
        // The edit does not own its validator: it is detached first, then deleted, so that
        // switching does not pile up children.
        QValidator* v = const_cast<QValidator*>(edit->validator());
        edit->setValidator(nullptr);
        delete v;
        return;
    }
    // Checks the characters, not the form of a number: an empty text and "1.-2" both pass.
    static const QRegularExpression kNumber(QStringLiteral("[0-9.\\-]*"));
    edit->setValidator(new QRegularExpressionValidator(kNumber, edit));
}

void AccountDialog::styleEdit(QLineEdit* edit)
{
    edit->setFont(pixelFont(edit->font(), 14));
    edit->setProperty(kFieldProperty, true);
}

QString AccountDialog::fieldStyle()
{
    return QStringLiteral(
        "QLineEdit[%1=\"true\"] { color: %2; background: %3; border: 1px solid %4; border-radius: 5px; padding: 0 8px; }"
        "QLineEdit[%1=\"true\"]:focus { border-color: %5; }"
        "QLineEdit[%1=\"true\"]:disabled { background: #F3F5F7; color: %6; }")
        .arg(QLatin1StringView(kFieldProperty), palette::text, palette::white, palette::fieldBorder, palette::accent,
             palette::muted);
}

QLabel* AccountDialog::caption(const QString& name, const QString& text, QRect geometry, int px)
{
    return makeLabel(this, name, text, px, geometry, Qt::AlignLeft | Qt::AlignVCenter, palette::text);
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
    // A click on a link leaves the focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty(kLinkProperty, true);
    return b;
}
