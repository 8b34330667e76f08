#pragma once

#include "platform/Shell.h"

// Freedesktop shell: .desktop launchers on the desktop, XDG autostart entries, the default browser.
class LinuxShell : public Shell {
public:
    struct Folders {
        QString documents;   // empty: the user's Documents folder
        QString desktop;     // empty: the user's desktop folder
        QString autostart;   // empty: <config folder>/autostart
        QString icons;       // empty: the user's own icon folder, <data folder>/icons
    };
    // The launcher's icon, by its theme name: the package installs it in the hicolor theme, and the
    // launcher keeps a copy in the user's icon folder, so that it shows wherever the program runs from.
    static inline const QString kIconName = QStringLiteral("ravossa");
    // What the launcher says of the program when the caller's description only repeats its name.
    static inline const QString kLauncherComment =
        QStringLiteral("Floating ball, tray icon and light programmes for the Ravossa eye-care light box");
    LinuxShell();
    explicit LinuxShell(Folders folders);

    bool openUrl(const QString& address) override;
    QString documentsFolder() const override;
    QString desktopFolder() const override;
    bool writeDesktopLauncher(const Launcher& launcher) override;
    bool setAutostart(const QString& name, const QString& programPath) override;

    // The text of a .desktop entry that starts `program` (exposed for tests).
    static QByteArray desktopEntry(const QString& name, const QString& program, const QString& workingFolder,
                                   const QString& comment, const QString& icon = QString());

private:
    bool keepIcon();

    Folders folders_;
};
