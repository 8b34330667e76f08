/*
 * Parses the region XML into a tree of entries and answers index-based lookups on it. fromXml
 * walks the document once and keeps the chain of open elements, so that a new entry lands in its
 * parent's children. The lookups build on each other, regions on cities and cities on provinces,
 * and a bad index at one level gives an empty list at the levels below. They return pointers into
 * the tree, which stay valid only while the RegionList lives unchanged.
 */
#include "account/RegionList.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {
// Country, province, city, district: anything nested deeper is not read.
constexpr int kLevels = 4;

RegionList::Entry readEntry(QXmlStreamReader& xml)
{
    RegionList::Entry e;
    const QXmlStreamAttributes a = xml.attributes();
    e.hasAttributes = !a.isEmpty();
    e.name = a.value(QLatin1String("Name")).toString();
    e.code = a.value(QLatin1String("Code")).toString();
    return e;
}
}

RegionList RegionList::fromXml(const QByteArray& document)
{
    RegionList list;
    QXmlStreamReader xml(document);
    QString countryTag;
    // The open elements below the root; null where an element is not kept.
    QList<Entry*> open;
    int depth = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // The root's first child fixes the tag for countries; a later sibling with another tag
            // gets a null slot, and so everything beneath it is dropped.
            if (depth == 2 && countryTag.isEmpty())
                countryTag = xml.name().toString();
            if (depth == 2) {
                Entry* country = nullptr;
                if (xml.name() == countryTag) {
                    list.countries_.append(readEntry(xml));
                    country = &list.countries_.last();
                }
                open = {country};
            } else if (depth > 2 && depth <= kLevels + 1) {
                // open[0] is the country at depth 2, so a city at depth 4 finds its state in
                // open[1]. The resize then cuts the list to two and the city becomes open[2].
                // Appending may move earlier siblings in memory, but no pointer to them survives
                // that cut.
                Entry* parent = open.value(depth - 3);
                Entry* child = nullptr;
                if (parent) {
                    parent->children.append(readEntry(xml));
                    child = &parent->children.last();
                }
                open.resize(depth - 2);
                open.append(child);
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return list;
}

const RegionList& RegionList::builtIn()
{
    static const RegionList list = [] {
        QFile file(QStringLiteral(":/account/regions.xml"));
        // Parsed on the first call only; if the resource cannot be opened, the list is empty and
        // the lookups return nothing.
        return file.open(QIODevice::ReadOnly) ? fromXml(file.readAll()) : RegionList();
    }();
    return list;
}

QList<const RegionList::Entry*> RegionList::provinces(int country, bool* citiesInstead) const
{
    QList<const Entry*> out;
    if (citiesInstead)
        *citiesInstead = false;
    if (country < 0 || country >= countries_.size())
        return out;
    for (const Entry& state : countries_[country].children) {
        if (!state.hasAttributes) {
            // Drops the states gathered so far, because the result holds either states or cities,
            // never both.
            out.clear();
            for (const Entry& city : state.children)
                out.append(&city);
            if (citiesInstead)
                *citiesInstead = true;
            return out;
        }
        out.append(&state);
    }
    return out;
}

QList<const RegionList::Entry*> RegionList::cities(int country, int province) const
{
    bool citiesInstead = false;
    const QList<const Entry*> states = provinces(country, &citiesInstead);
    QList<const Entry*> out;
    if (citiesInstead || province < 0 || province >= states.size())
        return out;
    for (const Entry& city : states[province]->children)
        out.append(&city);
    return out;
}

QList<const RegionList::Entry*> RegionList::regions(int country, int province, int city) const
{
    const QList<const Entry*> list = cities(country, province);
    QList<const Entry*> out;
    if (city < 0 || city >= list.size())
        return out;
    for (const Entry& region : list[city]->children)
        out.append(&region);
    return out;
}
