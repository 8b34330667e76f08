/*
 * A list widget that owns its items and shows them through a small model which only counts rows.
 * Loaders bracket a fill with beginUpdate() and endUpdate(): meanwhile items gather unseen and
 * template looks are cached, and the outermost endUpdate() announces the new rows in one go.
 * Outside such a bracket each change reaches the view at once or with the next delayed layout.
 * Mouse events bypass QListView's own handling and become signals carrying the row, the drawable
 * and the position within the item.
 */
#include "lists/ListView.h"

#include "lists/ItemDelegate.h"
#include "lists/ItemTemplate.h"

#include "widgets/PageControls.h"

#include <nlohmann/json.hpp>

#include <QAbstractListModel>
#include <QHash>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>
#include <climits>
#include <functional>

// The rows the view knows: the items up to the last endUpdate(). Items added while an update is open
// exist only for the loader until then, so the view never reads a row it was not told of.
class ListView::Model : public QAbstractListModel {
public:
    explicit Model(ListView& view) : QAbstractListModel(&view), view_(view) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : shown_; }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }

    // Makes the items added since the last call known to the view.
    void showAdded()
    {
        // With 20 rows shown and 35 items held, rows 20 to 34 are announced. shown_ may change
        // only between beginInsertRows() and endInsertRows(), as the view asks for rowCount()
        // around them.
        const int total = view_.count();
        if (total <= shown_)
            return;
        beginInsertRows(QModelIndex(), shown_, total - 1);
        shown_ = total;
        endInsertRows();
    }
    void clear(const std::function<void()>& dropItems)
    {
        // The items are dropped inside the reset, so the view is never left holding rows whose
        // items are gone.
        beginResetModel();
        dropItems();
        shown_ = 0;
        endResetModel();
    }
    void changed(int first, int last) { emit dataChanged(index(first), index(last)); }

private:
    ListView& view_;
    int shown_ = 0;
};

// The range of reply entries to keep. In the order other than NewestFirst the newest are at the
// back, so the range ends at the last entry present and starts kListLimit before it, or at 0. With
// a count of 30 and 25 entries present it ends at 25. Clamping happens in long long, so a negative
// or huge count cannot wrap when narrowed to int.
KeptEntries keptEntries(long long count, long long present, ReplyOrder order)
{
    KeptEntries kept;
    if (order == ReplyOrder::NewestFirst) {
        kept.end = int(std::clamp<long long>(count, 0, kListLimit));
    } else {
        kept.end = int(std::clamp<long long>(std::min(count, present), 0, INT_MAX));
        kept.first = std::max(0, kept.end - kListLimit);
    }
    return kept;
}

KeptEntries keptEntries(long long count, const nlohmann::ordered_json& list, ReplyOrder order)
{
    return keptEntries(count, list.is_array() ? (long long)list.size() : 0, order);
}

ListView::ListView(QWidget* parent, const QString& name, QRect geometry)
    : QListView(parent), model_(new Model(*this)), delegate_(new ItemDelegate(*this))
{
    setObjectName(name);
    setGeometry(geometry);
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    // Each item has its own height, so the view may not take the first one's size for all.
    setUniformItemSizes(false);
    setLayoutMode(QListView::SinglePass);
    setSpacing(0);
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setStyleSheet(thinScrollBarStyle());
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(p);
}

ListView::~ListView() = default;

void ListView::beginUpdate() { ++updating_; }

void ListView::endUpdate()
{
    // Updates nest: after two beginUpdate() calls the first endUpdate() only counts down. One call
    // too many is ignored. The looks are dropped so that the next fill reads the templates afresh.
    if (updating_ > 0 && --updating_ == 0) {
        looks_.clear();
        model_->showAdded();
    }
}

ListItem& ListView::addItem()
{
    // Outside an update the row is announced while the item is still blank; applyTemplate() or
    // itemChanged() then has the filled item laid out.
    items_.emplace_back();
    if (updating_ == 0)
        model_->showAdded();
    return items_.back();
}

void ListView::clear()
{
    // Otherwise a button held down during the clear could count as a click on a new item in the
    // same row.
    pressedRow_ = -1;
    model_->clear([this] { items_.clear(); });
}

void ListView::itemChanged(int row)
{
    // Items added in an update still open are not rows yet and are skipped; endUpdate() announces
    // them.
    if (row < 0 || row >= model_->rowCount())
        return;
    model_->changed(row, row);
    relayout();
}

void ListView::prepareFill(const QString& prefix)
{
    // The focus may be on any widget of the window, not just in this list.
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
    if (ItemTemplate* t = findTemplate(prefix))
        setItemSpacing(t->contentsMargins());
}

void ListView::setItemSpacing(QMargins spacing)
{
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    relayout();
}

// Schedules rather than lays out, so many calls in a row cost one layout. During an update it does
// nothing, as the rows inserted at its end bring a layout with them.
void ListView::relayout()
{
    if (updating_ == 0) {
        scheduleDelayedItemsLayout();
        viewport()->update();
    }
}

ItemTemplate* ListView::findTemplate(const QString& prefix) const
{
    const QString name = ItemTemplate::objectNameFor(prefix);
    // The list's own template comes before one elsewhere in the window, so two lists can use the
    // same prefix with different looks.
    if (auto* own = findChild<ItemTemplate*>(name))
        return own;
    QWidget* top = window();
    return top && top != this ? top->findChild<ItemTemplate*>(name) : nullptr;
}

void ListView::applyTemplate(ListItem& item, const QString& prefix)
{
    // During an update each template is searched and read once, however many items use it, and a
    // missing one is remembered as nullopt. Changes to a template after its first use therefore
    // wait for the next update.
    if (updating_ > 0) {
        auto it = looks_.find(prefix);
        if (it == looks_.end()) {
            ItemTemplate* t = findTemplate(prefix);
            it = looks_.insert(prefix, t ? std::optional(t->look()) : std::nullopt);
        }
        if (*it)
            (*it)->applyTo(item);
    } else if (ItemTemplate* t = findTemplate(prefix)) {
        t->look().applyTo(item);
        relayout();
    }
}

void ListView::restyle()
{
    // A cache for this pass alone, so the templates are read as they are now. Items never styled
    // have an empty style and are left alone.
    QHash<QString, std::optional<ItemTemplate::Look>> looks;
    for (ListItem& item : items_) {
        if (item.style.isEmpty())
            continue;
        auto it = looks.find(item.style);
        if (it == looks.end()) {
            ItemTemplate* t = findTemplate(item.style);
            it = looks.insert(item.style, t ? std::optional(t->look()) : std::nullopt);
        }
        if (*it)
            (*it)->restyle(item);
    }
    // An empty list has no valid index to report, hence the test.
    if (model_->rowCount() > 0)
        model_->changed(0, model_->rowCount() - 1);
    relayout();
}

void ListView::setTransparent(bool transparent)
{
    // The list and its viewport each fill their own background, so both must stop for what lies
    // behind to show.
    viewport()->setAutoFillBackground(!transparent);
    setAutoFillBackground(!transparent);
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    QPalette p = palette();
    p.setColor(QPalette::Base, transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    setPalette(p);
    viewport()->setPalette(p);
}

void ListView::freeWhenPageLeft(QStackedWidget* pages, int returning)
{
    if (!pages)
        return;
    connect(pages, &QStackedWidget::currentChanged, this, [this, pages, returning](int index) {
        // The page is null once the stack is empty, which also frees the items. With the list on
        // page 2 and `returning` 5, going to page 5 keeps them and going to page 3 clears them.
        QWidget* page = pages->currentWidget();
        if (count() > 0 && (!page || (!page->isAncestorOf(this) && index != returning)))
            clear();
    });
}

// A row's rectangle includes the spacing around the item: a row at y 90 with a top spacing of 5
// has its item at 95. The result is in viewport coordinates and moves with scrolling.
QPoint ListView::itemOrigin(int row) const
{
    return visualRect(model_->index(row)).topLeft() + QPoint(spacing_.left(), spacing_.top());
}

ListView::Hit ListView::hitAt(QPoint viewportPos) const
{
    Hit hit;
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid() || index.row() >= count())
        return hit;
    hit.row = index.row();
    // Within the row's left or top spacing these coordinates are negative; the row is still
    // reported.
    hit.local = QPointF(viewportPos - itemOrigin(hit.row));
    const int d = item(hit.row).drawableAt(hit.local);
    if (d >= 0)
        hit.drawable = ListItem::drawableName(d);
    return hit;
}

// The list takes its clicks itself: no selection, no dragging, no rubber band.
void ListView::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    // Another button stores -1, which keeps the matching release from becoming a click.
    pressedRow_ = e->button() == Qt::LeftButton ? hitAt(at).row : -1;
    emit mouseDown(e->position());
    e->accept();
}

void ListView::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() != Qt::LeftButton || pressedRow_ < 0)
        return;
    const Hit hit = hitAt(e->position().toPoint());
    // Only the row must match. The drawable and position reported are those under the release, so
    // a press on a picture released over another drawable of the same item reports the latter.
    const bool sameItem = hit.row == pressedRow_;
    // Reset before the signal, so a handler that leads back here finds no press pending.
    pressedRow_ = -1;
    if (sameItem)
        emit itemClickEx(hit.row, hit.drawable, hit.local);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    // Qt sends a second release after a double click; without this reset it could be reported as
    // another click.
    pressedRow_ = -1;
    emit mouseDown(e->position());
    if (e->button() == Qt::LeftButton)
        emit dblClick(hitAt(e->position().toPoint()).row);
}

void ListView::mouseMoveEvent(QMouseEvent* e) { e->accept(); }
