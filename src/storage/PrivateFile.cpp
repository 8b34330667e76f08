#include "storage/PrivateFile.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace privatefile {

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "could not write" << QFileInfo(path).fileName() << ":" << f.errorString();
        return false;
    }
    // The permissions go on the temporary file, so the content is never readable by others, not even
    // for the moment before the rename.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        qWarning().noquote() << "could not write" << QFileInfo(path).fileName() << ":" << f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

std::optional<QByteArray> read(const QString& path, qint64 maxBytes)
{
    QFile f(path);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "could not read" << QFileInfo(path).fileName() << ":" << f.errorString();
        return std::nullopt;
    }
    // Read one byte past the limit: the size on disk may change between asking and reading.
    const QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        qWarning().noquote() << QFileInfo(path).fileName() << "is larger than" << maxBytes << "bytes and is ignored";
        return std::nullopt;
    }
    return bytes;
}

void remove(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        qWarning().noquote() << "could not remove" << QFileInfo(path).fileName();
}

QString digest(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace privatefile
