#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One running instance per user. The lock lives in the user's runtime folder and is held until the
// process ends; a lock whose owner died (a crash) is stale and is taken over.
class SingleInstanceLock {
public:
    // `folder` empty: the user's runtime folder.
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());

    // True when this process now holds the lock; false when another live process holds it.
    bool tryAcquire();

    QString path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
