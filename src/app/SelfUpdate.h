#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct AppContext;
struct AppState;
struct HttpResult;
class HttpTransfer;
class QThread;

// The self-update: the installer at the installer address is fetched into the data folder and run
// silently ("-s"), once 20 minutes after start and whenever the user asks for the new version.
//
//   HEAD (the size) -> manifest + its signature -> newer than what runs, and not started before?
//     -> file on disk of that size -> copy into a private folder, hashing -> the manifest's hash -> run
//     -> otherwise download into a temporary name -> all bytes, as announced -> copy, hashing
//        -> the manifest's hash -> the download takes the installer's name -> run
//
// The manifest (the installer address + ".manifest") is three lines: the installer's version, its file
// name and the SHA-256 of its bytes in hexadecimal; its Ed25519 signature is at the address +
// ".manifest.sig". Because the version is signed, an older installer served with its own genuine
// manifest is refused, and each version is started once only. What is started is the copy whose bytes
// were hashed, in a folder only this user can enter, so nothing can swap the file between the check and
// the start. Whatever else happens ends the run with the reason logged once; nothing is retried until
// the next run. Every exchange, and the copy, runs off the user-interface thread.
class SelfUpdate : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        InstallerStarted,
        Failed,        // an exchange failed, or the installer could not be copied or started
        Incomplete,    // the download is not what the server announced (no length announced, or another)
        Refused,       // no good signature, a manifest that is not one, or bytes that are not the signed ones
        NotNewer,      // the signed version is not newer than the running one, or was started before
        Superseded,    // a newer run took over
    };
    Q_ENUM(Outcome)

    static inline const QString kInstallerName = QStringLiteral("QorvexDL.exe");
    static inline const QString kSilent = QStringLiteral("-s");
    // The setting that holds the last version whose installer was started.
    static inline const QString kStartedVersionName = QStringLiteral("InstallerStartedVersion");
    static constexpr qint64 kManifestCap = 4096;
    // A server that keeps sending past this is not sending an installer.
    static constexpr qint64 kInstallerCap = 512LL * 1024 * 1024;

    struct Manifest {
        QString version;
        QString fileName;
        QByteArray sha256;   // the 32 bytes
    };
    // The manifest's text, exactly "version\nfile name\nsha256 hex\n"; nothing when it is not that.
    static std::optional<Manifest> parseManifest(const QByteArray& text);
    // Dotted numeric versions, part by part ("2020.12.10.1" < "2020.12.10.2" < "2021.1.1.0"; missing
    // parts count as 0): negative, 0 or positive; nothing when either is not such a version.
    static std::optional<int> compareVersions(const QString& a, const QString& b);

    // How the checked installer is started: its path and arguments; false when it could not be.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static bool startDetached(const QString& program, const QStringList& arguments);

    explicit SelfUpdate(AppContext& ctx, QObject* parent = nullptr);
    ~SelfUpdate() override;

    void setStarter(Starter starter) { starter_ = std::move(starter); }

    // The update run (the ball's Timer3, and "立即更新"): a run in progress is given up for the new one.
    void Timer3Timer();
    void SampleDownload();
    // Gives up the exchange or copy in progress (FAsyncResponse), as the program's end does.
    void release();
    bool running() const { return running_; }
    bool downloading() const { return downloading_; }

    // The size of the file, or 0 when there is none.
    static qint64 LocalFileSize(const QString& path);
    // Where a download is written until it has been checked.
    QString partialPath() const;

signals:
    // Bytes of the installer received so far, and its announced size (negative when unknown).
    void progress(qint64 received, qint64 total);
    void ended(SelfUpdate::Outcome outcome);

private:
    struct Staged;

    void headFinished(const HttpResult& r);
    void fetchSmall(const QString& url, void (SelfUpdate::*finished)(const HttpResult&));
    void manifestFinished(const HttpResult& r);
    void manifestSignatureFinished(const HttpResult& r);
    void startDownload();
    void ReceiveDataEvent(qint64 received, qint64 total);
    void DoEndDownload(const HttpResult& r);
    void stage(const QString& source, bool downloaded);
    void staged(const Staged& result);
    void runInstaller(const QString& copy);
    void removeLeftovers();
    void end(Outcome outcome, const QString& why = QString());

    AppContext& ctx_;
    AppState& st_;
    Starter starter_ = &SelfUpdate::startDetached;
    std::unique_ptr<HttpTransfer> FAsyncResponse;   // the exchange in progress: HEAD, manifest or download
    QByteArray manifestText_;
    Manifest manifest_;
    QThread* copier_ = nullptr;                     // the copy into the private folder, while it runs
    std::atomic<bool> stopCopy_{false};
    quint64 generation_ = 0;                        // tells a copy's late result from the current run's
    bool running_ = false;
    bool downloading_ = false;
};
