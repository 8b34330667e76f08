#pragma once

#include "widgets/Palette.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>

// A picture of a list item: our SVG artwork (drawn at the drawable's size when first painted) or a
// picture the program already holds, such as one downloaded from the service.
struct ItemPicture {
    QString file;
    QPixmap pixmap;

    static ItemPicture svg(const QString& file) { return {file, QPixmap()}; }
    static ItemPicture of(const QPixmap& pixmap) { return {QString(), pixmap}; }
    bool isNull() const { return file.isEmpty() && pixmap.isNull(); }
};

// One drawable of a list item. Where it sits and how it looks comes from the item's template; what it
// shows (a text, a caption, a picture) and its tag text are the item's data.
struct ItemDrawable {
    enum class Kind { Picture, Text, Button };

    QRectF rect;                  // within the item
    bool visible = false;
    QString value;                // the text of a text, the caption of a button
    ItemPicture picture;          // pictures only
    QString tagText;              // read back by the click handlers

    // Texts: size, colour, alignment, trimming and wrapping. Buttons: alignment of the caption.
    int fontPx = 14;
    QColor colour = QColor(palette::text);
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode trimming = Qt::ElideNone;
    bool wordWrap = false;
    QColor tint;                  // buttons
};

// One item of a main-window list. Every item has the same thirty drawables: the pictures Image01 …
// Image10, the texts Text01 … Text15 and the text buttons TextButton01 … TextButton05, all hidden
// until a template shows them; the default item height is 80. The item also remembers the prefix of
// the template that styled it ("style").
//
// A row uses a handful of its drawables, so each is made when first written to; one never written
// reads as its hidden defaults. A list of a few hundred rows stays a few hundred KB.
class ListItem {
public:
    static constexpr int kImages = 10;
    static constexpr int kTexts = 15;
    static constexpr int kButtons = 5;
    static constexpr int kDrawables = kImages + kTexts + kButtons;
    static constexpr int kDefaultHeight = 80;

    ListItem() = default;
    ListItem(const ListItem& other);
    ListItem& operator=(const ListItem& other);
    ListItem(ListItem&&) noexcept = default;
    ListItem& operator=(ListItem&&) noexcept = default;

    // Drawables by name ("Image01", "Text15", "TextButton03"): the index, or -1 for any other name.
    static int drawableIndex(QStringView name);
    static const QString& drawableName(int index);   // empty for an index out of range
    // The names by number from 1: imageName(3) is "Image03", textName(12) "Text12".
    static const QString& imageName(int n) { return drawableName(n - 1); }
    static const QString& textName(int n) { return drawableName(kImages + n - 1); }
    static const QString& buttonName(int n) { return drawableName(kImages + kTexts + n - 1); }
    static ItemDrawable::Kind kind(int index);
    // The indices in the order the drawables are drawn, later ones on top: the pictures 01 … 10, the
    // texts 15 … 01, the buttons 05 … 01.
    static const std::array<int, kDrawables>& drawingOrder();

    ItemDrawable& at(int index);                // made on first use; references stay valid
    const ItemDrawable& at(int index) const;    // the defaults while never written to
    // nullptr for a name that is no drawable
    ItemDrawable* drawable(QStringView name);
    const ItemDrawable* drawable(QStringView name) const;

    // The item's data by drawable name; names that are no drawable are ignored.
    void setText(QStringView name, const QString& text);
    QString text(QStringView name) const;
    void setPicture(QStringView name, const ItemPicture& picture);
    ItemPicture picture(QStringView name) const;
    void setTagText(QStringView name, const QString& tag);
    QString tagText(QStringView name) const;

    // The visible drawable under `local` (item coordinates), the first in the drawing order: a picture
    // wins over a text or button on it, so a card's background answers for the whole card. -1 for none.
    int drawableAt(QPointF local) const;

    int height = kDefaultHeight;
    QString style;

private:
    std::array<std::unique_ptr<ItemDrawable>, kDrawables> drawables_;
};
