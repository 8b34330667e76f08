#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The stored form of one record line: its UTF-8 bytes in standard Base64 with "=" padding, broken by
// CR LF after every 76 characters.
QString encodeRecordLine(const QString& text);
// Line breaks are skipped; text that is not valid Base64 gives whatever the lenient decoder makes of it.
QString decodeRecordLine(const QString& stored);

// Local date and time as a day number: days since 30 December 1899, the fraction being the time of day.
double toDayNumber(const QDateTime& localTime);
// The text of a day number as the records hold it (always with a dot).
QString dayNumberText(const QDateTime& localTime);
// Reads a day number written with a dot or a comma as decimal separator, or as a whole number, so that
// records saved under any locale are read. nullopt when the text is no such number.
std::optional<double> parseDayNumber(const QString& text);
