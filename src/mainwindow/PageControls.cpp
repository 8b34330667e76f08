/*
 * Small independent helpers for pages laid out by hand. The widgets they make belong to the parent
 * passed in, and their geometry is in its coordinates.
 */
#include "mainwindow/PageControls.h"

#include <QLabel>
#include <QWidget>
#include <cmath>

QFont pixelFont(const QFont& base, int px, bool bold)
{
    // Family and other traits come from `base`, but its weight does not: `bold` false clears a
    // bold base.
    QFont f = base;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int px, QRect geometry,
                  Qt::Alignment align, const QString& colour, bool bold)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(pixelFont(l->font(), px, bold));
    l->setAlignment(align);
    // The colour is set by style sheet, so it reaches the label's palette only once the label is
    // polished.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    l->setGeometry(geometry);
    return l;
}

QWidget* makeArea(QWidget* parent, const QString& name, QRect geometry)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

QPoint centredOverPageArea(const QWidget& main, QSize own, double scale)
{
    const QWidget* leftPanel = main.findChild<QWidget*>(QStringLiteral("left_panel"));
    const int leftPanelWidth = leftPanel ? leftPanel->width() : 0;
    // Centres over the part right of the left panel: with main at x 100 and 1055 wide, a panel of
    // 200, an own width of 455 and scale 1, x is 100 + 800 / 2 = 500. Without a panel the whole
    // window counts.
    return QPoint(int(std::lround(main.x() + (leftPanelWidth + main.width() - own.width()) * scale / 2)),
                  int(std::lround(main.y() + (main.height() - own.height()) * scale / 2)));
}

QString thinScrollBarStyle()
{
    // The zero-height line parts remove the arrow buttons.
    return QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(50,50,50,0.25); border-radius: 3px; min-height: 30px; margin: 0 1px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(50,50,50,0.4); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
}
