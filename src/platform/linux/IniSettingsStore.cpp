#include "platform/linux/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ravossa/Ravossa.ini"));
}
const QString kGroup = QStringLiteral("Software/");

// QSettings gives a file it makes the usual permissions, but keeps those of a file that exists: so the
// file is made here first, empty and the user's alone, and one that exists already (made by an earlier
// version, or copied in) is made the user's alone before anything is written into it.
void createPrivately(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode) || (st.st_mode & 077) == 0)
        return;
    if (::chmod(name.constData(), 0600) == 0)
        qWarning("The settings file %s was open to other users (%03o); it is now the user's alone (0600)",
                 name.constData(), unsigned(st.st_mode & 0777));
    else
        qWarning("The settings file %s is open to other users and cannot be tightened", name.constData());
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
