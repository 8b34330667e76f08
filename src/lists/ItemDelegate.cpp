#include "lists/ItemDelegate.h"

#include "lists/ListView.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr int kMaxDrawnPictures = 256;   // a list shows a few dozen pictures; more means stale sizes
const QColor kDefaultTint(0x0F, 0xB1, 0xEE);

QFont sized(const QFont& base, int px)
{
    QFont f = base;
    f.setPixelSize(qMax(1, px));
    return f;
}

// A wrapped text cut to the lines that fit `box`, the last one ending in "…" when text was left over.
// The primary font's metrics can be those of a Latin font with the Chinese glyphs from a fallback, so
// lines stand at least one and a half sizes apart.
void drawTrimmedLines(QPainter& p, const QString& text, const QRectF& box, Qt::Alignment align, Qt::TextElideMode trimming)
{
    const QFontMetricsF fm(p.font());
    const qreal lineHeight = qMax(fm.lineSpacing(), p.font().pixelSize() * 1.5);
    QTextLayout layout(text, p.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    qreal height = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        if (height + lineHeight > box.height() && !lines.isEmpty()) {
            QString& last = lines.last();
            last = fm.elidedText(last + text.mid(line.textStart()), trimming, box.width());
            break;
        }
        height += lineHeight;
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();

    qreal y = box.top();
    if (align & Qt::AlignVCenter)
        y += (box.height() - lineHeight * lines.size()) / 2;
    else if (align & Qt::AlignBottom)
        y += box.height() - lineHeight * lines.size();
    for (const QString& l : lines) {
        p.drawText(QRectF(box.left(), y, box.width(), lineHeight), int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   l.trimmed());
        y += lineHeight;
    }
}

// Where a picture of `natural` proportions goes inside `box`: as large as fits, centred.
QRectF fitted(QSizeF natural, const QRectF& box)
{
    if (natural.isEmpty())
        return box;
    const QSizeF s = natural.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.left() + (box.width() - s.width()) / 2, box.top() + (box.height() - s.height()) / 2, s.width(), s.height());
}

}  // namespace

ItemDelegate::ItemDelegate(ListView& view) : QAbstractItemDelegate(&view), view_(view) {}

ItemDelegate::~ItemDelegate() = default;

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QMargins m = view_.itemSpacing();
    const int h = index.row() < view_.count() ? view_.item(index.row()).height : ListItem::kDefaultHeight;
    return QSize(qMax(0, view_.viewport()->width()), m.top() + h + m.bottom());
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.row() >= view_.count())
        return;
    const QMargins m = view_.itemSpacing();
    paintItem(*painter, view_.item(index.row()), QPointF(option.rect.topLeft() + QPoint(m.left(), m.top())));
}

void ItemDelegate::paintItem(QPainter& p, const ListItem& item, QPointF origin) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i : ListItem::drawingOrder()) {
        const ItemDrawable& d = item.at(i);
        if (!d.visible || d.rect.isEmpty())
            continue;
        const QRectF at = d.rect.translated(origin);
        switch (ListItem::kind(i)) {
        case ItemDrawable::Kind::Picture:
            paintPicture(p, d, at);
            break;
        case ItemDrawable::Kind::Text:
            paintText(p, d, at);
            break;
        case ItemDrawable::Kind::Button:
            paintButton(p, d, at);
            break;
        }
    }
    p.restore();
}

void ItemDelegate::paintPicture(QPainter& p, const ItemDrawable& d, const QRectF& at) const
{
    if (d.picture.isNull())
        return;
    const QRectF place = fitted(naturalSize(d.picture), at);
    const QSize size(int(std::lround(place.width())), int(std::lround(place.height())));
    if (size.isEmpty())
        return;
    const QPixmap pm = scaled(d.picture, size, p.device() ? p.device()->devicePixelRatioF() : 1.0);
    if (!pm.isNull())
        p.drawPixmap(place, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
}

QSizeF ItemDelegate::naturalSize(const ItemPicture& picture) const
{
    if (!picture.pixmap.isNull())
        return picture.pixmap.deviceIndependentSize();
    auto it = renderers_.find(picture.file);
    if (it == renderers_.end())
        it = renderers_.insert(picture.file, std::make_shared<QSvgRenderer>(picture.file));
    return (*it)->isValid() ? QSizeF((*it)->defaultSize()) : QSizeF();
}

QPixmap ItemDelegate::scaled(const ItemPicture& picture, QSize size, qreal ratio) const
{
    const QString key = (picture.pixmap.isNull() ? picture.file : QString::number(picture.pixmap.cacheKey()))
                        + QStringLiteral("|%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
    if (auto it = drawn_.constFind(key); it != drawn_.constEnd())
        return *it;
    if (drawn_.size() >= kMaxDrawnPictures)
        drawn_.clear();

    const QSize device(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    QPixmap pm;
    if (!picture.pixmap.isNull()) {
        pm = picture.pixmap.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        const std::shared_ptr<QSvgRenderer>& r = renderers_.value(picture.file);
        if (!r || !r->isValid())
            return QPixmap();
        pm = QPixmap(device);
        pm.fill(Qt::transparent);
        QPainter sp(&pm);
        sp.setRenderHint(QPainter::Antialiasing);
        r->render(&sp, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    pm.setDevicePixelRatio(ratio);
    drawn_.insert(key, pm);
    return pm;
}

void ItemDelegate::paintText(QPainter& p, const ItemDrawable& d, const QRectF& at) const
{
    if (d.value.isEmpty())
        return;
    p.setFont(sized(view_.font(), d.fontPx));
    p.setPen(d.colour);
    if (d.wordWrap && d.trimming != Qt::ElideNone) {
        drawTrimmedLines(p, d.value, at, d.alignment, d.trimming);
    } else if (d.wordWrap) {
        p.drawText(at, int(d.alignment) | Qt::TextWordWrap, d.value);
    } else {
        const QString shown = d.trimming == Qt::ElideNone ? d.value : QFontMetricsF(p.font()).elidedText(d.value, d.trimming, at.width());
        p.drawText(at, int(d.alignment) | Qt::TextSingleLine, shown);
    }
}

void ItemDelegate::paintButton(QPainter& p, const ItemDrawable& d, const QRectF& at) const
{
    p.setPen(Qt::NoPen);
    p.setBrush(d.tint.isValid() ? d.tint : kDefaultTint);
    const qreal radius = qMin<qreal>(5, at.height() / 2);
    p.drawRoundedRect(at, radius, radius);
    if (d.value.isEmpty())
        return;
    p.setFont(sized(view_.font(), qMin(d.fontPx, int(at.height()) - 4)));
    p.setPen(Qt::white);
    const Qt::Alignment h = d.alignment & Qt::AlignHorizontal_Mask;
    p.drawText(at.adjusted(6, 0, -6, 0), int(h ? h : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextSingleLine, d.value);
}
