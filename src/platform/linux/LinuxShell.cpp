#include "platform/linux/LinuxShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A value of a desktop entry key: backslash escapes for the characters the format reserves.
QString entryValue(const QString& s)
{
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// One argument of the Exec key, quoted so that spaces and reserved characters reach the program as they are.
QString execArgument(const QString& s)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

bool writeFile(const QString& path, const QByteArray& data, bool executable)
{
    // Written at every start: a file that already says the same is left as it is, which spares the
    // start a synchronous write to disk.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == data.size() && existing.readAll() == data
        && (!executable || (existing.permissions() & QFile::ExeOwner)))
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(data);
    if (!f.commit())
        return false;
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

QString safeFileName(const QString& name)
{
    QString n = name;
    n.replace(u'/', u'_');
    return n;
}

}  // namespace

LinuxShell::LinuxShell() : LinuxShell(Folders{}) {}

LinuxShell::LinuxShell(Folders folders) : folders_(std::move(folders))
{
    if (folders_.documents.isEmpty())
        folders_.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folders_.desktop.isEmpty())
        folders_.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folders_.autostart.isEmpty())
        folders_.autostart =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("autostart");
    if (const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folders_.icons.isEmpty() && !data.isEmpty())
        folders_.icons = QDir(data).filePath("icons");
}

bool LinuxShell::openUrl(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

QString LinuxShell::documentsFolder() const { return folders_.documents; }

QString LinuxShell::desktopFolder() const { return folders_.desktop; }

QByteArray LinuxShell::desktopEntry(const QString& name, const QString& program, const QString& workingFolder,
                                    const QString& comment, const QString& icon)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + entryValue(name) + u'\n';
    text += QStringLiteral("Comment=") + entryValue(comment) + u'\n';
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + entryValue(icon) + u'\n';
    text += QStringLiteral("Exec=") + entryValue(execArgument(program)) + u'\n';
    if (!workingFolder.isEmpty())
        text += QStringLiteral("Path=") + entryValue(workingFolder) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

bool LinuxShell::writeDesktopLauncher(const Launcher& l)
{
    if (folders_.desktop.isEmpty())
        return false;
    const QString path = QDir(folders_.desktop).filePath(safeFileName(l.name) + QStringLiteral(".desktop"));
    // A comment that only repeats the name tells the user nothing the label does not.
    const QString comment = l.description.isEmpty() || l.description == l.name ? kLauncherComment : l.description;
    // Without its picture the launcher still starts the program: the desktop shows its generic icon.
    const QString icon = keepIcon() ? kIconName : QString();
    return writeFile(path, desktopEntry(l.name, l.target, l.workingFolder, comment, icon), true);
}

// The desktop looks an icon name up in the user's icon folder before the system's, so a copy there
// serves a program that was not installed by the package as well as one that was.
bool LinuxShell::keepIcon()
{
    if (folders_.icons.isEmpty())
        return false;
    QFile picture(QStringLiteral(":/ball/appIcon.svg"));
    if (!picture.open(QIODevice::ReadOnly))
        return false;
    const QString path =
        QDir(folders_.icons).filePath(QStringLiteral("hicolor/scalable/apps/") + kIconName + QStringLiteral(".svg"));
    return writeFile(path, picture.readAll(), false);
}

bool LinuxShell::setAutostart(const QString& name, const QString& programPath)
{
    const QString path = QDir(folders_.autostart).filePath(safeFileName(name) + QStringLiteral(".desktop"));
    if (programPath.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    return writeFile(path, desktopEntry(name, programPath, QFileInfo(programPath).absolutePath(), name), false);
}
