#pragma once

#include <QProcessEnvironment>
#include <QString>

class SettingsStore;

// Settings of the program's own, kept in the settings store beside the records. For development each
// can be overridden by an environment variable, which is used for the run without being stored.
struct ProgramSettings {
    QString serviceUrl;    // base address of the web service, ending in "/"
    QString installerUrl;  // address of the update installer
    QString box;           // "hid" (a real box) or "simulator"

    static inline const QString kServiceUrlName = QStringLiteral("ServiceUrl");
    static inline const QString kInstallerUrlName = QStringLiteral("InstallerUrl");
    static inline const QString kBoxName = QStringLiteral("Box");

    static QString defaultServiceUrl();
    static QString defaultInstallerUrl();

    // Reads the three settings, writing the defaults for the ones not stored yet so that users find
    // them in the store and can change them.
    static ProgramSettings load(SettingsStore& store,
                                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
};
