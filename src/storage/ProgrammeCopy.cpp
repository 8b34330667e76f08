/*
 * Stores a service reply in a JSON file beside the user id, a digest of the account, the time and
 * a digest of the reply, and hands it back only when these pass their tests. keep picks the guest
 * or the user file by whether the user id is empty. find and forget both go through readCopy,
 * which reads the file anew at each call, so no state is held in memory. Writer and reader share
 * the field names, the version and the size limits, so a change on one side needs the other.
 */
#include "storage/ProgrammeCopy.h"

#include "storage/PrivateFile.h"

#include <QDebug>
#include <QDir>

#include <nlohmann/json.hpp>

namespace programmecopy {

namespace {

using Json = nlohmann::json;

// readCopy ignores a file whose kind or version differs from these, so raising the version gives
// up the copies already kept.
constexpr const char* kKind = "ravossa-programme-copy";
constexpr int kVersion = 1;
// The reply is stored as a JSON string, whose escapes may double its size, plus a few short fields.
constexpr qint64 kMaxFileBytes = 2 * kMaxReplyBytes + 4096;
constexpr int kMaxIdChars = 64;

// The fixed prefix makes the result differ from a plain digest of the account. An empty account
// gives an empty string, not the digest of the prefix alone.
QString accountDigest(const QString& account)
{
    return account.isEmpty() ? QString() : privatefile::digest("ravossa account " + account.toUtf8());
}

std::optional<std::string> stringField(const Json& o, const char* key)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

struct ReadCopy {
    KeptProgramme kept;
    QString account;   // digest of the account a user copy was kept for
};

std::optional<ReadCopy> readCopy(const QString& path, bool guest)
{
    const std::optional<QByteArray> bytes = privatefile::read(path, kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    const auto ignored = [&](const char* why) -> std::optional<ReadCopy> {
        qWarning().noquote() << "the kept programme list" << QDir(path).dirName() << "is ignored:" << why;
        return std::nullopt;
    };
    // The final false turns parse exceptions off: malformed text gives a discarded value, which
    // the next test catches.
    const Json o = Json::parse(bytes->constData(), bytes->constData() + bytes->size(), nullptr, false);
    if (o.is_discarded() || !o.is_object())
        return ignored("not a JSON object");
    // A missing or non-string kind is nullopt, which never equals a filled optional, so it is
    // refused here too.
    if (stringField(o, "kind") != std::optional<std::string>(kKind))
        return ignored("not a programme list copy");
    const auto version = o.find("version");
    if (version == o.end() || !version->is_number_integer() || version->get<int>() != kVersion)
        return ignored("unknown version");
    const auto saved = o.find("saved");
    if (saved == o.end() || !saved->is_number_integer() || saved->get<qint64>() < 0)
        return ignored("no time");
    const std::optional<std::string> user = stringField(o, "user_id");
    const std::optional<std::string> reply = stringField(o, "reply");
    const std::optional<std::string> check = stringField(o, "sha256");
    const std::optional<std::string> account = stringField(o, "account");
    if (!user || !reply || !check || !account)
        return ignored("a field is missing or of the wrong type");
    // The guest file must hold an empty id and the user file a non-empty one, so a file copied
    // over the other is refused.
    if (user->size() > size_t(kMaxIdChars) || guest != user->empty())
        return ignored("the user id does not fit the copy");
    // The file limit leaves room for escapes, so a file within it can still hold a reply of 400000
    // plain characters. This test holds the reply itself to 262144 bytes.
    if (qint64(reply->size()) > kMaxReplyBytes)
        return ignored("the reply is too large");
    const QByteArray replyBytes = QByteArray::fromStdString(*reply);
    if (privatefile::digest(replyBytes) != QString::fromStdString(*check))
        return ignored("the reply does not match its check");
    ReadCopy r;
    r.kept.userId = QString::fromStdString(*user);
    r.kept.savedAt = saved->get<qint64>();
    r.kept.reply = QString::fromUtf8(replyBytes);
    r.account = QString::fromStdString(*account);
    return r;
}

}  // namespace

QString userCopyPath(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("offline/programme-user.json")); }

QString guestCopyPath(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("offline/programme-guest.json")); }

bool keep(const QString& dataFolder, const QString& userId, const QString& account, qint64 savedAt, const QString& reply)
{
    if (dataFolder.isEmpty() || userId.size() > kMaxIdChars)
        return false;
    // The limit counts UTF-8 bytes, not characters: 100000 Chinese characters at three bytes each
    // make 300000 bytes and are refused.
    const QByteArray replyBytes = reply.toUtf8();
    if (replyBytes.size() > kMaxReplyBytes) {
        qWarning() << "the programme list is too large to keep:" << replyBytes.size() << "bytes";
        return false;
    }
    Json o = Json::object();
    o["kind"] = kKind;
    o["version"] = kVersion;
    o["user_id"] = userId.toStdString();
    // Written even when empty, because readCopy refuses a file without this field.
    o["account"] = userId.isEmpty() ? std::string() : accountDigest(account).toStdString();
    o["saved"] = savedAt;
    o["reply"] = replyBytes.toStdString();
    o["sha256"] = privatefile::digest(replyBytes).toStdString();
    // Replies come from the network: invalid UTF-8 is replaced rather than thrown over.
    const std::string text = o.dump(-1, ' ', false, Json::error_handler_t::replace);
    return privatefile::write(userId.isEmpty() ? guestCopyPath(dataFolder) : userCopyPath(dataFolder), QByteArray::fromStdString(text));
}

std::optional<KeptProgramme> find(const QString& dataFolder, const QString& userId, const QString& account)
{
    if (dataFolder.isEmpty())
        return std::nullopt;
    // A known user's search ends in this branch. Falling through on a mismatch would show the
    // logged-out list to somebody logged in.
    if (!userId.isEmpty()) {
        const auto copy = readCopy(userCopyPath(dataFolder), false);
        if (copy && copy->kept.userId == userId)
            return copy->kept;
        return std::nullopt;
    }
    // An empty account must not get in here: its empty digest would equal that of a user copy kept
    // without an account.
    if (!account.isEmpty()) {
        const auto copy = readCopy(userCopyPath(dataFolder), false);
        if (copy && copy->account == accountDigest(account))
            return copy->kept;
    }
    if (const auto copy = readCopy(guestCopyPath(dataFolder), true))
        return copy->kept;
    return std::nullopt;
}

void forget(const QString& dataFolder, const QString& userId)
{
    if (dataFolder.isEmpty() || userId.isEmpty())
        return;
    // Only this user's: a copy of somebody else stays where it is.
    const QString path = userCopyPath(dataFolder);
    const std::optional<ReadCopy> copy = readCopy(path, false);
    // A copy that fails its tests is removed as well, since its owner cannot be told.
    if (!copy || copy->kept.userId == userId)
        privatefile::remove(path);
}

}  // namespace programmecopy
