#pragma once

#include <QString>

// What the program asks of the desktop shell.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens an http or https address in the user's browser. Any other address is refused (false).
    virtual bool openUrl(const QString& address) = 0;

    virtual QString documentsFolder() const = 0;
    virtual QString desktopFolder() const = 0;

    struct Launcher {
        QString name;          // shown under the icon
        QString target;        // program file
        QString workingFolder;
        QString description;
    };
    // Writes (or replaces) the desktop launcher `name` for `target`. False when it could not be written.
    virtual bool writeDesktopLauncher(const Launcher& launcher) = 0;

    // Starts `programPath` with the user's session under the entry `name`; an empty path removes the entry.
    virtual bool setAutostart(const QString& name, const QString& programPath) = 0;
};
