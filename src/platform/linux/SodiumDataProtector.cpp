#include "platform/linux/SodiumDataProtector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSealedOverhead = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);

QString defaultKeyFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ravossa/protector.key"));
}

QByteArray readKey(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Whoever else can read the key can read every password it protects.
    struct stat st {};
    if (::fstat(f.handle(), &st) == 0 && (st.st_mode & 077) != 0) {
        if (::fchmod(f.handle(), 0600) == 0)
            qWarning("The key file %s was open to other users; it is now the user's alone (0600)", qPrintable(path));
        else
            qWarning("The key file %s is open to other users and cannot be tightened", qPrintable(path));
    }
    QByteArray key = f.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != int(crypto_secretbox_KEYBYTES))
        return {};
    return key;
}

// Makes the key file, all or nothing: the key is written to a private temporary file beside it, which is
// then linked under the final name. The link fails when the file appeared meanwhile, so an existing key is
// never replaced, and a crash halfway leaves no short key file behind.
QByteArray createKey(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {};
    QTemporaryFile tmp(QDir(folder).filePath(QStringLiteral(".protector-XXXXXX")));   // mode 0600
    if (!tmp.open())
        return {};
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    const bool written = tmp.write(key) == key.size() && tmp.flush() && ::fsync(tmp.handle()) == 0;
    sodium_memzero(key.data(), size_t(key.size()));
    if (!written)
        return {};
    // A link refused because another start made the key first is no failure: whoever made it, the
    // key now on disk is the one to use.
    [[maybe_unused]] const int linked =
        ::link(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData());
    return readKey(path);
}

}  // namespace

SodiumDataProtector::SodiumDataProtector(const QString& keyFile)
    : keyFile_(keyFile.isEmpty() ? defaultKeyFile() : keyFile)
{
}

bool SodiumDataProtector::haveKey()
{
    if (!key_.isEmpty())
        return true;
    if (sodium_init() < 0)
        return false;
    // An existing file that cannot be read is left alone: replacing it would lose what it protects.
    key_ = QFileInfo::exists(keyFile_) ? readKey(keyFile_) : createKey(keyFile_);
    return !key_.isEmpty();
}

QByteArray SodiumDataProtector::protect(const QByteArray& plain)
{
    if (!haveKey())
        return {};
    // nonce | MAC | ciphertext
    QByteArray out(kSealedOverhead + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          quint64(plain.size()), nonce, reinterpret_cast<const unsigned char*>(key_.constData()));
    return out;
}

bool SodiumDataProtector::hasProtectedForm(const QByteArray& data) const { return data.size() >= kSealedOverhead; }

std::optional<QByteArray> SodiumDataProtector::unprotect(const QByteArray& data)
{
    if (!hasProtectedForm(data) || !haveKey())
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    QByteArray plain(data.size() - kSealedOverhead, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(data.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key_.constData()))
        != 0)
        return std::nullopt;
    return plain;
}
