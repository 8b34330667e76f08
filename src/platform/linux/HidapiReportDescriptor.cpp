/*
 * Reads what a HID device says of itself, with no state kept between calls. One function walks a
 * report descriptor item by item, sums the bits of each report id and turns the largest sum into a
 * byte length; the other takes the two ids out of a colon-separated property.
 */
#include "platform/linux/HidapiReportDescriptor.h"

#include <QList>
#include <QMap>

std::optional<HidReportLayout> parseReportDescriptor(const QByteArray& d)
{
    struct Globals {
        quint32 reportSize = 0;
        quint32 reportCount = 0;
        quint32 reportId = 0;
    };
    Globals g;
    QList<Globals> stack;
    QMap<quint32, quint64> inputBits;
    QMap<quint32, quint64> outputBits;
    bool numbered = false;

    qsizetype i = 0;
    while (i < d.size()) {
        const quint8 prefix = quint8(d.at(i));
        if (prefix == 0xFE) {   // long item: size, tag, data; nothing we need
            if (i + 2 >= d.size())
                return std::nullopt;
            // Three header bytes plus the data, so a size byte of 5 moves on by 8.
            i += 3 + quint8(d.at(i + 1));
            if (i > d.size())
                return std::nullopt;
            continue;
        }
        const int size = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        if (i + size >= d.size())
            return std::nullopt;
        quint32 value = 0;
        for (int b = 0; b < size; ++b)
            value |= quint32(quint8(d.at(i + 1 + b))) << (8 * b);
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        if (type == 1) {   // global
            switch (tag) {
            case 0x7: g.reportSize = value; break;
            case 0x8: g.reportId = value; numbered = true; break;
            case 0x9: g.reportCount = value; break;
            case 0xA: stack.append(g); break;
            case 0xB: if (!stack.isEmpty()) g = stack.takeLast(); break;
            default: break;
            }
        } else if (type == 0) {   // main
            // Multiplied in 64 bits, since the product of two 32-bit values can overflow 32.
            // Fields that share a report id add up, even when other reports stand between them.
            const quint64 bits = quint64(g.reportSize) * g.reportCount;
            if (tag == 0x8)
                inputBits[g.reportId] += bits;
            else if (tag == 0x9)
                outputBits[g.reportId] += bits;
        }
        i += 1 + size;
    }

    auto longest = [](const QMap<quint32, quint64>& bits) {
        quint64 most = 0;
        for (quint64 b : bits)
            most = qMax(most, b);
        // Rounded up to whole bytes, plus one for the id: 9 bits give 2 + 1 = 3. A kind without
        // any item gives 0, not 1.
        return bits.isEmpty() ? 0 : int((most + 7) / 8 + 1);
    };
    return HidReportLayout{longest(inputBits), longest(outputBits), numbered};
}

bool parseHidId(const QByteArray& hidId, quint16* vendorId, quint16* productId)
{
    const QList<QByteArray> parts = hidId.trimmed().split(':');
    if (parts.size() != 3)
        return false;
    bool okBus = false, okVendor = false, okProduct = false;
    parts[0].toUInt(&okBus, 16);
    const uint v = parts[1].toUInt(&okVendor, 16);
    const uint p = parts[2].toUInt(&okProduct, 16);
    // The outputs are written only past this check, so a refused property leaves them as they
    // were.
    if (!okBus || !okVendor || !okProduct || v > 0xFFFF || p > 0xFFFF)
        return false;
    *vendorId = quint16(v);
    *productId = quint16(p);
    return true;
}
