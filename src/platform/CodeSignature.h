#pragma once

#include <QByteArray>
#include <QString>

// Whether a downloaded program comes from us. What is signed is the installer's manifest (its
// version, its file name and the SHA-256 of its bytes), so a signature vouches for one version of one
// file and cannot be carried over to another.
class CodeSignature {
public:
    enum class Verdict {
        Accepted,
        NoKey,          // no key to check against is set (or the setting is not a key)
        NoSignature,    // there is no signature to check
        Rejected,       // the signature does not belong to this message and this key
    };

    virtual ~CodeSignature() = default;

    // Checks `message` against its detached `signature`.
    virtual Verdict verify(const QByteArray& message, const QByteArray& signature) const = 0;

    static QString describe(Verdict v)
    {
        switch (v) {
        case Verdict::Accepted: return QStringLiteral("the signature is good");
        case Verdict::NoKey: return QStringLiteral("no valid public key is set to check it against");
        case Verdict::NoSignature: return QStringLiteral("it has no signature");
        case Verdict::Rejected: return QStringLiteral("its signature does not verify");
        }
        return QString();
    }
};
