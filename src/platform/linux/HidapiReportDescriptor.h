#pragma once

#include <QByteArray>
#include <optional>

// What the program needs from a HID report descriptor: report lengths as a HID driver counts them
// (the longest report of its kind plus the report id byte, which is counted even when the device
// numbers no reports) and whether reports carry an id byte on the wire.
struct HidReportLayout {
    int inputReportByteLength = 0;
    int outputReportByteLength = 0;
    bool numberedReports = false;
};

// nullopt for a descriptor that ends in the middle of an item.
std::optional<HidReportLayout> parseReportDescriptor(const QByteArray& descriptor);

// The vendor and product id from a HID device's "HID_ID" property ("0003:00000483:0000C203").
bool parseHidId(const QByteArray& hidId, quint16* vendorId, quint16* productId);
