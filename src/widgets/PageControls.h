#pragma once

#include "widgets/Palette.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QPoint;
class QSize;
class QWidget;

// Small helpers for the controls of the windows. Font sizes of the design are in screen pixels;
// colours are CSS colours.

// `base` at `px` pixels; bold or not as `bold` says (the base's weight is not kept).
QFont pixelFont(const QFont& base, int px, bool bold = false);

// The colour of a label's text, as a CSS colour or a QColor. Either way it goes into the label's
// palette: a style sheet per label would give each its own style-sheet style and parsed sheet, which
// over a few hundred labels costs memory and start-up time for nothing a palette cannot say.
class LabelColour {
public:
    LabelColour(const QString& css) : css_(css) {}
    LabelColour(QLatin1StringView css) : css_(css) {}
    LabelColour(const char* css) : css_(QString::fromLatin1(css)) {}
    static LabelColour paletteColour(const QColor& colour) { return LabelColour(colour); }

    bool inPalette() const { return inPalette_; }
    const QString& css() const { return css_; }
    const QColor& colour() const { return colour_; }

private:
    explicit LabelColour(const QColor& colour) : colour_(colour), inPalette_(true) {}
    QString css_;
    QColor colour_;
    bool inPalette_ = false;
};

// A label of plain text: whatever it is given is shown as it is, never read as markup. An empty
// `name` leaves the label unnamed. The font is the parent's at `px` pixels.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int px, QRect geometry,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                  const LabelColour& colour = palette::text, bool bold = false);

// Gives a label's text `colour` (all colour groups, whichever text role the label draws with), leaving
// its background to its parent.
void setTextColour(QLabel* label, const QColor& colour);

// A one-colour strip (a rule between groups of controls), filled from its palette.
QFrame* makeRule(QWidget* parent, const QString& name, QRect geometry, const QColor& colour);

// A rounded panel behind a group of controls: `fill`, a one-pixel `border`, corners of `radius`. It
// paints itself, so the controls on it are not styled by a sheet of the panel's.
QFrame* makeCard(QWidget* parent, const QString& name, QRect geometry, const QColor& fill, const QColor& border,
                 qreal radius);

// A transparent area that only carries a name and a place (the parent of a group of controls).
QWidget* makeArea(QWidget* parent, const QString& name, QRect geometry);

// Where a window of `own` size sits centred over the main window's page area (right of its left panel,
// `leftPanelWidth` wide), with the main window's size scaled by the display `scale`.
QPoint centredOverPageArea(const QWidget& main, int leftPanelWidth, QSize own, double scale);

// The slim vertical scroll bar of the lists and viewers.
QString thinScrollBarStyle();

// Choices and the boxes that open a pop-up list (combo boxes, buttons), and the pop-up lists themselves.
QString choiceStyle();
QString popupListStyle();
// The choices' rules for a sheet set once on a window: they reach only the combo boxes and buttons
// marked with markChoice, so that a dialog opened over the window keeps its own.
QString markedChoiceStyle();
void markChoice(QWidget* choice);
