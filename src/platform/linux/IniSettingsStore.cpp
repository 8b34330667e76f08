#include "platform/linux/IniSettingsStore.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ravossa/Ravossa.ini"));
}
const QString kGroup = QStringLiteral("Software/");
}

IniSettingsStore::IniSettingsStore(const QString& file)
    : settings_(file.isEmpty() ? defaultFile() : file, QSettings::IniFormat)
{
}

QString IniSettingsStore::value(const QString& name) const
{
    return settings_.value(kGroup + name).toString();
}

bool IniSettingsStore::setValues(const Values& values)
{
    // QSettings keeps the changes in memory and writes the whole file at sync() through a temporary
    // file that replaces the old one, so a crash leaves either the old or the new file.
    for (const auto& [name, text] : values)
        settings_.setValue(kGroup + name, text);
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}
