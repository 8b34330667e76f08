#pragma once

#include <QAbstractItemDelegate>
#include <QHash>
#include <QPixmap>

#include <memory>

class ListItem;
class ListView;
class QSvgRenderer;
struct ItemDrawable;
struct ItemPicture;

// Paints the items of a ListView: each visible drawable in the drawing order, nothing per item but
// painting. Pictures fit their place keeping their proportions; our artwork is drawn at the size it is
// shown and kept, so scrolling draws no SVG twice.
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

    ListView& view_;
    mutable QHash<QString, std::shared_ptr<QSvgRenderer>> renderers_;
    mutable QHash<QString, QPixmap> drawn_;   // pictures at the size they are shown
};
