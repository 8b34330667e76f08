#pragma once

#include <QList>
#include <QString>

// The region list document (resources/account/regions.xml): Location > CountryRegion > State > City >
// Region, every element with a Name and a Code. Read once; the profile window and the ambassador
// application take their province, city and district choices from it.
class RegionList {
public:
    struct Entry {
        QString name;
        QString code;
        bool hasAttributes = true;
        QList<Entry> children;
    };

    // Reads the document; a document that is not well-formed gives the entries read before the fault.
    static RegionList fromXml(const QByteArray& xml);
    // The program's own document.
    static const RegionList& builtIn();

    // The country list: the elements named like the root's first child.
    const QList<Entry>& countries() const { return countries_; }

    // The provinces of a country, in order. A State without attributes ends the list: its cities are
    // listed as the provinces instead, and `citiesInstead` says so (the city and district choices then
    // stay empty for that country).
    QList<const Entry*> provinces(int country, bool* citiesInstead = nullptr) const;
    QList<const Entry*> cities(int country, int province) const;
    QList<const Entry*> regions(int country, int province, int city) const;

private:
    QList<Entry> countries_;
};
