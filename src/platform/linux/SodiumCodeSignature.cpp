#include "platform/linux/SodiumCodeSignature.h"

#include <QFile>
#include <QRegularExpression>

#include <sodium.h>

SodiumCodeSignature::SodiumCodeSignature(const QString& publicKeyHex) : key_(parseKey(publicKeyHex)) {}

QByteArray SodiumCodeSignature::parseKey(const QString& hex)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString text = hex.trimmed();
    if (!shape.match(text).hasMatch())
        return {};
    return QByteArray::fromHex(text.toLatin1());
}

CodeSignature::Verdict SodiumCodeSignature::verify(const QString& filePath, const QByteArray& signature) const
{
    if (key_.size() != int(crypto_sign_PUBLICKEYBYTES))
        return Verdict::NoKey;
    if (signature.isEmpty())
        return Verdict::NoSignature;
    if (signature.size() != int(crypto_sign_BYTES))
        return Verdict::Rejected;
    if (sodium_init() < 0)
        return Verdict::Unreadable;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    const qint64 size = file.size();
    // Mapped rather than read: an installer can be large, and only its pages that are looked at come in.
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !data)
        return Verdict::Unreadable;
    static const unsigned char empty = 0;
    const int rc = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                               data ? data : &empty, static_cast<unsigned long long>(size),
                                               reinterpret_cast<const unsigned char*>(key_.constData()));
    return rc == 0 ? Verdict::Accepted : Verdict::Rejected;
}
