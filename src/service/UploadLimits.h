#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// What the program sends of a file the user chose: every upload (the avatar, the feedback pictures)
// has the same ceiling, checked before a byte is read.
namespace uploads {

constexpr qint64 kCapBytes = 16 * 1024 * 1024;

// The user's message for a file past the ceiling: "图片不能超过16MB！".
QString tooLargeText();

// True when `file` is larger than the ceiling by its size on disk.
bool tooLarge(const QString& file);

enum class Read { Ok, TooLarge };

// Reads `device` to its end into `out`, but never more than `cap` bytes plus one: a device that holds
// more (a file that grew after its size was checked) gives TooLarge and leaves `out` empty. A read
// error shows in the device's own error state.
Read readAtMost(QIODevice& device, qint64 cap, QByteArray& out);

}  // namespace uploads
