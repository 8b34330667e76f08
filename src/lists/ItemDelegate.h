#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPixmap>
#include <QStaticText>

#include <memory>
#include <vector>

class ListItem;
class ListView;
class QSvgRenderer;
struct ItemDrawable;
struct ItemPicture;

// Paints the items of a ListView: each visible drawable in the drawing order, nothing per item but
// painting. Pictures fit their place keeping their proportions; our artwork is drawn at the size it is
// shown and kept, so scrolling draws no SVG twice. Texts are laid out (wrapped, cut, shaped) once for
// their text, size and place and kept as static texts, so a repaint only draws their glyphs.
class ItemDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit ItemDelegate(ListView& view);
    ~ItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws `item` with its top left corner at `origin`.
    void paintItem(QPainter& p, const ListItem& item, QPointF origin) const;

private:
    void paintPicture(QPainter& p, const ItemDrawable& d, const QRectF& at) const;
    void paintText(QPainter& p, const ItemDrawable& d, const QRectF& at) const;
    void paintButton(QPainter& p, const ItemDrawable& d, const QRectF& at) const;
    QSizeF naturalSize(const ItemPicture& picture) const;
    QPixmap scaled(const ItemPicture& picture, QSize size, qreal ratio) const;

    // A text laid out in its box: its lines, each at its place from the box's top left corner, and
    // whether they reach past the box (drawn clipped to it, as a text too large for its box is).
    struct Laid {
        std::vector<std::pair<QPointF, QStaticText>> lines;
        std::vector<std::pair<QPointF, QGlyphRun>> runs;   // lines of a wrapped text, shaped once with it
        bool overflows = false;
    };
    const Laid& laidOut(const QString& text, const QFont& font, QSizeF box, Qt::Alignment align, Qt::TextElideMode trimming,
                        bool wordWrap) const;
    static void drawLaid(QPainter& p, const Laid& laid, const QRectF& at);
    const QFont& fontOf(int px) const;

    ListView& view_;
    mutable QHash<QString, std::shared_ptr<QSvgRenderer>> renderers_;
    mutable QHash<QString, QPixmap> drawn_;   // pictures at the size they are shown
    mutable QHash<QString, Laid> laid_;       // texts as they were laid out, by text, font and box
    mutable QHash<int, QFont> fonts_;         // the view's font at each pixel size
    mutable QString fontKey_;                 // the view's font they were made from
};
