/*
 * Holds the look of a list item as a hidden widget tree and copies it into plain ListItem records.
 * The add methods create children named prefix plus drawable, and that name is the link:
 * copyInto() strips the prefix and looks for the item's drawable of the same name. applyTo() and
 * restyle() share this walk and differ only in content: the first fills in missing pictures, the
 * second puts the button captions back.
 */
#include "mainwindow/ItemTemplate.h"

#include "mainwindow/ListItem.h"
#include "mainwindow/PageControls.h"
#include "mainwindow/SvgPicture.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <cmath>

namespace {
// What a template's child carries beyond what its widget class holds.
const char* const kTrimming = "trimming";            // texts: Qt::TextElideMode
// QPushButton has no property for these two, so they travel as dynamic properties from addButton()
// to copyInto().
const char* const kTextAlignment = "textAlignment";  // buttons: Qt::Alignment of the caption
const char* const kTint = "tint";                    // buttons: QColor
}

ItemTemplate::ItemTemplate(QWidget* listView, const QString& prefix, int height, QMargins spacing)
    : QWidget(listView), prefix_(prefix)
{
    setObjectName(objectNameFor(prefix));
    setGeometry(0, 0, listView ? listView->width() : 0, height);
    setContentsMargins(spacing);
    // Hiding the template does not upset copyInto(), which asks for visibility relative to the
    // template.
    hide();
}

// `geometry` is relative to `parent`, or to the template when that is nullptr. The colour goes
// into the palette, where copyInto() reads it.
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

void ItemTemplate::applyTo(ListItem& item) { copyInto(item, Pass::Apply); }

void ItemTemplate::restyle(ListItem& item) { copyInto(item, Pass::Restyle); }

void ItemTemplate::copyInto(ListItem& item, Pass pass)
{
    // Templates are placed by hand; one built with a layout gets its children's places from it now,
    // hidden as it is.
    if (layout())
        layout()->activate();
    item.height = int(std::lround(height()));
    // The item remembers its template's prefix, so that a later pass can tell which one styled it.
    item.style = prefix_;

    // The search is recursive, so parts inside containers are found too; children without the
    // prefix are passed over.
    for (QWidget* part : findChildren<QWidget*>()) {
        const QString name = part->objectName();
        if (!name.startsWith(prefix_))
            continue;
        ItemDrawable* d = item.drawable(QStringView(name).mid(prefix_.size()));
        if (!d)
            continue;
        // Nested parts are mapped to the template's coordinates: a part at (5, 3) in a container
        // at (10, 20) starts at (15, 23).
        d->rect = QRectF(QPointF(part->mapTo(this, QPoint(0, 0))), QSizeF(part->size()));
        // isVisible() would be false for every part of a hidden template; isVisibleTo() leaves the
        // template's own state out.
        d->visible = part->isVisibleTo(this);

        if (auto* button = qobject_cast<QAbstractButton*>(part)) {
            const QVariant align = button->property(kTextAlignment);
            d->alignment = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignCenter;
            d->tint = button->property(kTint).value<QColor>();
            // Apply leaves the drawable's value alone; a restyle replaces it with the template's
            // caption.
            if (pass == Pass::Restyle)
                d->value = button->text();
        } else if (auto* picture = qobject_cast<SvgPicture*>(part)) {
            // A picture the item already has is kept, so the template's serves as the default.
            if (pass == Pass::Apply && d->picture.isNull())
                d->picture = ItemPicture::svg(picture->file());
        } else if (auto* label = qobject_cast<QLabel*>(part)) {
            // A label with a pixmap counts as a picture and skips the text settings below.
            if (!label->pixmap().isNull()) {
                if (pass == Pass::Apply && d->picture.isNull())
                    d->picture = ItemPicture::of(label->pixmap());
                continue;
            }
            label->ensurePolished();   // a style sheet's colour reaches the palette here
            // pixelSize() is -1 for a font set in points, which is then converted at 96 dpi: 9 pt
            // gives 12 px.
            d->fontPx = label->font().pixelSize() > 0 ? label->font().pixelSize()
                                                       : int(std::lround(label->font().pointSizeF() * 96 / 72));
            d->colour = label->palette().color(QPalette::WindowText);
            d->alignment = label->alignment();
            d->wordWrap = label->wordWrap();
            const QVariant trimming = label->property(kTrimming);
            d->trimming = trimming.isValid() ? Qt::TextElideMode(trimming.toInt()) : Qt::ElideNone;
        }
    }
}
