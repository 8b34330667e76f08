#include "device/BoxProtocol.h"

namespace BoxProtocol {

QList<QByteArray> frameCommand(const QString& command)
{
    QByteArray text;
    text.reserve(command.size() + 2);
    for (QChar c : command)
        text.append(char(c.unicode() & 0xFF));
    text.append("\r\n");

    QList<QByteArray> reports;
    for (qsizetype at = 0; at < text.size(); at += kReportDataBytes) {
        QByteArray report(kReportBytes, '\0');
        const QByteArray chunk = text.mid(at, kReportDataBytes);
        report.replace(1, chunk.size(), chunk);
        reports.append(report);
    }
    return reports;
}

QString replyText(const QByteArray& data)
{
    qsizetype end = data.indexOf('\0');
    if (end < 0)
        end = data.size();
    qsizetype begin = 0;
    // Spaces and every control character (a CR LF after the reply, for one) count as blank.
    auto blank = [&](qsizetype i) { return quint8(data.at(i)) <= 0x20; };
    while (begin < end && blank(begin))
        ++begin;
    while (end > begin && blank(end - 1))
        --end;
    return QString::fromLatin1(data.constData() + begin, qMin<qsizetype>(end - begin, 255));
}

Reply classifyReply(const QString& text)
{
    const QStringView head = QStringView(text).left(3);
    if (text == u"SLD=OK")
        return Reply::SldOk;
    if (head == u"FSV")
        return Reply::Version;
    if (head == u"FSN")
        return Reply::Serial;
    if (head == u"FPF")
        return Reply::Fpf;
    if (head == u"SPF")
        return Reply::Spf;
    if (text == u"SCD=OK" || text == u"SKC=1" || text == u"SKC=0")
        return Reply::Acknowledged;
    if (head == u"RBV")
        return Reply::Status;
    return Reply::Other;
}

QString serialFromReply(const QString& text) { return text.mid(4, 16); }

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// The hexadecimal field at 1-based `position`, `width` characters wide; nullopt when the text is too
// short for it or a character is not a hexadecimal digit.
std::optional<int> hexField(const QString& text, int position, int width)
{
    if (text.size() < position - 1 + width)
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const int d = hexDigit(text.at(position - 1 + i));
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

}  // namespace

quint16 levelPercent(int boxUnits)
{
    // value / 0.7 rounded up, in whole numbers: in floating point 21 / 0.7 comes out a hair above 30
    // and would round up to 31.
    const int percent = (boxUnits * 10 + 6) / 7;
    return quint16(qMin(percent, 100));
}

StatusFields decodeStatus(const QString& text)
{
    StatusFields f;
    const auto mode = hexField(text, 5, 1);
    if (!mode)
        return f;
    f.mode = quint16(*mode);
    const auto a = hexField(text, 13, 2);
    if (!a)
        return f;
    f.levelA = levelPercent(*a);
    const auto b = hexField(text, 16, 2);
    if (!b)
        return f;
    f.levelB = quint16(*b);
    const auto id = hexField(text, 19, 2);
    if (!id)
        return f;
    f.modeIndex = QString::number(*id);
    const auto key = hexField(text, 22, 2);
    if (!key)
        return f;
    f.key = quint16(*key);
    return f;
}

}  // namespace BoxProtocol
