/*
 * Keeps unsent requests in a list and mirrors it to one JSON file. The constructor loads the file;
 * append, remove and removeUser change the list first and then rewrite the file whole. front hands
 * out a copy and leaves the record queued, so it stays until remove is called with its number.
 * Both ways into the list, append and load, pass through isModeRecord.
 */
#include "storage/RecordQueue.h"

#include "storage/PrivateFile.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr const char* kKind = "ravossa-mode-records";
// load deletes a file with another version, so raising this number discards the records still
// waiting in it.
constexpr int kVersion = 1;
// A full queue fits: 200 records of 512 request and 64 id characters, with about 28 of JSON around
// each, come to some 121000 bytes.
constexpr qint64 kMaxFileBytes = 256 * 1024;

}  // namespace

RecordQueue::RecordQueue(QString path) : path_(std::move(path)) { load(); }

QString RecordQueue::pathIn(const QString& dataFolder)
{
    return dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("offline/mode-records.json"));
}

bool RecordQueue::isModeRecord(const QString& userId, const QString& request)
{
    // The one form the program sends, values as it writes them: digits, and "name" a digit. A file that
    // was changed on disk cannot make the program send anything else, to anywhere else.
    static const QRegularExpression form(QStringLiteral(
        "^light/getModeRecord/user_id/([0-9A-Za-z_-]{1,64})/mode_id/[0-9]{1,10}/start_time/-?[0-9]{1,12}"
        "/end_time/-?[0-9]{1,12}/name/[0-9]{1,2}$"));
    if (request.size() > kMaxRequestChars)
        return false;
    // The id inside the request must equal userId, so that removeUser, which compares only the
    // userId field, also catches each request naming that user.
    const QRegularExpressionMatch m = form.match(request);
    return m.hasMatch() && m.captured(1) == userId;
}

bool RecordQueue::append(const QString& userId, const QString& request)
{
    if (!isModeRecord(userId, request))
        return false;
    // Numbers rise and are not reused while the object lives. If the limit below pushes a record
    // out, a later remove with its number finds nothing instead of hitting another record.
    records_.append({next_++, userId, request});
    while (records_.size() > kMaxRecords)
        records_.removeFirst();
    save();
    return true;
}

std::optional<RecordQueue::Record> RecordQueue::front() const
{
    if (records_.isEmpty())
        return std::nullopt;
    return records_.first();
}

void RecordQueue::remove(qint64 number)
{
    const qsizetype before = records_.size();
    records_.removeIf([number](const Record& r) { return r.number == number; });
    // An unknown or repeated number changes nothing and costs no write.
    if (records_.size() != before)
        save();
}

void RecordQueue::removeUser(const QString& userId)
{
    const qsizetype before = records_.size();
    records_.removeIf([&](const Record& r) { return r.userId == userId; });
    if (records_.size() != before)
        save();
}

void RecordQueue::save() const
{
    if (path_.isEmpty())
        return;
    // An empty queue is stored as no file at all, which load reads as nothing waiting.
    if (records_.isEmpty()) {
        privatefile::remove(path_);
        return;
    }
    Json list = Json::array();
    // The number is not stored; load hands out new ones in file order, starting at 1.
    for (const Record& r : records_)
        list.push_back({{"user_id", r.userId.toStdString()}, {"request", r.request.toStdString()}});
    // The digest covers the compact dump of the list alone. load dumps the parsed list in the same
    // way, and since the JSON library keeps object keys sorted, both texts agree. Changing the
    // dump format on one side would make load drop every file.
    const std::string listText = list.dump();
    const Json o = {{"kind", kKind},
                    {"version", kVersion},
                    {"records", list},
                    {"sha256", privatefile::digest(QByteArray::fromStdString(listText)).toStdString()}};
    privatefile::write(path_, QByteArray::fromStdString(o.dump()));
}

void RecordQueue::load()
{
    if (path_.isEmpty())
        return;
    const std::optional<QByteArray> bytes = privatefile::read(path_, kMaxFileBytes);
    // Nothing was read, so the file is left alone until a later save; only content that was read
    // and failed a test is deleted.
    if (!bytes)
        return;
    const auto dropped = [&](const char* why) {
        qWarning() << "the waiting mode records are dropped:" << why;
        privatefile::remove(path_);
    };
    const Json o = Json::parse(bytes->constData(), bytes->constData() + bytes->size(), nullptr, false);
    if (o.is_discarded() || !o.is_object())
        return dropped("not a JSON object");
    const auto kind = o.find("kind");
    const auto version = o.find("version");
    const auto list = o.find("records");
    const auto check = o.find("sha256");
    if (kind == o.end() || *kind != kKind || version == o.end() || !version->is_number_integer() || version->get<int>() != kVersion)
        return dropped("not a mode record file");
    if (list == o.end() || !list->is_array() || check == o.end() || !check->is_string())
        return dropped("a field is missing or of the wrong type");
    if (privatefile::digest(QByteArray::fromStdString(list->dump())).toStdString() != check->get<std::string>())
        return dropped("the records do not match their check");
    if (list->size() > size_t(kMaxRecords))
        return dropped("too many records");
    // Records gather here and replace records_ after the last one has passed, so a single bad
    // record rejects the file whole and leaves the queue empty.
    QList<Record> read;
    for (const Json& r : *list) {
        if (!r.is_object() || !r.contains("user_id") || !r.contains("request") || !r["user_id"].is_string() || !r["request"].is_string())
            return dropped("a record of the wrong shape");
        const QString user = QString::fromStdString(r["user_id"].get<std::string>());
        const QString request = QString::fromStdString(r["request"].get<std::string>());
        if (!isModeRecord(user, request))
            return dropped("a record that is no mode record");
        read.append({next_++, user, request});
    }
    records_ = read;
}
