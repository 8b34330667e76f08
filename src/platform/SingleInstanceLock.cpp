#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
{
    QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (dir.isEmpty())
        dir = QDir::tempPath();
    path_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

bool SingleInstanceLock::tryAcquire()
{
    lock_ = std::make_unique<QLockFile>(path_);
    // Age alone never makes the lock stale: the program runs all day. A lock is stale only when the
    // process that wrote it no longer runs, which QLockFile checks by itself.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        lock_.reset();
        return false;
    }
    // The folder cannot hold a lock file (permissions, read-only): run rather than refuse to start.
    return true;
}
