#include "app/SelfUpdate.h"

#include "app/AppContext.h"
#include "app/AppState.h"
#include "app/Guard.h"
#include "platform/CodeSignature.h"
#include "platform/HttpClient.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

SelfUpdate::SelfUpdate(AppContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx), st_(ctx.state) {}

SelfUpdate::~SelfUpdate() { release(); }

qint64 SelfUpdate::LocalFileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

void SelfUpdate::release()
{
    FAsyncResponse.reset();
    downloading_ = false;
}

void SelfUpdate::Timer3Timer()
{
    guarded("TMain.Timer3Timer", [&] {
        if (running_) {
            release();
            end(Outcome::Superseded);
        }
        st_.InstallerPath = QDir(st_.DataFolder).filePath(kInstallerName);
        st_.InstallerLocalSize = LocalFileSize(st_.InstallerPath);
        SampleDownload();
    });
}

void SelfUpdate::SampleDownload()
{
    guarded("TMain.SampleDownload", [&] {
        release();
        if (!ctx_.http) {
            end(Outcome::Failed, QStringLiteral("there is no HTTP client"));
            return;
        }
        running_ = true;
        const HttpRequest head =
            ctx_.http->request(HttpRequest::Method::Head, ctx_.program.installerUrl, HttpClient::Redirects::Follow);
        FAsyncResponse = ctx_.http->start(head, [this](const HttpResult& r) { headFinished(r); });
    });
}

void SelfUpdate::headFinished(const HttpResult& r)
{
    // The finished exchange goes when this step is over.
    const std::unique_ptr<HttpTransfer> done = std::move(FAsyncResponse);
    guarded("TMain.SampleDownload", [&] {
        if (!r.ok) {
            end(Outcome::Failed, QStringLiteral("asking for the installer's size failed: ") + r.error);
            return;
        }
        st_.InstallerRemoteSize = r.contentLength;
        if (st_.InstallerRemoteSize == st_.InstallerLocalSize && QFileInfo(st_.InstallerPath).isFile()) {
            // The file on disk is complete.
            fetchSignature();
            return;
        }
        downloading_ = true;
        FAsyncResponse = ctx_.http->download(
            ctx_.program.installerUrl, st_.InstallerPath,
            [this](qint64 received, qint64 total) { ReceiveDataEvent(received, total); },
            [this](const HttpResult& result) { DoEndDownload(result); });
    });
}

void SelfUpdate::ReceiveDataEvent(qint64 received, qint64 total)
{
    guarded("TMain.ReceiveDataEvent", [&] {
        if (received > kInstallerCap && FAsyncResponse) {
            FAsyncResponse->cancel();   // its end reports the failure
            return;
        }
        emit progress(received, st_.InstallerRemoteSize >= 0 ? st_.InstallerRemoteSize : total);
    });
}

// The file is closed by the time the download's end comes here.
void SelfUpdate::DoEndDownload(const HttpResult& r)
{
    const std::unique_ptr<HttpTransfer> done = std::move(FAsyncResponse);
    downloading_ = false;
    guarded("TMain.DoEndDownload", [&] {
        if (!r.ok) {
            end(Outcome::Failed, QStringLiteral("the download failed: ") + r.error);
            return;
        }
        const qint64 size = LocalFileSize(st_.InstallerPath);
        if (st_.InstallerRemoteSize < 0) {
            end(Outcome::Incomplete, QStringLiteral("the server announced no size, so the file cannot be known complete"));
            return;
        }
        if (size != st_.InstallerRemoteSize) {
            end(Outcome::Incomplete, QStringLiteral("%1 bytes arrived of the %2 announced").arg(size).arg(st_.InstallerRemoteSize));
            return;
        }
        fetchSignature();
    });
}

void SelfUpdate::fetchSignature()
{
    HttpRequest get = ctx_.http->request(HttpRequest::Method::Get, ctx_.program.installerUrl + QStringLiteral(".sig"),
                                         HttpClient::Redirects::Follow);
    get.maxBodyBytes = kSignatureCap;
    FAsyncResponse = ctx_.http->start(get, [this](const HttpResult& r) { signatureFinished(r); });
}

void SelfUpdate::signatureFinished(const HttpResult& r)
{
    const std::unique_ptr<HttpTransfer> done = std::move(FAsyncResponse);
    guarded("TMain.runInstaller", [&] { runInstaller(r.ok ? r.body : QByteArray()); });
}

// The one way a downloaded file is ever run: its signature verifies against the installer key.
void SelfUpdate::runInstaller(const QByteArray& signature)
{
    const CodeSignature::Verdict verdict = ctx_.codeSignature ? ctx_.codeSignature->verify(st_.InstallerPath, signature)
                                                              : CodeSignature::Verdict::NoKey;
    if (verdict != CodeSignature::Verdict::Accepted) {
        end(Outcome::Refused, QStringLiteral("the installer is not run: ") + CodeSignature::describe(verdict));
        return;
    }
    // Only a verified file becomes runnable.
    QFile::setPermissions(st_.InstallerPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                                 QFile::WriteUser | QFile::ExeUser);
    if (!QProcess::startDetached(st_.InstallerPath, {kSilent})) {
        end(Outcome::Failed, QStringLiteral("the installer could not be started"));
        return;
    }
    qInfo("update: the installer is started");
    end(Outcome::InstallerStarted);
}

void SelfUpdate::end(Outcome outcome, const QString& why)
{
    running_ = false;
    downloading_ = false;
    if (!why.isEmpty())
        qWarning().noquote() << "update:" << why;
    emit ended(outcome);
}
