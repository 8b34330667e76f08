/*
 * Fetches an update installer, checks it against a signed manifest and starts it. A run is a chain
 * of callbacks: size request, manifest, signature, then the file already on disk or a download,
 * then a hashed private copy, which is what gets started. FAsyncResponse holds the one exchange in
 * progress, and each finishing step moves it out before starting the next. The copy runs on a
 * worker thread and reports back through a queued call, matched to its run by generation_. The
 * steps report a run's outcome through end().
 */
#include "app/SelfUpdate.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "platform/CodeSignature.h"
#include "platform/HttpClient.h"
#include "platform/SettingsStore.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cstdio>

namespace {

const QString kManifestSuffix = QStringLiteral(".manifest");
const QString kSignatureSuffix = QStringLiteral(".sig");
const QString kPartialSuffix = QStringLiteral(".part");
// The private folders the checked copies are started from, one per start.
const QString kCopyFolderPrefix = QStringLiteral("installer-");

constexpr QFile::Permissions kOwnerReadWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
constexpr QFile::Permissions kOwnerAll = kOwnerReadWrite | QFile::ExeOwner | QFile::ExeUser;

// The parts of a dotted numeric version without their leading zeros, or nothing when it is not one.
std::optional<QStringList> versionParts(const QString& v)
{
    // One to eight parts of 1 to 18 digits each. Signs, blanks, suffixes such as "1.2b" and empty
    // parts such as "1..2" do not match.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{1,18}(\\.[0-9]{1,18}){0,7}$"));
    if (!shape.match(v).hasMatch())
        return std::nullopt;
    QStringList parts = v.split(u'.');
    for (QString& p : parts) {
        qsizetype zeros = 0;
        // Stops before the last digit, so "007" becomes "7" and "000" becomes "0", not an empty
        // part.
        while (zeros + 1 < p.size() && p.at(zeros) == u'0')
            ++zeros;
        p.remove(0, zeros);
    }
    return parts;
}

// Compares digit strings without converting them, so no number can overflow. It needs parts
// without leading zeros: then the longer one is greater ("10" over "9"), and at equal length text
// order is numeric order.
int compareNumbers(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

void removeFolder(const QString& path)
{
    // An empty path would make QDir mean the current directory, and its contents would be deleted.
    if (!path.isEmpty())
        QDir(path).removeRecursively();
}

}  // namespace

// What the copy into the private folder came to.
struct SelfUpdate::Staged {
    bool ok = false;
    bool downloaded = false;   // the source is the download, not a file found on disk
    QString source;
    QString folder;            // the private folder
    QString copy;              // the copy in it
    QByteArray sha256;         // of the bytes written to the copy
    QString error;
};

namespace {

// Copies `from` into the new file `to`, hashing the bytes as they are written: the hash is that of the
// copy, whatever happens to `from` meanwhile or afterwards.
bool copyHashing(const QString& from, const QString& to, const std::atomic<bool>& stop, QByteArray& sha256, QString& error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read it: ") + in.errorString();
        return false;
    }
    QFile out(to);
    // NewOnly makes the open fail when the name already exists, so the copy cannot be written into
    // a file or through a link that is already there.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = QStringLiteral("cannot write the copy: ") + out.errorString();
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // Asked once per block of 1 MiB, so a release() that waits for this thread waits for about
        // one block, not for the whole file.
        if (stop.load()) {
            error = QStringLiteral("the copy was given up");
            return false;
        }
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0) {
            error = QStringLiteral("cannot read it: ") + in.errorString();
            return false;
        }
        if (n == 0)
            break;
        total += n;
        // Counted from the bytes actually read and checked before they are written, so a source
        // that grows during the copy is stopped too.
        if (total > SelfUpdate::kInstallerCap) {
            error = QStringLiteral("it is larger than an installer can be");
            return false;
        }
        hash.addData(QByteArrayView(block.constData(), n));
        if (out.write(block.constData(), n) != n) {
            error = QStringLiteral("cannot write the copy: ") + out.errorString();
            return false;
        }
    }
    // Buffered bytes may reach the disk only here. Without this check a full disk could leave a
    // short copy whose hash, taken from memory, still looks right.
    if (!out.flush()) {
        error = QStringLiteral("cannot write the copy: ") + out.errorString();
        return false;
    }
    out.close();
    sha256 = hash.result();
    return true;
}

}  // namespace

SelfUpdate::SelfUpdate(AppContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx), st_(ctx.state) {}

// The copier thread uses this object, so it has to be joined before the members go.
SelfUpdate::~SelfUpdate() { release(); }

// Gives 0 for a missing path as well as for an empty file. Where that difference matters, the
// caller must ask isFile() itself.
qint64 SelfUpdate::LocalFileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// Lies in the same folder as the final name, so taking that name later is a plain rename within
// the folder.
QString SelfUpdate::partialPath() const { return QDir(st_.DataFolder).filePath(kInstallerName + kPartialSuffix); }

// Gives -1, 0 or 1, or nothing when either text is not a dotted number. Missing parts count as 0,
// so "1.2" equals "1.2.0"; "1.10" is above "1.9", because the second parts compare as 10 and 9.
std::optional<int> SelfUpdate::compareVersions(const QString& a, const QString& b)
{
    const std::optional<QStringList> x = versionParts(a);
    const std::optional<QStringList> y = versionParts(b);
    if (!x || !y)
        return std::nullopt;
    const QString zero = QStringLiteral("0");
    for (qsizetype i = 0; i < std::max(x->size(), y->size()); ++i) {
        const int c = compareNumbers(i < x->size() ? x->at(i) : zero, i < y->size() ? y->at(i) : zero);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

// Accepts exactly three lines, each ended by a newline: version, file name, SHA-256 in hex. The
// last newline is cut before the split, so a complete text gives three pieces, while an extra
// blank line gives four and is turned down.
std::optional<SelfUpdate::Manifest> SelfUpdate::parseManifest(const QByteArray& text)
{
    if (text.size() > kManifestCap || !text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    if (lines.size() != 3)
        return std::nullopt;
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$"));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    Manifest m;
    m.version = QString::fromLatin1(lines[0]);
    m.fileName = QString::fromLatin1(lines[1]);
    const QString digest = QString::fromLatin1(lines[2]);
    if (!versionParts(m.version) || !plainName.match(m.fileName).hasMatch() || !hex.match(digest).hasMatch())
        return std::nullopt;
    // Turned into 32 raw bytes, the form the copy's hash has, so the case of the hex digits does
    // not matter.
    m.sha256 = QByteArray::fromHex(lines[2]);
    return m;
}

bool SelfUpdate::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

// Drops whatever is in progress, blocking until the copier has stopped. It neither clears running_
// nor reports an end; that is left to the caller. The folder of a copy given up here stays until
// the next run's removeLeftovers().
void SelfUpdate::release()
{
    FAsyncResponse.reset();
    if (copier_) {
        stopCopy_ = true;
        copier_->wait();
        delete copier_;
        copier_ = nullptr;
        // Lowered again only after the thread is gone; left set, it would make the next copy give
        // up at its first block.
        stopCopy_ = false;
    }
    ++generation_;   // a copy's result still queued belongs to a run that is over
    downloading_ = false;
}

// Starts a run. One still in progress is first released and reported as superseded. The path has
// to be set before SampleDownload(), whose clean-up and later steps use it.
void SelfUpdate::Timer3Timer()
{
    guarded("SelfUpdate.Timer3Timer", [&] {
        if (running_) {
            release();
            end(Outcome::Superseded);
        }
        st_.InstallerPath = QDir(st_.DataFolder).filePath(kInstallerName);
        st_.InstallerLocalSize = LocalFileSize(st_.InstallerPath);
        SampleDownload();
    });
}

// What earlier runs left: a download that was never checked, the copies they started, and the run
// bit an older version of the program gave the file in the data folder, which is never run by name.
void SelfUpdate::removeLeftovers()
{
    QFile::remove(partialPath());
    const QDir data(st_.DataFolder);
    // The six question marks match the six characters QTemporaryDir puts in place of its XXXXXX.
    for (const QString& name : data.entryList({kCopyFolderPrefix + QStringLiteral("??????")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        removeFolder(data.filePath(name));
    if (QFileInfo(st_.InstallerPath).isFile())
        QFile::setPermissions(st_.InstallerPath, kOwnerReadWrite);
}

void SelfUpdate::SampleDownload()
{
    guarded("SelfUpdate.SampleDownload", [&] {
        release();
        if (!ctx_.http) {
            end(Outcome::Failed, QStringLiteral("there is no HTTP client"));
            return;
        }
        running_ = true;
        removeLeftovers();
        // Asks for the headers only: the size is needed to judge both a file already on disk and a
        // finished download.
        const HttpRequest head =
            ctx_.http->request(HttpRequest::Method::Head, ctx_.program.installerUrl, HttpClient::Redirects::Follow);
        FAsyncResponse = ctx_.http->start(head, [this](const HttpResult& r) { headFinished(r); });
    });
}

void SelfUpdate::headFinished(const HttpResult& r)
{
    // The finished exchange goes when this step is over.
    const std::unique_ptr<HttpTransfer> done = std::move(FAsyncResponse);
    guarded("SelfUpdate.headFinished", [&] {
        if (!r.ok) {
            end(Outcome::Failed, QStringLiteral("asking for the installer's size failed: ") + r.error);
            return;
        }
        // Negative when the server announced no size. The run still goes on to the manifest, but
        // the file on disk is then not considered, and a download would end as incomplete.
        st_.InstallerRemoteSize = r.contentLength;
        fetchSmall(ctx_.program.installerUrl + kManifestSuffix, &SelfUpdate::manifestFinished);
    });
}

// The manifest and its signature: small texts, capped as such.
void SelfUpdate::fetchSmall(const QString& url, void (SelfUpdate::*finished)(const HttpResult&))
{
    // `finished` is the step that takes the answer, which lets the manifest and its signature
    // share this request and its size limit.
    HttpRequest get = ctx_.http->request(HttpRequest::Method::Get, url, HttpClient::Redirects::Follow);
    get.maxBodyBytes = kManifestCap;
    FAsyncResponse = ctx_.http->start(get, [this, finished](const HttpResult& result) { (this->*finished)(result); });
}

void SelfUpdate::manifestFinished(const HttpResult& r)
{
    // Moving the handle out keeps the exchange alive while its own callback runs, and frees the
    // member for the one started below.
    const std::unique_ptr<HttpTransfer> done = std::move(FAsyncResponse);
    guarded("SelfUpdate.manifestFinished", [&] {
        if (!r.ok) {
            // An answer that says there is none is a refusal; no answer is a failed exchange.
            end(r.status >= 400 ? Outcome::Refused : Outcome::Failed,
                QStringLiteral("the installer is not run: its manifest could not be fetched: ") + r.error);
            return;
        }
        // Kept byte for byte, because the signature that arrives in the next step covers exactly
        // this text.
        manifestText_ = r.body;
        fetchSmall(ctx_.program.installerUrl + kManifestSuffix + kSignatureSuffix, &SelfUpdate::manifestSignatureFinished);
    });
}

// Decides whether the installer is wanted at all. The signature is checked before the text is
// parsed, so no field of an unsigned manifest is used; then come the name, the running version and
// the version started last, and only then the file itself.
void SelfUpdate::manifestSignatureFinished(const HttpResult& r)
{
    const std::unique_ptr<HttpTransfer> done = std::move(FAsyncResponse);
    guarded("SelfUpdate.manifestSignatureFinished", [&] {
        // Only an exchange without an error status ends here. An answer such as 404 goes on with
        // an empty signature, so the refusal is worded by the verdict.
        if (!r.ok && r.status < 400) {
            end(Outcome::Failed, QStringLiteral("fetching the manifest's signature failed: ") + r.error);
            return;
        }
        // Without a verifier the verdict is NoKey, so the update is refused rather than let
        // through unchecked.
        const CodeSignature::Verdict verdict = ctx_.codeSignature
                                                   ? ctx_.codeSignature->verify(manifestText_, r.ok ? r.body : QByteArray())
                                                   : CodeSignature::Verdict::NoKey;
        if (verdict != CodeSignature::Verdict::Accepted) {
            end(Outcome::Refused, QStringLiteral("the installer is not run: its manifest: ") + CodeSignature::describe(verdict));
            return;
        }
        const std::optional<Manifest> m = parseManifest(manifestText_);
        if (!m) {
            end(Outcome::Refused, QStringLiteral("the installer is not run: its signed manifest is not one"));
            return;
        }
        // The last part of the address, for example "QorvexDL.exe". It ties the manifest to this
        // installer, so one validly signed for a differently named file is refused.
        const QString expectedName = QUrl(ctx_.program.installerUrl).fileName();
        if (m->fileName != expectedName) {
            end(Outcome::Refused, QStringLiteral("the installer is not run: its manifest is for %1, not %2")
                                      .arg(m->fileName, expectedName));
            return;
        }
        const std::optional<int> newer = compareVersions(m->version, st_.AppVersion);
        // Also taken when the two versions cannot be compared, for instance because the running
        // one is not a dotted number.
        if (!newer || *newer < 0) {
            end(Outcome::NotNewer, QStringLiteral("the installer is not run: its version %1 is older than the running %2")
                                       .arg(m->version, st_.AppVersion));
            return;
        }
        if (*newer == 0) {
            qInfo().noquote() << "update: the installer's version" << m->version << "is the running one";
            end(Outcome::NotNewer);
            return;
        }
        // Empty until an installer has been started, which compares as nothing and lets the run go
        // on. Afterwards only a version above the noted one passes.
        const std::optional<int> again = compareVersions(m->version, ctx_.settings.value(kStartedVersionName));
        if (again && *again <= 0) {
            qInfo().noquote() << "update: the installer of version" << m->version << "was started before";
            end(Outcome::NotNewer);
            return;
        }
        // Needed by the later steps: staged() compares the hash, and runInstaller() notes the
        // version.
        manifest_ = *m;

        const qint64 local = LocalFileSize(st_.InstallerPath);
        // An equal size only makes the file worth hashing. isFile() is asked as well because a
        // missing file also has size 0 and would match an announced size of 0.
        if (QFileInfo(st_.InstallerPath).isFile() && st_.InstallerRemoteSize >= 0 && local == st_.InstallerRemoteSize) {
            stage(st_.InstallerPath, false);   // complete on disk, if its bytes are the signed ones
            return;
        }
        if (QFileInfo(st_.InstallerPath).isFile())
            qInfo().noquote() << QStringLiteral("update: the installer on disk has %1 bytes, the server announces %2: it is downloaded again")
                                     .arg(local)
                                     .arg(st_.InstallerRemoteSize);
        startDownload();
    });
}

// Reached when no file on disk has the right size, or from staged() when such a file had the wrong
// bytes. The data goes to the partial name, so an unfinished download does not stand under the
// installer's own.
void SelfUpdate::startDownload()
{
    downloading_ = true;
    FAsyncResponse = ctx_.http->download(
        ctx_.program.installerUrl, partialPath(), [this](qint64 received, qint64 total) { ReceiveDataEvent(received, total); },
        [this](const HttpResult& result) { DoEndDownload(result); });
}

void SelfUpdate::ReceiveDataEvent(qint64 received, qint64 total)
{
    guarded("SelfUpdate.ReceiveDataEvent", [&] {
        if (received > kInstallerCap && FAsyncResponse) {
            FAsyncResponse->cancel();   // its end reports the failure
            return;
        }
        // The size from the first request is preferred, as that is the one the finished file is
        // measured against.
        emit progress(received, st_.InstallerRemoteSize >= 0 ? st_.InstallerRemoteSize : total);
    });
}

// The file is closed by the time the download's end comes here.
void SelfUpdate::DoEndDownload(const HttpResult& r)
{
    const std::unique_ptr<HttpTransfer> done = std::move(FAsyncResponse);
    downloading_ = false;
    guarded("SelfUpdate.DoEndDownload", [&] {
        const QString part = partialPath();
        if (!r.ok) {
            QFile::remove(part);
            end(Outcome::Failed, QStringLiteral("the download failed: ") + r.error);
            return;
        }
        // A transfer reported as good is still measured: with 1000 bytes announced and 900 on
        // disk, the part is deleted and the run ends as incomplete.
        const qint64 size = LocalFileSize(part);
        if (st_.InstallerRemoteSize < 0) {
            QFile::remove(part);
            end(Outcome::Incomplete, QStringLiteral("the server announced no size, so the download cannot be known complete"));
            return;
        }
        if (size != st_.InstallerRemoteSize) {
            QFile::remove(part);
            end(Outcome::Incomplete,
                QStringLiteral("%1 bytes arrived of the %2 announced").arg(size).arg(st_.InstallerRemoteSize));
            return;
        }
        stage(part, true);
    });
}

// The bytes are copied into a folder of this user's alone and hashed on the way, off the user-interface
// thread; what is checked and started is that copy.
void SelfUpdate::stage(const QString& source, bool downloaded)
{
    QTemporaryDir folder(QDir(st_.DataFolder).filePath(kCopyFolderPrefix + QStringLiteral("XXXXXX")));
    if (!folder.isValid()) {
        if (downloaded)
            QFile::remove(source);
        end(Outcome::Failed, QStringLiteral("no private folder for the installer: ") + folder.errorString());
        return;
    }
    // The folder must outlive this function: the thread writes into it and the installer is
    // started from it. Failures remove it explicitly; after a start it stays for a later run's
    // clean-up.
    folder.setAutoRemove(false);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                             QFile::WriteUser | QFile::ExeUser);
    Staged job;
    job.downloaded = downloaded;
    job.source = source;
    job.folder = folder.path();
    job.copy = QDir(folder.path()).filePath(kInstallerName);

    // Taken by value for the thread. If release() raises the member from 4 to 5 meanwhile, the
    // result that carries 4 is dropped.
    const quint64 generation = generation_;
    copier_ = QThread::create([this, job, generation]() mutable {
        job.ok = copyHashing(job.source, job.copy, stopCopy_, job.sha256, job.error);
        // Hands the result to the thread this object lives in, so the generation is compared and
        // the run continued there, not on the copier.
        QMetaObject::invokeMethod(
            this,
            [this, job, generation] {
                if (generation != generation_)
                    return;
                guarded("SelfUpdate.stage", [&] { staged(job); });
            },
            Qt::QueuedConnection);
    });
    copier_->start();
}

void SelfUpdate::staged(const Staged& job)
{
    if (copier_) {
        // The result was posted from inside the thread, which may still be finishing. Deleting a
        // QThread that is still running would abort the program.
        copier_->wait();
        delete copier_;
        copier_ = nullptr;
    }
    if (!job.ok) {
        removeFolder(job.folder);
        if (job.downloaded)
            QFile::remove(job.source);
        end(Outcome::Failed, QStringLiteral("the installer could not be copied: ") + job.error);
        return;
    }
    // Compares the hash of the copy with the signed one. A wrong file found on disk is deleted and
    // downloaded once; since that download arrives marked as such, a second mismatch ends the run
    // instead of looping.
    if (job.sha256 != manifest_.sha256) {
        removeFolder(job.folder);
        QFile::remove(job.source);
        if (!job.downloaded) {
            qInfo("update: the installer on disk is not the signed one: it is downloaded again");
            startDownload();
            return;
        }
        end(Outcome::Refused, QStringLiteral("the installer is not run: its bytes are not the ones its manifest signs"));
        return;
    }
    if (job.downloaded) {
        // The checked download takes the installer's name; it stays a plain file, as only the copy is run.
        QFile::setPermissions(job.source, kOwnerReadWrite);
        // rename() replaces an older file of that name in one step. A failure only costs the next
        // run a download, as the checked copy already exists.
        if (std::rename(QFile::encodeName(job.source).constData(), QFile::encodeName(st_.InstallerPath).constData()) != 0)
            qWarning().noquote() << "update: the download could not take the name" << kInstallerName;
    }
    // The copy, not the source: the source could have changed since it was read, while the hash
    // belongs to the copy.
    runInstaller(job.copy);
}

void SelfUpdate::runInstaller(const QString& copy)
{
    // The run permission is given only now, after the hash matched; until then the copy is not
    // executable.
    QFile::setPermissions(copy, kOwnerAll);
    if (!starter_(copy, {kSilent})) {
        removeFolder(QFileInfo(copy).path());
        end(Outcome::Failed, QStringLiteral("the installer could not be started"));
        return;
    }
    // Once per version: a later run leaves this version alone even when it did not install.
    if (!ctx_.settings.setValue(kStartedVersionName, manifest_.version))
        qWarning("update: the started version could not be noted");
    qInfo().noquote() << "update: the installer of version" << manifest_.version << "is started";
    end(Outcome::InstallerStarted);
}

// Reports the outcome, with a warning only when there is a reason to give. It does not clean up
// files, so callers remove theirs first.
void SelfUpdate::end(Outcome outcome, const QString& why)
{
    // Cleared before the signal goes out, so a listener that starts a new run from it does not
    // find this one still marked as running.
    running_ = false;
    downloading_ = false;
    if (!why.isEmpty())
        qWarning().noquote() << "update:" << why;
    emit ended(outcome);
}
