/*
 * Paints list rows made of pictures, texts and buttons, and reports each row's height to the view.
 * paint finds the row's item and passes it to paintItem, which walks the drawables in order and
 * sends each visible one to the method for its kind. Scaled pictures and laid-out texts are kept
 * in maps that are filled on first use and emptied whole at a limit. For a picture from a file,
 * naturalSize must run before scaled, since it creates the renderer that scaled looks up.
 */
#include "lists/ItemDelegate.h"

#include "lists/ListView.h"

#include <QPainter>
#include <QStaticText>
#include <QSvgRenderer>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr int kMaxDrawnPictures = 256;   // a list shows a few dozen pictures; more means stale sizes
constexpr int kMaxLaidTexts = 1024;      // a screenful holds a few dozen texts; scrolling adds more
const QColor kDefaultTint(0x0F, 0xB1, 0xEE);

QFont sized(const QFont& base, int px)
{
    QFont f = base;
    // A pixel size must be above zero, and paintButton can ask for less: a button 3 high asks for
    // -1 and gets 1.
    f.setPixelSize(qMax(1, px));
    return f;
}

// A wrapped text cut to the lines that fit `box`: each line a range of the text, trimmed, the last
// one ending in "…" when text was left over (then given as `cut`). The primary font's metrics can be
// those of a Latin font with the Chinese glyphs from a fallback, so lines stand at least one and a
// half sizes apart.
struct TrimmedLines {
    std::vector<std::pair<int, int>> ranges;   // start, length
    QString cut;                                // the last line when it was cut short
};

// The caller reads glyphs from `layout` afterwards, so the layout must outlive this call. With a
// line height of 24 and a box 50 high, two lines fit; the third would reach 72, so the second
// becomes the cut line.
TrimmedLines trimmedLines(QTextLayout& layout, const QString& text, QSizeF box, Qt::TextElideMode trimming, qreal lineHeight)
{
    const QFontMetricsF fm(layout.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    TrimmedLines out;
    qreal height = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        // The first line is kept even in a box too low for it; laidOut then marks the text as
        // overflowing.
        if (height + lineHeight > box.height() && !out.ranges.empty()) {
            // The next line's text is enough to make the last one overflow and end in "…"; the rest
            // of a long text would only be measured for nothing.
            const auto [start, length] = out.ranges.back();
            out.cut = fm.elidedText(text.mid(start, length) + text.mid(line.textStart(), qMax(1, line.textLength())), trimming,
                                    box.width())
                          .trimmed();
            // The cut text replaces this line, so laidOut counts the ranges plus one.
            out.ranges.pop_back();
            break;
        }
        // Counts the same step that laidOut uses to place the lines, not the line's own height;
        // the two must stay equal.
        height += lineHeight;
        out.ranges.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // A line of spaces shrinks to length 0 but stays in the list, so it still takes up its height.
    for (auto& [start, length] : out.ranges) {
        while (length > 0 && text.at(start).isSpace()) {
            ++start;
            --length;
        }
        while (length > 0 && text.at(start + length - 1).isSpace())
            --length;
    }
    return out;
}

// Without a width the text is not wrapped and `align` has no effect.
QStaticText staticText(const QString& text, const QFont& font, qreal width = -1, Qt::Alignment align = Qt::AlignLeft)
{
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);   // texts from the service never bring markup
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    if (width >= 0) {
        st.setTextWidth(width);
        QTextOption option(align & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        st.setTextOption(option);
    }
    // Lays the text out in this font now, because the callers read size() straight away.
    st.prepare(QTransform(), font);
    return st;
}

// Where a line of `size` goes in a box of `width` by its alignment, from the left.
qreal alignedLeft(Qt::Alignment align, qreal width, qreal lineWidth)
{
    if (align & Qt::AlignRight)
        return width - lineWidth;
    if (align & Qt::AlignHCenter)
        return (width - lineWidth) / 2;
    return 0;
}

// The result is negative when a centred block is taller than its box: 60 in 40 gives -10, spilling
// equally above and below.
qreal alignedTop(Qt::Alignment align, qreal height, qreal blockHeight)
{
    if (align & Qt::AlignVCenter)
        return (height - blockHeight) / 2;
    if (align & Qt::AlignBottom)
        return height - blockHeight;
    return 0;
}

// Where a picture of `natural` proportions goes inside `box`: as large as fits, centred.
QRectF fitted(QSizeF natural, const QRectF& box)
{
    if (natural.isEmpty())
        return box;
    // For example, 200x100 in a 60x60 box becomes 60x30, placed 15 below the top.
    const QSizeF s = natural.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.left() + (box.width() - s.width()) / 2, box.top() + (box.height() - s.height()) / 2, s.width(), s.height());
}

}  // namespace

ItemDelegate::ItemDelegate(ListView& view) : QAbstractItemDelegate(&view), view_(view) {}

ItemDelegate::~ItemDelegate() = default;

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QMargins m = view_.itemSpacing();
    // A row with no item behind it still gets a height, though paint draws nothing there.
    const int h = index.row() < view_.count() ? view_.item(index.row()).height : ListItem::kDefaultHeight;
    // The spacing is part of the row: margins of 4 and 6 around an item 50 high give 60, and paint
    // starts the item 4 down.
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
    // Rounded to whole units, so that tiny differences in layout share one cached picture.
    const QSize size(int(std::lround(place.width())), int(std::lround(place.height())));
    if (size.isEmpty())
        return;
    const QPixmap pm = scaled(d.picture, size, p.device() ? p.device()->devicePixelRatioF() : 1.0);
    // The source rectangle is in the pixmap's own pixels, so its size is not divided by the ratio.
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
    // A file that fails to load gives an empty size. Its renderer is kept all the same, so the
    // file is not read again at each paint, and scaled returns a null pixmap for it.
    return (*it)->isValid() ? QSizeF((*it)->defaultSize()) : QSizeF();
}

QPixmap ItemDelegate::scaled(const ItemPicture& picture, QSize size, qreal ratio) const
{
    // cacheKey changes with a pixmap's contents, so an altered pixmap does not find its old
    // scaling.
    const QString key = (picture.pixmap.isNull() ? picture.file : QString::number(picture.pixmap.cacheKey()))
                        + QStringLiteral("|%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
    if (auto it = drawn_.constFind(key); it != drawn_.constEnd())
        return *it;
    if (drawn_.size() >= kMaxDrawnPictures)
        drawn_.clear();

    // Rounded up to cover the whole area: 33 wide at a ratio of 1.5 is 49.5, so 50 pixels.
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
    // Set only after the pixels are filled, since the drawing above works in device pixels; with
    // the ratio already set, the painter would scale a second time.
    pm.setDevicePixelRatio(ratio);
    drawn_.insert(key, pm);
    return pm;
}

const QFont& ItemDelegate::fontOf(int px) const
{
    const QFont& base = view_.font();
    // The keys of laid_ hold the font's size and boldness but not its family, so a changed view
    // font must empty both maps. The returned reference points into fonts_ and should be used
    // before the next call.
    if (const QString key = base.key(); key != fontKey_) {
        fonts_.clear();
        laid_.clear();
        fontKey_ = key;
    }
    auto it = fonts_.find(px);
    if (it == fonts_.end())
        it = fonts_.insert(px, sized(base, px));
    return *it;
}

const ItemDelegate::Laid& ItemDelegate::laidOut(const QString& text, const QFont& font, QSizeF box, Qt::Alignment align,
                                                Qt::TextElideMode trimming, bool wordWrap) const
{
    // Adding 16 keeps wrapped and unwrapped apart, as the trimming modes are all smaller. The text
    // is appended after the arg calls, so a "%1" inside it is not taken as a placeholder. Neither
    // position nor colour is in the key: offsets are relative to the box, and the pen gives the
    // colour.
    const QString key = QStringLiteral("%1|%2|%3x%4|%5|%6|%7")
                            .arg(font.pixelSize())
                            .arg(font.bold())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(int(align))
                            .arg(int(trimming) + (wordWrap ? 16 : 0))
                        + text;
    if (auto it = laid_.constFind(key); it != laid_.constEnd())
        return *it;
    if (laid_.size() >= kMaxLaidTexts)
        laid_.clear();

    Laid laid;
    const QFontMetricsF fm(font);
    // Three layouts follow: wrapped with a cut last line, wrapped without cutting, and a single
    // line.
    if (wordWrap && trimming != Qt::ElideNone) {
        const qreal lineHeight = qMax(fm.lineSpacing(), font.pixelSize() * 1.5);
        QTextLayout layout(text, font);
        const TrimmedLines lines = trimmedLines(layout, text, box, trimming, lineHeight);
        const int count = int(lines.ranges.size()) + (lines.cut.isNull() ? 0 : 1);
        // Two lines of 24 centred in a box 60 high start at 6.
        qreal y = alignedTop(align, box.height(), lineHeight * count);
        // Must be called before y moves on, as it tests the current line's place; one line outside
        // the box marks the whole text for clipping.
        auto note = [&](qreal width) {
            laid.overflows = laid.overflows || width > box.width() || y < 0 || y + lineHeight > box.height();
        };
        // The whole lines are drawn from the layout's own glyphs; only the cut one is shaped again.
        for (const auto& [start, length] : lines.ranges) {
            if (length > 0) {
                const QTextLine line = layout.lineForTextPosition(start);
                const qreal from = line.cursorToX(start);
                const qreal width = line.cursorToX(start + length) - from;
                note(width);
                // Glyph runs carry positions from the layout, so the line's own x and y are taken
                // off before the aligned place is added. This also removes the gap left by trimmed
                // leading spaces.
                const QPointF offset(alignedLeft(align, box.width(), width) - from, y + (lineHeight - line.height()) / 2 - line.y());
                for (const QGlyphRun& run : layout.glyphRuns(start, length))
                    laid.runs.emplace_back(offset, run);
            }
            y += lineHeight;
        }
        if (!lines.cut.isNull()) {
            QStaticText st = staticText(lines.cut, font);
            const QSizeF s = st.size();
            note(s.width());
            laid.lines.emplace_back(QPointF(alignedLeft(align, box.width(), s.width()), y + (lineHeight - s.height()) / 2), std::move(st));
        }
    } else if (wordWrap) {
        QStaticText st = staticText(text, font, box.width(), align);
        const QSizeF s = st.size();
        laid.overflows = s.height() > box.height() || s.width() > box.width();
        // The left offset is 0 because the static text aligns itself within the box width.
        laid.lines.emplace_back(QPointF(0, alignedTop(align, box.height(), s.height())), std::move(st));
    } else {
        // One line: every kind of line break stands as a space.
        auto oneLine = [](QString shown) {
            for (QChar& c : shown)
                if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                    c = u' ';
            return shown;
        };
        QStaticText st = staticText(oneLine(text), font);
        // Most texts fit their box: only one that does not is measured again to be cut.
        if (trimming != Qt::ElideNone && st.size().width() > box.width())
            st = staticText(oneLine(fm.elidedText(text, trimming, box.width())), font);
        const QSizeF s = st.size();
        laid.overflows = s.width() > box.width() || s.height() > box.height();
        laid.lines.emplace_back(QPointF(alignedLeft(align, box.width(), s.width()), alignedTop(align, box.height(), s.height())),
                                std::move(st));
    }
    // The reference points into laid_, and a later call may clear that map, so draw from it at
    // once.
    return *laid_.insert(key, std::move(laid));
}

void ItemDelegate::drawLaid(QPainter& p, const Laid& laid, const QRectF& at)
{
    // Clipping is set up only for a text that leaves its box; intersecting keeps any clip the
    // painter already has.
    if (laid.overflows) {
        p.save();
        p.setClipRect(at, Qt::IntersectClip);
    }
    for (const auto& [offset, run] : laid.runs)
        p.drawGlyphRun(at.topLeft() + offset, run);
    for (const auto& [offset, st] : laid.lines)
        p.drawStaticText(at.topLeft() + offset, st);
    if (laid.overflows)
        p.restore();
}

void ItemDelegate::paintText(QPainter& p, const ItemDrawable& d, const QRectF& at) const
{
    if (d.value.isEmpty())
        return;
    const QFont& font = fontOf(d.fontPx);
    // drawStaticText uses the painter's font, so it has to be the one the text was prepared with.
    p.setFont(font);
    p.setPen(d.colour);
    drawLaid(p, laidOut(d.value, font, at.size(), d.alignment, d.trimming, d.wordWrap), at);
}

void ItemDelegate::paintButton(QPainter& p, const ItemDrawable& d, const QRectF& at) const
{
    p.setPen(Qt::NoPen);
    p.setBrush(d.tint.isValid() ? d.tint : kDefaultTint);
    const qreal radius = qMin<qreal>(5, at.height() / 2);
    p.drawRoundedRect(at, radius, radius);
    if (d.value.isEmpty())
        return;
    // The caption stays at least 4 below the button's height: 18 in a button 20 high becomes 16.
    const QFont& font = fontOf(qMin(d.fontPx, int(at.height()) - 4));
    p.setFont(font);
    p.setPen(Qt::white);
    const Qt::Alignment h = d.alignment & Qt::AlignHorizontal_Mask;
    const QRectF caption = at.adjusted(6, 0, -6, 0);
    // A caption is always centred vertically, and horizontally unless the item sets a side. One
    // that is too long is clipped at the inset edge, without "…".
    drawLaid(p, laidOut(d.value, font, caption.size(), (h ? h : Qt::AlignHCenter) | Qt::AlignVCenter, Qt::ElideNone, false), caption);
}
