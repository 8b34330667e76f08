#pragma once

#include "platform/Shell.h"

// Freedesktop shell: .desktop launchers on the desktop, XDG autostart entries, the default browser.
class LinuxShell : public Shell {
public:
    struct Folders {
        QString documents;   // empty: the user's Documents folder
        QString desktop;     // empty: the user's desktop folder
        QString autostart;   // empty: <config folder>/autostart
    };
    LinuxShell();
    explicit LinuxShell(Folders folders);

    bool openUrl(const QString& address) override;
    QString documentsFolder() const override;
    QString desktopFolder() const override;
    bool writeDesktopLauncher(const Launcher& launcher) override;
    bool setAutostart(const QString& name, const QString& programPath) override;

    // The text of a .desktop entry that starts `program` (exposed for tests).
    static QByteArray desktopEntry(const QString& name, const QString& program, const QString& workingFolder,
                                   const QString& comment);

private:
    Folders folders_;
};
