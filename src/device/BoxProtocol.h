#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The box's wire format: commands framed into output reports, replies read out of input reports.
// Bytes in, bytes out; no I/O.
namespace BoxProtocol {

constexpr quint16 kVendorId = 0x0483;
constexpr quint16 kFirstProductId = 0xC203;   // taken first when both kinds are present
constexpr quint16 kSecondProductId = 0x5750;
inline bool isBoxId(quint16 vendorId, quint16 productId)
{
    return vendorId == kVendorId && (productId == kFirstProductId || productId == kSecondProductId);
}

constexpr int kReportDataBytes = 64;
constexpr int kReportBytes = kReportDataBytes + 1;   // report id 0, then the data

// One command as output reports of kReportBytes bytes each: report id 0, then the next 64 bytes of the
// command text followed by CR LF, zero-filled after its end. Each character goes out as the low byte
// of its UTF-16 code unit.
QList<QByteArray> frameCommand(const QString& command);

// The reply carried by one input report's data bytes (those after the report id): 8-bit text up to
// the first zero byte, trimmed of spaces and control characters, at most 255 characters.
QString replyText(const QByteArray& data);

enum class Reply {
    SldOk,         // "SLD=OK"
    Version,       // "FSV..."
    Serial,        // "FSN...": carries the serial number
    Fpf,           // "FPF..."
    Spf,           // "SPF..."
    Acknowledged,  // "SCD=OK", "SKC=1", "SKC=0"
    Status,        // "RBV...": a status report
    Other,
};
// Which reply a trimmed reply text is; the first match in the order above wins.
Reply classifyReply(const QString& text);

// The serial number of an "FSN" reply: its characters 5 to 20 (fewer when the reply is shorter).
QString serialFromReply(const QString& text);

// The fields of an "RBV" status report, decoded left to right. A field that is missing or not
// hexadecimal stops the decoding: it and the fields after it stay empty.
struct StatusFields {
    std::optional<quint16> mode;         // working state, position 5
    std::optional<quint16> levelA;       // positions 13-14, converted to percent (value / 0.7 rounded up, at most 100)
    std::optional<quint16> levelB;       // positions 16-17, as reported
    std::optional<QString> modeIndex;    // positions 19-20, written in decimal ("0A" gives "10")
    std::optional<quint16> key;          // positions 22-23
    bool complete() const { return key.has_value(); }
};
StatusFields decodeStatus(const QString& text);

// Level A in the box's units (0 to 70) as percent: rounded up, at most 100.
quint16 levelPercent(int boxUnits);

}  // namespace BoxProtocol
