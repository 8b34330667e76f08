#pragma once

#include <QByteArray>
#include <optional>

// Protects small secrets (a remembered password) so that only the current user can read them back.
class DataProtector {
public:
    virtual ~DataProtector() = default;

    // The protected form of `plain`, or empty bytes when nothing can be protected (no key to be had).
    virtual QByteArray protect(const QByteArray& plain) = 0;

    // The plain bytes again; nullopt when `data` was not protected by this user's key or was changed since.
    virtual std::optional<QByteArray> unprotect(const QByteArray& data) = 0;

    // Whether `data` has the shape of what protect() gives (whether or not it unprotects with the key
    // there is now).
    virtual bool hasProtectedForm(const QByteArray& data) const = 0;
};
