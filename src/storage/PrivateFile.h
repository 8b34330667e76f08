#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Small files of the user's own that only the user may read: written whole or not at all (a crash
// mid-write leaves the previous content), owner read/write only, and read back with a size limit so
// that a file grown or replaced on disk cannot make the program take it all into memory.
namespace privatefile {

// Writes `bytes` to `path`, creating its folder; false (and a log line) when it could not.
bool write(const QString& path, const QByteArray& bytes);
// The file's bytes; nothing when it is missing, unreadable or larger than `maxBytes`.
std::optional<QByteArray> read(const QString& path, qint64 maxBytes);
// Removes the file; a missing file is fine.
void remove(const QString& path);
// Hex SHA-256 of `bytes`, the check stored beside what a file keeps.
QString digest(const QByteArray& bytes);

}  // namespace privatefile
