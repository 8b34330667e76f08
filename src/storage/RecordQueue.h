#pragma once

#include <QList>
#include <QString>

#include <optional>

// The mode records the service did not receive, oldest first, kept in the data folder so that a
// restart does not lose them. Past kMaxRecords the oldest go. Each record has a number of its own, so
// the one sent is the one removed even when others arrived or went meanwhile.
//
// Only mode record requests are kept and taken back from the file: what a changed file holds is
// checked (digest, shape, the request's form, its user), and a file that fails is logged and dropped.
class RecordQueue {
public:
    struct Record {
        qint64 number = 0;
        QString userId;
        QString request;   // the request text as it would have been sent
    };

    static constexpr int kMaxRecords = 200;
    static constexpr int kMaxRequestChars = 512;

    // Reads what the file holds; an empty path keeps the queue in memory only.
    explicit RecordQueue(QString path);

    // False for a request that is no mode record of `userId` (it is not kept).
    bool append(const QString& userId, const QString& request);
    std::optional<Record> front() const;
    void remove(qint64 number);
    // The logout: that user's records go.
    void removeUser(const QString& userId);

    bool isEmpty() const { return records_.isEmpty(); }
    int size() const { return int(records_.size()); }
    const QList<Record>& records() const { return records_; }

    // Whether `request` is a mode record that `userId` may send.
    static bool isModeRecord(const QString& userId, const QString& request);
    static QString pathIn(const QString& dataFolder);

private:
    void load();
    void save() const;

    QString path_;
    QList<Record> records_;
    qint64 next_ = 1;
};
