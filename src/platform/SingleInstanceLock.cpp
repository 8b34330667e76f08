#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString defaultConfigFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("Ravossa"));
}
}  // namespace

bool SingleInstanceLock::isOwnFolder(const QString& folder)
{
    struct stat st {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString SingleInstanceLock::lockFolder(const QString& runtimeFolder, const QString& configFolder)
{
    if (isOwnFolder(runtimeFolder))
        return runtimeFolder;
    if (!configFolder.isEmpty() && !QFileInfo::exists(configFolder)) {
        QDir().mkpath(QFileInfo(configFolder).absolutePath());
        ::mkdir(QFile::encodeName(configFolder).constData(), 0700);
    }
    return isOwnFolder(configFolder) ? configFolder : QString();
}

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
{
    const QString dir = folder.isEmpty() ? lockFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), defaultConfigFolder()) : folder;
    if (!dir.isEmpty())
        path_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

bool SingleInstanceLock::tryAcquire()
{
    if (path_.isEmpty()) {
        qWarning("No folder of the user's own for the single-instance lock; starting without it");
        return true;
    }
    lock_ = std::make_unique<QLockFile>(path_);
    // Age alone never makes the lock stale: the program runs all day. A lock is stale only when the
    // process that wrote it no longer runs, which QLockFile checks by itself.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, app;
        lock_->getLockInfo(&pid, &host, &app);
        qInfo("Another instance runs already (process %lld, lock %s); this start ends", pid, qPrintable(path_));
        lock_.reset();
        return false;
    }
    // The folder cannot hold a lock file (permissions, read-only): run rather than refuse to start.
    return true;
}
