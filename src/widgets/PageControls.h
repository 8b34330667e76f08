#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPoint;
class QSize;
class QWidget;

// Small helpers for the controls of the main window and its pages. Font sizes of the design are in
// screen pixels; colours are CSS colours.

QFont pixelFont(const QFont& base, int px, bool bold = false);

// A label of plain text: whatever it is given is shown as it is, never read as markup.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int px, QRect geometry,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                  const QString& colour = QStringLiteral("#323232"), bool bold = false);

// A transparent area that only carries a name and a place (the parent of a group of controls).
QWidget* makeArea(QWidget* parent, const QString& name, QRect geometry);

// Where a window of `own` size sits centred over the main window's page area (right of its left panel),
// with the main window's size scaled by the display `scale`.
QPoint centredOverPageArea(const QWidget& main, QSize own, double scale);

// The slim vertical scroll bar of the lists and viewers.
QString thinScrollBarStyle();

// Choices and the boxes that open a pop-up list (combo boxes, buttons), and the pop-up lists themselves.
QString choiceStyle();
QString popupListStyle();
