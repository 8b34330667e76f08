/*
 * Checks detached signatures against one key, parsed at construction; a key text of the wrong
 * shape leaves it empty, so each check then ends in NoKey.
 */
#include "platform/linux/SodiumCodeSignature.h"

#include <QRegularExpression>

#include <sodium.h>

SodiumCodeSignature::SodiumCodeSignature(const QString& publicKeyHex) : key_(parseKey(publicKeyHex)) {}

QByteArray SodiumCodeSignature::parseKey(const QString& hex)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString text = hex.trimmed();
    // fromHex skips characters that are not hexadecimal, so the shape has to be tested first.
    if (!shape.match(text).hasMatch())
        return {};
    return QByteArray::fromHex(text.toLatin1());
}

CodeSignature::Verdict SodiumCodeSignature::verify(const QByteArray& message, const QByteArray& signature) const
{
    if (key_.size() != int(crypto_sign_PUBLICKEYBYTES))
        return Verdict::NoKey;
    if (signature.isEmpty())
        return Verdict::NoSignature;
    // The call below takes no length for the signature, so its size is checked here. sodium_init
    // gives 1 when already set up; only a negative result is a failure.
    if (signature.size() != int(crypto_sign_BYTES) || sodium_init() < 0)
        return Verdict::Rejected;
    const int rc = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                               reinterpret_cast<const unsigned char*>(message.constData()),
                                               static_cast<unsigned long long>(message.size()),
                                               reinterpret_cast<const unsigned char*>(key_.constData()));
    return rc == 0 ? Verdict::Accepted : Verdict::Rejected;
}
