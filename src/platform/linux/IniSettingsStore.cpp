#include "platform/linux/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace {
QString defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ravossa/Ravossa.ini"));
}
const QString kGroup = QStringLiteral("Software/");

// QSettings gives a file it makes the usual permissions, but keeps those of a file that exists: so the
// file is made here first, empty and the user's alone.
void createPrivately(const QString& file)
{
    if (QFileInfo::exists(file))
        return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}
}  // namespace

IniSettingsStore::IniSettingsStore(const QString& file)
    : file_(file.isEmpty() ? defaultFile() : file), settings_(file_, QSettings::IniFormat)
{
}

QString IniSettingsStore::value(const QString& name) const
{
    return settings_.value(kGroup + name).toString();
}

bool IniSettingsStore::setValues(const Values& values)
{
    createPrivately(file_);
    // A QSettings object keeps the first error it meets for good, so each write has one of its own and is
    // judged alone. All objects on one file share what they read and wrote, so the reading one sees the
    // new values at once. sync() writes the whole file through a temporary file that replaces the old
    // one, so a crash leaves either the old or the new file.
    QSettings writer(file_, QSettings::IniFormat);
    for (const auto& [name, text] : values)
        writer.setValue(kGroup + name, text);
    writer.sync();
    return writer.status() == QSettings::NoError;
}
