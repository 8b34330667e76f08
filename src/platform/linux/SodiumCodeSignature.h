#pragma once

#include "platform/CodeSignature.h"

#include <QByteArray>

// Ed25519 detached signatures (libsodium): a message is accepted when its 64-byte signature verifies
// against the trusted public key, given as 64 hexadecimal digits.
class SodiumCodeSignature : public CodeSignature {
public:
    explicit SodiumCodeSignature(const QString& publicKeyHex);

    Verdict verify(const QByteArray& message, const QByteArray& signature) const override;

    bool hasKey() const { return !key_.isEmpty(); }
    // The 32 key bytes, or nothing when `hex` is not exactly 64 hexadecimal digits.
    static QByteArray parseKey(const QString& hex);

private:
    QByteArray key_;
};
