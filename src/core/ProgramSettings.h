#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <array>

class SettingsStore;

// One of the maker's related products on the points home: its name and a line about it.
struct RelatedProduct {
    QString name;
    QString description;
};

// Settings of the program's own, kept in the settings store beside the records. For development each
// can be overridden by an environment variable, which is used for the run without being stored.
struct ProgramSettings {
    QString serviceUrl;    // base address of the web service, ending in "/"
    QString installerUrl;  // address of the update installer
    QString box;           // "hid" (a real box) or "simulator"
    QString installerPublicKey;  // Ed25519 key (64 hex digits) a downloaded installer must be signed with
    // The points home's related products: the light box and the phone companion.
    std::array<RelatedProduct, 2> relatedProducts = defaultRelatedProducts();

    static inline const QString kServiceUrlName = QStringLiteral("ServiceUrl");
    static inline const QString kInstallerUrlName = QStringLiteral("InstallerUrl");
    static inline const QString kBoxName = QStringLiteral("Box");
    static inline const QString kInstallerPublicKeyName = QStringLiteral("InstallerPublicKey");
    // "RelatedProduct1Name", "RelatedProduct1Description", then the same for 2.
    static QString relatedProductName(int n) { return QStringLiteral("RelatedProduct%1Name").arg(n); }
    static QString relatedProductDescriptionName(int n) { return QStringLiteral("RelatedProduct%1Description").arg(n); }

    static QString defaultServiceUrl();
    static QString defaultInstallerUrl();
    static std::array<RelatedProduct, 2> defaultRelatedProducts();

    // Reads the settings, writing the defaults for the ones not stored yet so that users find them in
    // the store and can change them. The installer key has no default: without one no download is run.
    static ProgramSettings load(SettingsStore& store,
                                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
};
