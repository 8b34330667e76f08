/*
 * Styles list items from a tree of hidden preview widgets. The add functions build those widgets
 * and keep in dynamic properties what the widget classes have no room for; look() later reads the
 * widgets back, so changes made to a child in between count too. The resulting Look holds copies
 * and no widget pointers, and does not follow later changes of the template. applyTo() and
 * restyle() both go through copyInto(), which differs between them only in pictures and captions.
 */
#include "lists/ItemTemplate.h"

#include "lists/ListItem.h"
#include "widgets/PageControls.h"
#include "widgets/SvgPicture.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <cmath>

namespace {
// What a template's child carries beyond what its widget class holds.
const char* const kTrimming = "trimming";            // texts: Qt::TextElideMode
const char* const kTextAlignment = "textAlignment";  // buttons: Qt::Alignment of the caption
const char* const kTint = "tint";                    // buttons: QColor
}

ItemTemplate::ItemTemplate(QWidget* listView, const QString& prefix, int height, QMargins spacing)
    : QWidget(listView), prefix_(prefix)
{
    // ListView::findTemplate() looks the template up by this object name, so it has to come from
    // objectNameFor() in both places.
    setObjectName(objectNameFor(prefix));
    setGeometry(0, 0, listView ? listView->width() : 0, height);
    setContentsMargins(spacing);
    hide();
}

// `geometry` counts from the widget the label is put on, so inside a container it is relative to
// that container; look() converts it to the template's coordinates.
QLabel* ItemTemplate::addText(const QString& drawable, QRect geometry, int px, const QColor& colour, Qt::Alignment align,
                              bool wordWrap, Qt::TextElideMode trimming, QWidget* parent)
{
    auto* l = new QLabel(parent ? parent : this);
    l->setObjectName(prefix_ + drawable);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setFont(pixelFont(l->font(), px));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAlignment(align);
    l->setWordWrap(wordWrap);
    // Kept as an int because look() reads it back with toInt(); a label without the property gets
    // Qt::ElideNone there.
    l->setProperty(kTrimming, int(trimming));
    return l;
}

SvgPicture* ItemTemplate::addPicture(const QString& drawable, QRect geometry, const QString& file, QWidget* parent)
{
    return new SvgPicture(parent ? parent : this, prefix_ + drawable, file, geometry);
}

QPushButton* ItemTemplate::addButton(const QString& drawable, QRect geometry, const QString& caption, const QColor& tint,
                                     Qt::Alignment align, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent ? parent : this);
    b->setObjectName(prefix_ + drawable);
    b->setGeometry(geometry);
    b->setProperty(kTextAlignment, int(align));
    b->setProperty(kTint, tint);
    return b;
}

ItemTemplate::Look ItemTemplate::look() const
{
    // Templates are placed by hand; one built with a layout gets its children's places from it now,
    // hidden as it is.
    if (layout())
        layout()->activate();
    Look look;
    look.prefix_ = prefix_;
    look.height_ = height();

    // The search is recursive, which is how children inside containers are found. Containers and
    // other helpers drop out by name: with the prefix "GY3", "GY3Text01" leaves "Text01" and index
    // 10, while "GY3Panel" leaves "Panel" and -1.
    for (QWidget* child : findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (!name.startsWith(prefix_))
            continue;
        Look::Part part;
        part.drawable = ListItem::drawableIndex(QStringView(name).mid(prefix_.size()));
        if (part.drawable < 0)
            continue;
        ItemDrawable& d = part.look;
        // A label at (3, 4) in a container at (10, 5) of the template gets the place (13, 9).
        d.rect = QRectF(QPointF(child->mapTo(this, QPoint(0, 0))), QSizeF(child->size()));
        // isVisible() would be false for every child, as the template itself is hidden; this asks
        // whether the child would show if the template did.
        d.visible = child->isVisibleTo(this);

        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            part.kind = Look::Part::Kind::Button;
            const QVariant align = button->property(kTextAlignment);
            d.alignment = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignCenter;
            d.tint = button->property(kTint).value<QColor>();
            d.value = button->text();
        } else if (auto* picture = qobject_cast<SvgPicture*>(child)) {
            part.kind = Look::Part::Kind::Picture;
            // A picture without a file keeps a null picture here, so it gives the item a place and
            // nothing to draw.
            if (!picture->file().isEmpty())
                d.picture = ItemPicture::svg(picture->file());
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            // The widget decides the kind, not the drawable's name: a label holding a pixmap is a
            // picture, any other label a text.
            if (!label->pixmap().isNull()) {
                part.kind = Look::Part::Kind::Picture;
                d.picture = ItemPicture::of(label->pixmap());
            } else {
                part.kind = Look::Part::Kind::Text;
                label->ensurePolished();   // a style sheet's colour reaches the palette here
                const QFont& f = label->font();
                // pixelSize() is -1 for a font set in points, which is then converted at 96 dots
                // per inch: 12 points become 12 * 96 / 72 = 16 pixels.
                d.fontPx = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF() * 96 / 72));
                d.colour = label->palette().color(QPalette::WindowText);
                d.alignment = label->alignment();
                d.wordWrap = label->wordWrap();
                const QVariant trimming = label->property(kTrimming);
                d.trimming = trimming.isValid() ? Qt::TextElideMode(trimming.toInt()) : Qt::ElideNone;
            }
        } else {
            continue;
        }
        look.parts_.push_back(std::move(part));
    }
    return look;
}

void ItemTemplate::Look::applyTo(ListItem& item) const { copyInto(item, Pass::Apply); }

void ItemTemplate::Look::restyle(ListItem& item) const { copyInto(item, Pass::Restyle); }

// Drawables without a child in the template keep whatever the item had, visibility included. Texts
// never take the child's text in either pass.
void ItemTemplate::Look::copyInto(ListItem& item, Pass pass) const
{
    item.height = height_;
    item.style = prefix_;
    for (const Part& part : parts_) {
        ItemDrawable& d = item.at(part.drawable);
        d.rect = part.look.rect;
        d.visible = part.look.visible;
        switch (part.kind) {
        case Part::Kind::Picture:
            // A picture the item was given before styling wins. Once filled in from a template it
            // counts as the item's own, so applying a second template does not replace it.
            if (pass == Pass::Apply && d.picture.isNull())
                d.picture = part.look.picture;
            break;
        case Part::Kind::Text:
            d.fontPx = part.look.fontPx;
            d.colour = part.look.colour;
            d.alignment = part.look.alignment;
            d.wordWrap = part.look.wordWrap;
            d.trimming = part.look.trimming;
            break;
        case Part::Kind::Button:
            d.alignment = part.look.alignment;
            d.tint = part.look.tint;
            // Only the later pass writes captions, and it replaces one the item was given while it
            // was filled.
            if (pass == Pass::Restyle)
                d.value = part.look.value;
            break;
        }
    }
}
