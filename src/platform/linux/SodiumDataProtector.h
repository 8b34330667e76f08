#pragma once

#include "platform/DataProtector.h"

#include <QString>

// libsodium secretbox under a random key of the user's own. The key lives in a file that only the user
// can read (one that others may read is tightened when it is loaded); it is made on first use when it
// does not exist yet. Without a usable key, protect() gives empty bytes and unprotect() nullopt.
class SodiumDataProtector : public DataProtector {
public:
    // `keyFile` empty: <config folder>/Ravossa/protector.key
    explicit SodiumDataProtector(const QString& keyFile = QString());

    QByteArray protect(const QByteArray& plain) override;
    std::optional<QByteArray> unprotect(const QByteArray& data) override;
    bool hasProtectedForm(const QByteArray& data) const override;

    QString keyFile() const { return keyFile_; }

private:
    bool haveKey();

    QString keyFile_;
    QByteArray key_;   // loaded (or made) once, on first use
};
