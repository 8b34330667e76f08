#pragma once

#include <QObject>
#include <QString>

#include <memory>

struct AppContext;
struct AppState;
struct HttpResult;
class HttpTransfer;

// The self-update: the installer at the installer address is fetched into the data folder and run
// silently ("-s"), once 20 minutes after start and whenever the user asks for the new version.
//
//   HEAD -> sizes equal: the file on disk is complete -> signature -> run
//        -> sizes differ: download into the file -> all bytes, as announced -> signature -> run
//
// A file is run only when its detached signature (the installer address + ".sig", fetched after the
// file) verifies against the installer key; whatever else happens ends the run with the reason logged
// once, and nothing is retried until the next run. Every exchange runs off the user-interface thread;
// only their results come back to it.
class SelfUpdate : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        InstallerStarted,
        Failed,        // an exchange failed, or the installer could not be started
        Incomplete,    // the file on disk is not what the server announced (no length announced, or another)
        Refused,       // its signature did not pass
        Superseded,    // a newer run took over
    };
    Q_ENUM(Outcome)

    static inline const QString kInstallerName = QStringLiteral("QorvexDL.exe");
    static inline const QString kSilent = QStringLiteral("-s");
    static constexpr qint64 kSignatureCap = 4096;
    // A server that keeps sending past this is not sending an installer.
    static constexpr qint64 kInstallerCap = 512LL * 1024 * 1024;

    explicit SelfUpdate(AppContext& ctx, QObject* parent = nullptr);
    ~SelfUpdate() override;

    // The update run (the ball's Timer3, and "立即更新"): a run in progress is given up for the new one.
    void Timer3Timer();
    void SampleDownload();
    // Gives up the exchange in progress (FAsyncResponse), as the program's end does.
    void release();
    bool running() const { return running_; }
    bool downloading() const { return downloading_; }

    // The size of the file, or 0 when there is none.
    static qint64 LocalFileSize(const QString& path);

signals:
    // Bytes of the installer received so far, and its announced size (negative when unknown).
    void progress(qint64 received, qint64 total);
    void ended(SelfUpdate::Outcome outcome);

private:
    void headFinished(const HttpResult& r);
    void ReceiveDataEvent(qint64 received, qint64 total);
    void DoEndDownload(const HttpResult& r);
    void fetchSignature();
    void signatureFinished(const HttpResult& r);
    void runInstaller(const QByteArray& signature);
    void end(Outcome outcome, const QString& why = QString());

    AppContext& ctx_;
    AppState& st_;
    std::unique_ptr<HttpTransfer> FAsyncResponse;   // the exchange in progress: HEAD, download or signature
    bool running_ = false;
    bool downloading_ = false;
};
