/*
 * Resolves each setting from the environment first, then the store, then a built-in default.
 * Defaults that had to step in are gathered during the reads and stored together at the end.
 */
#include "app/ProgramSettings.h"

#include "platform/SettingsStore.h"

QString ProgramSettings::defaultServiceUrl()
{
    return QStringLiteral("http://127.0.0.1:8742/screen_qorvex/public/index.php/index/");
}

QString ProgramSettings::defaultInstallerUrl()
{
    return QStringLiteral("http://127.0.0.1:8742/download/QorvexDL.exe");
}

ProgramSettings ProgramSettings::load(SettingsStore& store, const QProcessEnvironment& env)
{
    SettingsStore::Values missing;
    auto read = [&](const QString& name, const QString& fallback, const char* envName) {
        QString v = store.value(name);
        // A setting without a default is not noted as missing, so nothing is written for it.
        if (v.isEmpty() && !fallback.isEmpty()) {
            v = fallback;
            missing.append({name, v});
        }
        // Looked up after the default was noted: an override serves this run while the store still
        // receives the default.
        const QString over = env.value(QString::fromLatin1(envName));
        return over.isEmpty() ? v : over;
    };
    ProgramSettings s;
    s.serviceUrl = read(kServiceUrlName, defaultServiceUrl(), "RAVOSSA_SERVICE_URL");
    s.installerUrl = read(kInstallerUrlName, defaultInstallerUrl(), "RAVOSSA_INSTALLER_URL");
    s.installerPublicKey = read(kInstallerPublicKeyName, QString(), "RAVOSSA_INSTALLER_PUBKEY").trimmed();
    s.box = read(kBoxName, QStringLiteral("hid"), "RAVOSSA_BOX").trimmed().toLower();
    if (!s.serviceUrl.endsWith(u'/'))
        s.serviceUrl += u'/';
    if (!missing.isEmpty())
        store.setValues(missing);
    return s;
}
