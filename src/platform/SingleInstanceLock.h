#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One running instance per user. The lock is held until the process ends; a lock whose owner died (a
// crash) is stale and is taken over. It lives in a folder that the user owns and no one else may write
// to: in a shared folder anyone could stop the program from starting by making a file of its name.
class SingleInstanceLock {
public:
    // `folder` empty: lockFolder() of the session's runtime folder and the program's config folder.
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());

    // True when this process now holds the lock, or when there is no folder to hold one (the program
    // then runs unguarded rather than not at all); false when another live process holds it.
    bool tryAcquire();

    QString path() const { return path_; }   // empty without a folder

    // `runtimeFolder` when it is the user's own, otherwise `configFolder` (made, the user's alone, when
    // missing) when that is; otherwise empty.
    static QString lockFolder(const QString& runtimeFolder, const QString& configFolder);
    // A folder owned by this user that neither the group nor others may write to.
    static bool isOwnFolder(const QString& folder);

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
