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

void makePrivateFolder(const QString& folder)
{
    if (folder.isEmpty() || QFileInfo::exists(folder))
        return;
    QDir().mkpath(QFileInfo(folder).absolutePath());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
}
}  // namespace

bool SingleInstanceLock::isOwnFolder(const QString& folder)
{
    struct stat st {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

SingleInstanceLock::SingleInstanceLock(const QString& name)
    : SingleInstanceLock(name, qEnvironmentVariable("XDG_RUNTIME_DIR"), defaultConfigFolder())
{
}

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& runtimeFolder, const QString& configFolder)
    : name_(name), runtimeFolder_(runtimeFolder), configFolder_(configFolder)
{
}

SingleInstanceLock::Outcome SingleInstanceLock::tryIn(const QString& folder)
{
    const QString file = QDir(folder).filePath(name_ + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(file);
    // Age alone never makes the lock stale: the program runs all day. A lock is stale only when the
    // process that wrote it no longer runs, which QLockFile checks by itself.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        path_ = file;
        return Outcome::Acquired;
    }
    if (lock_->error() == QLockFile::LockFailedError) {
        path_ = file;
        qint64 pid = 0;
        QString host, app;
        lock_->getLockInfo(&pid, &host, &app);
        qInfo("Another instance runs already (process %lld, lock %s); this start ends", pid, qPrintable(file));
        lock_.reset();
        return Outcome::HeldElsewhere;
    }
    failures_ << QStringLiteral("%1: %2").arg(folder, lock_->error() == QLockFile::PermissionError
                                                          ? QStringLiteral("no file may be made there")
                                                          : QStringLiteral("the lock file cannot be made"));
    lock_.reset();
    return Outcome::Unavailable;
}

SingleInstanceLock::Outcome SingleInstanceLock::tryAcquire()
{
    path_.clear();
    failures_.clear();
    // The config folder stands in only for a runtime folder that cannot hold the lock at all. Every
    // instance of one session sees the same folders and so makes the same choice.
    if (isOwnFolder(runtimeFolder_)) {
        if (const Outcome o = tryIn(runtimeFolder_); o != Outcome::Unavailable)
            return o;
    } else if (!runtimeFolder_.isEmpty()) {
        failures_ << QStringLiteral("%1: not a folder of this user's alone").arg(runtimeFolder_);
    }
    makePrivateFolder(configFolder_);
    if (isOwnFolder(configFolder_)) {
        if (const Outcome o = tryIn(configFolder_); o != Outcome::Unavailable)
            return o;
    } else if (!configFolder_.isEmpty()) {
        failures_ << QStringLiteral("%1: not a folder of this user's alone").arg(configFolder_);
    }
    return Outcome::Unavailable;
}
