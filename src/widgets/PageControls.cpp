/*
 * Builds the small controls and style texts that windows put together. The make functions return
 * widgets owned by their parent and placed by fixed geometry, with colours set through palettes or
 * painted directly, so none of them carries a style sheet. The style functions only return text
 * for the caller to set. Marked choices need two parts to agree: markChoice puts a property on the
 * widget, and the sheet from markedChoiceStyle selects by that property.
 */
#include "widgets/PageControls.h"

#include "widgets/Palette.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace {

// Has no Q_OBJECT, so its meta-object, and with it className(), is that of a plain QFrame.
class Card : public QFrame {
public:
    Card(QWidget* parent, const QColor& fill, const QColor& border, qreal radius)
        : QFrame(parent), fill_(fill), border_(border), radius_(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border_, 1));
        p.setBrush(fill_);
        // The pen is centred on the path, so the path runs half a pixel inside the edge with a
        // radius smaller by the same half. For a radius of 8 the path uses 7.5 and the border's
        // outer edge comes out at 8.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5, radius_ - 0.5);
    }

private:
    QColor fill_;
    QColor border_;
    qreal radius_;
};

}  // namespace

QFont pixelFont(const QFont& base, int px, bool bold)
{
    QFont f = base;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int px, QRect geometry,
                  Qt::Alignment align, const LabelColour& colour, bool bold)
{
    auto* l = new QLabel(parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    // Set before the text, so that the label never tests it for rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    // The new label has no font of its own yet, so l->font() is the one inherited from the parent,
    // and only size and weight change.
    l->setFont(pixelFont(l->font(), px, bold));
    l->setAlignment(align);
    // CSS text is parsed by QColor here, so it must be a hex form or a colour name. An rgba(...)
    // text would give an invalid colour.
    setTextColour(l, colour.inPalette() ? colour.colour() : QColor::fromString(colour.css()));
    l->setGeometry(geometry);
    return l;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    // Every role a label may draw its text with: a label inside a button takes the button's roles
    // (its text is then ButtonText), one inside an edit or list Text.
    QPalette pal = label->palette();
    // Without a colour group, setColor changes the active, inactive and disabled groups alike, so
    // a disabled label keeps this colour too.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(role, colour);
    label->setPalette(pal);
}

QFrame* makeRule(QWidget* parent, const QString& name, QRect geometry, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(geometry);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    // A plain child frame does not fill its background by itself; without this the Window colour
    // above would not show.
    f->setAutoFillBackground(true);
    return f;
}

QFrame* makeCard(QWidget* parent, const QString& name, QRect geometry, const QColor& fill, const QColor& border,
                 qreal radius)
{
    auto* f = new Card(parent, fill, border, radius);
    f->setObjectName(name);
    f->setGeometry(geometry);
    return f;
}

QWidget* makeArea(QWidget* parent, const QString& name, QRect geometry)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

QPoint centredOverPageArea(const QWidget& main, int leftPanelWidth, QSize own, double scale)
{
    // The page area runs from leftPanelWidth to the main width, so its centre is half their sum,
    // less half the own width. With main.x() 100, panel 200, main width 1000, own width 400 and
    // scale 1 this gives 100 + 800 / 2 = 500; at scale 1.5 it gives 700. The main window's
    // position is not scaled, and a window larger than the area gets a negative offset.
    return QPoint(int(std::lround(main.x() + (leftPanelWidth + main.width() - own.width()) * scale / 2)),
                  int(std::lround(main.y() + (main.height() - own.height()) * scale / 2)));
}

QString thinScrollBarStyle()
{
    // The bar is 8px wide and the handle has 1px margins, leaving 6px, so the 3px radius makes its
    // ends round. The zero-height line rules remove the arrow buttons, and min-height keeps the
    // handle from shrinking away in long lists.
    return QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(50,50,50,0.25); border-radius: 3px; min-height: 30px; margin: 0 1px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(50,50,50,0.4); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
}

namespace {
// `combo` and `button` are how the rules name the choices: the plain class names in a choice's own
// sheet, the class names with the choice mark in a window's sheet.
QString choiceRules(const QString& combo, const QString& button)
{
    // One arg call fills all the placeholders, so the arguments must stay in the order of their
    // numbers: six colours, then the two selectors. Only the first rule covers buttons (%8); the
    // rest are for combo boxes.
    return QStringLiteral(
        "%7, %8 { color: %1; background: %2; border: 1px solid %3; border-radius: 5px;"
        " padding: 0 8px; text-align: left; }"
        "%7:disabled { background: #F3F5F7; color: %4; }"
        "%7::drop-down { border: none; width: 22px; }"
        "%7::down-arrow { image: url(:/account/dropArrow.svg); width: 10px; height: 6px; }"
        "%7 QAbstractItemView { background: %2; selection-background-color: %5; selection-color: %6; }")
        .arg(palette::text, palette::white, palette::fieldBorder, palette::muted, palette::hover, palette::activeText,
             combo, button);
}
// Shared by the selector and by markChoice, which must use the same property name.
const char* const kChoiceProperty = "choice";
}  // namespace

QString choiceStyle() { return choiceRules(QStringLiteral("QComboBox"), QStringLiteral("QPushButton")); }

QString markedChoiceStyle()
{
    // Gives [choice="true"]; a style sheet compares the property as text, and a bool true reads as
    // "true".
    const QString mark = QStringLiteral("[%1=\"true\"]").arg(QLatin1StringView(kChoiceProperty));
    return choiceRules(QStringLiteral("QComboBox") + mark, QStringLiteral("QPushButton") + mark);
}

// Call it before the widget is first styled: Qt does not evaluate property selectors again when a
// property changes later.
void markChoice(QWidget* choice) { choice->setProperty(kChoiceProperty, true); }

QString popupListStyle()
{
    // The selected rule follows the hover rule with equal weight, so an entry that is both shows
    // the selected colours.
    return QStringLiteral(
        "QListWidget { color: %1; background: %2; border: 1px solid %3; border-radius: 4px; outline: none; }"
        "QListWidget::item { height: 26px; padding-left: 6px; border: none; }"
        "QListWidget::item:hover { background: %4; padding-left: 6px; }"
        "QListWidget::item:selected { background: %5; color: %6; padding-left: 6px; }"
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 4px 2px 4px 0; }"
        "QScrollBar::handle:vertical { background: #C9D6E3; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
        .arg(palette::text, palette::white, palette::accent, palette::hover, palette::pressed, palette::activeText);
}
