#pragma once

#include <QString>

#include <optional>

// The last programme list the service sent, kept in the data folder so that the box's modes can still
// be played while the service cannot be reached. Two copies at most: the list shown while nobody is
// logged in, and the one of the last user whose list arrived (a newer user's list replaces it).
//
// A copy is checked whole when it is read (size, shape, every field's type, a digest of the reply, the
// user it belongs to); anything else is logged and treated as no copy.
struct KeptProgramme {
    QString userId;      // empty for the logged-out list
    qint64 savedAt = 0;  // when it was kept, Unix seconds
    QString reply;       // the list reply as it came
};

namespace programmecopy {

inline constexpr qint64 kMaxReplyBytes = 256 * 1024;

// Keeps `reply` as the list of `userId` (empty: logged out). `account` is the mobile number the user
// logged in with; only a digest of it is stored, to know the remembered account again while its login
// cannot reach the service. A reply past kMaxReplyBytes is not kept.
bool keep(const QString& dataFolder, const QString& userId, const QString& account, qint64 savedAt, const QString& reply);

// The copy to show for `userId`: that user's own, never another's. Logged out, the copy of the
// remembered `account` (the login that would have happened could not reach the service), else the
// logged-out list.
std::optional<KeptProgramme> find(const QString& dataFolder, const QString& userId, const QString& account);

// The logout: the user's copy goes.
void forget(const QString& dataFolder, const QString& userId);

// Where the copies lie, for the tests that damage them.
QString userCopyPath(const QString& dataFolder);
QString guestCopyPath(const QString& dataFolder);

}  // namespace programmecopy
