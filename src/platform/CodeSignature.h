#pragma once

#include <QByteArray>
#include <QString>

// Whether a downloaded program comes from us: the only test a file must pass before it is run.
class CodeSignature {
public:
    enum class Verdict {
        Accepted,
        NoKey,          // no key to check against is set (or the setting is not a key)
        NoSignature,    // there is no signature to check
        Rejected,       // the signature does not belong to this file and this key
        Unreadable,     // the file cannot be read
    };

    virtual ~CodeSignature() = default;

    // Checks the file at `filePath` against its detached `signature`.
    virtual Verdict verify(const QString& filePath, const QByteArray& signature) const = 0;

    static QString describe(Verdict v)
    {
        switch (v) {
        case Verdict::Accepted: return QStringLiteral("the signature is good");
        case Verdict::NoKey: return QStringLiteral("no valid public key is set to check it against");
        case Verdict::NoSignature: return QStringLiteral("it has no signature");
        case Verdict::Rejected: return QStringLiteral("its signature does not verify");
        case Verdict::Unreadable: return QStringLiteral("the file cannot be read");
        }
        return QString();
    }
};
