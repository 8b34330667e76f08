/*
 * Converts strings to and from line-broken Base64, and local times to day numbers whose text can
 * be read back as a double. The reading side accepts more than the writing side produces.
 */
#include "storage/RecordLine.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {
const QDate kDayZero(1899, 12, 30);
constexpr int kLineLength = 76;
// Beyond these the number is no date this program could have written.
constexpr double kFirstDay = -693593;   // 1 January 0001
constexpr double kLastDay = 2958466;    // 1 January 10000
}

QString encodeRecordLine(const QString& text)
{
    const QString b64 = QString::fromLatin1(text.toUtf8().toBase64());
    QString out;
    // Room for the text and its breaks: 100 characters reserve 102, for lines of 76 and 24 with
    // one CR LF between.
    out.reserve(b64.size() + b64.size() / kLineLength * 2);
    for (qsizetype i = 0; i < b64.size(); i += kLineLength) {
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += b64.mid(i, kLineLength);
    }
    return out;
}

QString decodeRecordLine(const QString& stored)
{
    QByteArray b64 = stored.toLatin1();
    b64.replace('\r', QByteArray()).replace('\n', QByteArray());
    return QString::fromUtf8(QByteArray::fromBase64(b64));
}

double toDayNumber(const QDateTime& localTime)
{
    // Noon on 1 January 1900 gives 2 + 0.5 = 2.5. Before day zero the fraction is still added:
    // 06:00 on 29 December 1899 is -0.75.
    return double(kDayZero.daysTo(localTime.date())) + localTime.time().msecsSinceStartOfDay() / 86400000.0;
}

QString dayNumberText(const QDateTime& localTime)
{
    // 15 significant digits keep the time to the millisecond; the C locale always writes a dot.
    return QString::number(toDayNumber(localTime), 'g', 15);
}

std::optional<double> parseDayNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString t = text.trimmed();
    // "45000,5" becomes 45000.5. The pattern above admits a single separator, so "1.234,5" never
    // gets here.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v) || v < kFirstDay || v > kLastDay)
        return std::nullopt;
    return v;
}
