#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

// One running instance per user. The lock is held until the process ends; a lock whose owner died (a
// crash) is stale and is taken over. It lives in a folder that the user owns and no one else may write
// to: in a shared folder anyone could stop the program from starting by making a file of its name.
class SingleInstanceLock {
public:
    enum class Outcome {
        Acquired,        // this process holds the lock now
        HeldElsewhere,   // another live process holds it
        Unavailable,     // no lock file can be made anywhere: nothing tells whether another instance runs
    };

    // In the session's runtime folder, else in the program's config folder.
    explicit SingleInstanceLock(const QString& name);
    // In `runtimeFolder` when it is the user's own and can hold the lock file, else in `configFolder`
    // (made, the user's alone, when missing) when that is and can. Either may be empty (none).
    SingleInstanceLock(const QString& name, const QString& runtimeFolder, const QString& configFolder);

    Outcome tryAcquire();

    QString path() const { return path_; }   // the lock file taken or found held; empty when unavailable
    // After Unavailable: for each folder looked at, why it could not hold the lock, one per line.
    QString failure() const { return failures_.join(u'\n'); }

    // A folder owned by this user that neither the group nor others may write to.
    static bool isOwnFolder(const QString& folder);

private:
    // Acquired or HeldElsewhere when a lock file could be made or was found in `folder`; Unavailable
    // (with the reason noted) when the folder cannot hold one.
    Outcome tryIn(const QString& folder);

    QString name_;
    QString runtimeFolder_;
    QString configFolder_;
    QString path_;
    QStringList failures_;
    std::unique_ptr<QLockFile> lock_;
};
