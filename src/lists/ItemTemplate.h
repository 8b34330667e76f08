#pragma once

#include "lists/ListItem.h"

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class SvgPicture;

// How the items of one kind look: a hidden widget named prefix + "ListItem" inside its list view, whose
// children are ordinary pictures, labels and buttons named prefix + drawable ("GY3Text01" for Text01),
// placed where the drawable goes in the item. Its height is the item height, its contents margins the
// list's spacing around each item. Filling a list copies from it; nothing is coded per list.
//
// The children may sit in containers of their own: positions count from the template. Texts of the
// template are previews only; an item shows its own data.
class ItemTemplate : public QWidget {
    Q_OBJECT
public:
    ItemTemplate(QWidget* listView, const QString& prefix, int height, QMargins spacing = QMargins());

    static QString objectNameFor(const QString& prefix) { return prefix + QStringLiteral("ListItem"); }

    // The children, named prefix + `drawable`, on the template or on `parent` inside it.
    QLabel* addText(const QString& drawable, QRect geometry, int px, const QColor& colour,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wordWrap = false,
                    Qt::TextElideMode trimming = Qt::ElideNone, QWidget* parent = nullptr);
    // A picture an item takes when it has none of its own; without `file` it only gives a place.
    SvgPicture* addPicture(const QString& drawable, QRect geometry, const QString& file = QString(),
                           QWidget* parent = nullptr);
    QPushButton* addButton(const QString& drawable, QRect geometry, const QString& caption, const QColor& tint,
                           Qt::Alignment align = Qt::AlignCenter, QWidget* parent = nullptr);

    // What the template gives its items, read from its children as they are now.
    class Look;
    Look look() const;

private:
    QString prefix_;
};

class ItemTemplate::Look {
public:
    // Styles an item: height and style, and for every child its drawable's place and visibility, a
    // text's look, a button's alignment and tint, and the child's picture where the item has none.
    void applyTo(ListItem& item) const;
    // The later pass over a filled list: the same again for the drawables that have a child (buttons
    // also take the child's caption), except that pictures stay as they are.
    void restyle(ListItem& item) const;

private:
    friend class ItemTemplate;
    enum class Pass { Apply, Restyle };
    void copyInto(ListItem& item, Pass pass) const;

    struct Part {
        int drawable = -1;
        enum class Kind { Picture, Text, Button } kind = Kind::Picture;
        ItemDrawable look;   // value: a button's caption
    };
    QString prefix_;
    int height_ = 0;
    std::vector<Part> parts_;
};
