/*
 * Builds the program's settings from the store, the built-in defaults and the environment, in
 * rising order of precedence for non-empty values. Defaults that were used are gathered during the
 * reads and stored together at the end.
 */
#include "core/ProgramSettings.h"

#include "platform/SettingsStore.h"

QString ProgramSettings::defaultServiceUrl()
{
    return QStringLiteral("http://127.0.0.1:8742/screen_qorvex/public/index.php/index/");
}

QString ProgramSettings::defaultInstallerUrl()
{
    return QStringLiteral("http://127.0.0.1:8742/download/QorvexDL.exe");
}

std::array<RelatedProduct, 2> ProgramSettings::defaultRelatedProducts()
{
    return {RelatedProduct{QStringLiteral("Ravossa 光盒"), QStringLiteral("屏边柔光，缓解视疲劳")},
            RelatedProduct{QStringLiteral("Ravossa 小程序"), QStringLiteral("手机查看用眼数据")}};
}

ProgramSettings ProgramSettings::load(SettingsStore& store, const QProcessEnvironment& env)
{
    SettingsStore::Values missing;
    auto read = [&](const QString& name, const QString& fallback, const char* envName) {
        QString v = store.value(name);
        // A stored empty value counts as missing too. An empty fallback, as for the installer key,
        // is never written.
        if (v.isEmpty() && !fallback.isEmpty()) {
            v = fallback;
            missing.append({name, v});
        }
        // Looked up after the default is noted, so with nothing stored RAVOSSA_BOX=simulator gives
        // "simulator" for this run while "hid" is stored.
        const QString over = envName ? env.value(QString::fromLatin1(envName)) : QString();
        return over.isEmpty() ? v : over;
    };
    ProgramSettings s;
    s.serviceUrl = read(kServiceUrlName, defaultServiceUrl(), "RAVOSSA_SERVICE_URL");
    s.installerUrl = read(kInstallerUrlName, defaultInstallerUrl(), "RAVOSSA_INSTALLER_URL");
    s.installerPublicKey = read(kInstallerPublicKeyName, QString(), "RAVOSSA_INSTALLER_PUBKEY").trimmed();
    s.box = read(kBoxName, QStringLiteral("hid"), "RAVOSSA_BOX").trimmed().toLower();
    const auto products = defaultRelatedProducts();
    // Stored names count from 1, the array from 0; the null envName means no override.
    for (int i = 0; i < int(products.size()); ++i) {
        s.relatedProducts[size_t(i)].name = read(relatedProductName(i + 1), products[size_t(i)].name, nullptr);
        s.relatedProducts[size_t(i)].description =
            read(relatedProductDescriptionName(i + 1), products[size_t(i)].description, nullptr);
    }
    // Done last, so an overriding address gets its slash too.
    if (!s.serviceUrl.endsWith(u'/'))
        s.serviceUrl += u'/';
    if (!missing.isEmpty())
        store.setValues(missing);
    return s;
}
