/*
 * Translates drawable names to indices and back, and holds an item's drawables, each allocated on
 * first write. Access by name goes through drawableIndex() and drawable() to at(), where the const
 * overload reads shared defaults and the other one allocates. The names, the kinds and the drawing
 * order all rest on the same split of the indices into pictures, texts and buttons, so a change to
 * one range must fit all of them. Nothing here notifies a view: after changing an item already
 * shown, ListView::itemChanged() brings the change to the screen.
 */
#include "lists/ListItem.h"

namespace {

// Image01 … Image10 are 0 … 9, Text01 … Text15 are 10 … 24, TextButton01 … TextButton05 are 25 … 29.
constexpr int kFirstText = ListItem::kImages;
constexpr int kFirstButton = ListItem::kImages + ListItem::kTexts;

// "01" … "99" as a number, or -1.
int twoDigits(QStringView s)
{
    // Compares with '0' to '9' directly, since QChar::isDigit() would also accept the digits of
    // other scripts.
    auto digit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9' ? int(c.unicode() - u'0') : -1; };
    // The length is tested first because s[0] and s[1] must exist before they are read. It also
    // turns away "1" and "001".
    if (s.size() != 2 || digit(s[0]) < 0 || digit(s[1]) < 0)
        return -1;
    return digit(s[0]) * 10 + digit(s[1]);
}

// The index for a stem followed by a number from 1 to `count`. "Text12" with 15 texts starting at
// 10 gives 10 + 12 - 1 = 21; "Text00" and "Text16" give -1.
int numbered(QStringView name, QStringView stem, int count, int first)
{
    if (!name.startsWith(stem))
        return -1;
    const int n = twoDigits(name.mid(stem.size()));
    return n >= 1 && n <= count ? first + n - 1 : -1;
}

// A drawable as the appearance makes it: hidden, texts 20 high, pictures and buttons 25.
const ItemDrawable& defaultDrawable(ItemDrawable::Kind kind)
{
    // Built once and shared by all items, hence const: a write here would show in every drawable
    // not yet made.
    static const std::array<ItemDrawable, 3> defaults = [] {
        std::array<ItemDrawable, 3> d;
        d[size_t(ItemDrawable::Kind::Picture)].rect = QRectF(0, 0, 0, 25);
        d[size_t(ItemDrawable::Kind::Text)].rect = QRectF(0, 0, 0, 20);
        d[size_t(ItemDrawable::Kind::Button)].rect = QRectF(0, 0, 0, 25);
        return d;
    }();
    return defaults[size_t(kind)];
}

}  // namespace

ListItem::ListItem(const ListItem& other) : height(other.height), style(other.style)
{
    // The drawables are owned one by one, so each is copied in depth; those never written stay
    // unallocated in the copy too.
    for (size_t i = 0; i < drawables_.size(); ++i)
        if (other.drawables_[i])
            drawables_[i] = std::make_unique<ItemDrawable>(*other.drawables_[i]);
}

ListItem& ListItem::operator=(const ListItem& other)
{
    if (this != &other) {
        // The copy is completed before anything is replaced, so an allocation that throws leaves
        // this item as it was.
        ListItem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// `index` must be within 0 to kDrawables - 1; it is not checked. Names from outside should come
// through drawable(), which turns unknown ones into nullptr.
ItemDrawable& ListItem::at(int index)
{
    std::unique_ptr<ItemDrawable>& d = drawables_[size_t(index)];
    if (!d)
        d = std::make_unique<ItemDrawable>(defaultDrawable(kind(index)));
    return *d;
}

// Reading allocates nothing. A reference taken before the first write refers to the shared
// defaults and does not see what is written later.
const ItemDrawable& ListItem::at(int index) const
{
    const std::unique_ptr<ItemDrawable>& d = drawables_[size_t(index)];
    return d ? *d : defaultDrawable(kind(index));
}

// No name fits two stems: "TextButton01" tried as a text leaves "Button01", which is not two
// digits.
int ListItem::drawableIndex(QStringView name)
{
    if (int i = numbered(name, u"Image", kImages, 0); i >= 0)
        return i;
    if (int i = numbered(name, u"TextButton", kButtons, kFirstButton); i >= 0)
        return i;
    return numbered(name, u"Text", kTexts, kFirstText);
}

const QString& ListItem::drawableName(int index)
{
    static const std::array<QString, kDrawables> names = [] {
        std::array<QString, kDrawables> n;
        // Pads the number to two places, so 3 gives "03", the form twoDigits() reads.
        auto name = [](const char* stem, int k) { return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(k, 2, 10, QLatin1Char('0')); };
        for (int i = 0; i < kDrawables; ++i)
            n[size_t(i)] = i < kFirstText ? name("Image", i + 1) : i < kFirstButton ? name("Text", i - kFirstText + 1) : name("TextButton", i - kFirstButton + 1);
        return n;
    }();
    static const QString none;
    return index >= 0 && index < kDrawables ? names[size_t(index)] : none;
}

ItemDrawable::Kind ListItem::kind(int index)
{
    if (index < kFirstText)
        return ItemDrawable::Kind::Picture;
    if (index < kFirstButton)
        return ItemDrawable::Kind::Text;
    return ItemDrawable::Kind::Button;
}

const std::array<int, ListItem::kDrawables>& ListItem::drawingOrder()
{
    static const std::array<int, kDrawables> order = [] {
        // The three loops together fill each slot once: 0 to 9, then 24 down to 10, then 29 down
        // to 25.
        std::array<int, kDrawables> o{};
        size_t k = 0;
        for (int i = 0; i < kImages; ++i)
            o[k++] = i;
        for (int i = kFirstButton - 1; i >= kFirstText; --i)
            o[k++] = i;
        for (int i = kDrawables - 1; i >= kFirstButton; --i)
            o[k++] = i;
        return o;
    }();
    return order;
}

// Allocates the drawable if the name is valid, even when the caller only reads; the const overload
// does not.
ItemDrawable* ListItem::drawable(QStringView name)
{
    const int i = drawableIndex(name);
    return i < 0 ? nullptr : &at(i);
}

const ItemDrawable* ListItem::drawable(QStringView name) const
{
    const int i = drawableIndex(name);
    return i < 0 ? nullptr : &at(i);
}

void ListItem::setText(QStringView name, const QString& text)
{
    if (ItemDrawable* d = drawable(name))
        d->value = text;
}

QString ListItem::text(QStringView name) const
{
    const ItemDrawable* d = drawable(name);
    return d ? d->value : QString();
}

void ListItem::setPicture(QStringView name, const ItemPicture& picture)
{
    if (ItemDrawable* d = drawable(name))
        d->picture = picture;
}

ItemPicture ListItem::picture(QStringView name) const
{
    const ItemDrawable* d = drawable(name);
    return d ? d->picture : ItemPicture();
}

void ListItem::setTagText(QStringView name, const QString& tag)
{
    if (ItemDrawable* d = drawable(name))
        d->tagText = tag;
}

QString ListItem::tagText(QStringView name) const
{
    const ItemDrawable* d = drawable(name);
    return d ? d->tagText : QString();
}

int ListItem::drawableAt(QPointF local) const
{
    // Hidden drawables are passed over. Where picture 0 and button 25 overlap, the answer is 0.
    for (int i : drawingOrder()) {
        const ItemDrawable& d = at(i);
        if (d.visible && d.rect.contains(local))
            return i;
    }
    return -1;
}
