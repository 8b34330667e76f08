#pragma once

#include "lists/ItemTemplate.h"
#include "lists/ListItem.h"

#include <QHash>
#include <QListView>
#include <QMargins>

#include <deque>
#include <optional>

#include <nlohmann/json_fwd.hpp>

class ItemDelegate;
class QStackedWidget;

// The most entries a list takes from one reply. A reply may hold tens of thousands (a few MB of JSON);
// nobody reads past a few hundred rows, and each row costs memory and layout time, so the rest of the
// reply is left unread.
constexpr int kListLimit = 300;

// The order in which a service sends a list: the newest entry first (notices, points records,
// promotion detail, and the ranked or searched lists, whose first entries matter most) or last (the
// monthly report history).
enum class ReplyOrder { NewestFirst, OldestFirst };

// The entries [first, end) of a reply's list that a page shows: at most kListLimit, the newest.
// `count` is what the reply says it holds, `present` how many entries its array really has.
// Newest first, the first entries are kept and a count past the array still ends at the missing entry,
// as with any list; oldest first, the last entries present are kept.
struct KeptEntries {
    int first = 0;
    int end = 0;
};
KeptEntries keptEntries(long long count, long long present, ReplyOrder order);
// The same for the reply's array `list` (anything but an array holds no entry).
KeptEntries keptEntries(long long count, const nlohmann::ordered_json& list, ReplyOrder order);

// The list view of every list of the main window. Items are plain data (ListItem) that one delegate
// paints, so a list of a thousand entries costs a thousand small records and no widgets. Their looks
// come from templates (ItemTemplate) kept hidden inside the view.
//
// A loader fills a list in this order: prepareFill() (the window's focus cleared, the item spacing
// taken from the template), beginUpdate(), addItem() and its data and applyTemplate() for each record,
// endUpdate(), then it asks the main window for the deferred pass (restyle()) through its Timer2.
class ListView : public QListView {
    Q_OBJECT
public:
    ListView(QWidget* parent, const QString& name, QRect geometry);
    ~ListView() override;

    // Items added between these two appear together at endUpdate().
    void beginUpdate();
    void endUpdate();
    // The new last item, whose reference holds until the list is cleared.
    ListItem& addItem();
    void clear();
    int count() const { return int(items_.size()); }
    ListItem& item(int row) { return items_[size_t(row)]; }
    const ListItem& item(int row) const { return items_[size_t(row)]; }
    // After a handler changed an item shown in the list.
    void itemChanged(int row);

    // The first steps of a fill: no control of the window keeps the focus, the spacing comes from the
    // template `prefix`.
    void prepareFill(const QString& prefix);
    // Space around each item, inside the row it takes.
    void setItemSpacing(QMargins spacing);
    QMargins itemSpacing() const { return spacing_; }

    // The template with this prefix: kept inside this list, else anywhere in its window; nullptr
    // when there is none.
    ItemTemplate* findTemplate(const QString& prefix) const;
    // Styles `item` from the template `prefix`; without such a template the item keeps its defaults.
    // Within an update a template is read once, when first used.
    void applyTemplate(ListItem& item, const QString& prefix);
    // The deferred pass: every item again from the template it was styled with.
    void restyle();

    // Without a background of its own, over the page's.
    void setTransparent(bool transparent);

    // For a list whose page fills it anew each time the page is opened: its items are dropped once
    // `pages` shows another page than the one that holds the list, so a long list does not stay in
    // memory behind a page nobody looks at. `returning` is the index of a page that goes back to the
    // page it was opened from, as it stands; while it shows, the items stay. By index, because the
    // page there may be built later or built again.
    void freeWhenPageLeft(QStackedWidget* pages, int returning = -1);

    // The item and drawable at a point of the viewport: row -1 when no item is there, drawable empty
    // when the point is on no visible drawable; `local` in the item's coordinates.
    struct Hit {
        int row = -1;
        QString drawable;
        QPointF local;
    };
    Hit hitAt(QPoint viewportPos) const;
    // Where the item's own drawing starts in the viewport (the spacing excluded).
    QPoint itemOrigin(int row) const;

signals:
    // A button press anywhere in the list, in the list's own coordinates (the viewport's).
    void mouseDown(QPointF pos);
    // A click (press and release on the same item) with the drawable hit and where.
    void itemClickEx(int row, const QString& drawable, QPointF local);
    // A double click, on the item `row` (-1 for none). Its second press makes no click of its own, so a
    // double click is one click followed by this.
    void dblClick(int row);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    class Model;
    friend class ItemDelegate;

    void relayout();

    std::deque<ListItem> items_;
    Model* model_;
    ItemDelegate* delegate_;
    QMargins spacing_;
    int updating_ = 0;
    QHash<QString, std::optional<ItemTemplate::Look>> looks_;   // read during the open update
    int pressedRow_ = -1;
};

// beginUpdate() … endUpdate() over a scope, ended however the scope is left.
class ListUpdate {
public:
    explicit ListUpdate(ListView& list) : list_(list) { list_.beginUpdate(); }
    ~ListUpdate() { list_.endUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    ListView& list_;
};
