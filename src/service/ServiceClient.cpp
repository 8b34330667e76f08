#include "service/ServiceClient.h"

#include "platform/ByteBudget.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/WorkingSet.h"
#include "service/WaitLoop.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringDecoder>
#include <QUrl>

namespace {

QByteArray declaredCharset(const QByteArray& contentType)
{
    const QList<QByteArray> params = contentType.split(';');
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QByteArray p = params[i].trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq < 0 || p.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray name = p.mid(eq + 1).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        return name;
    }
    return QByteArray();
}

// Only a reply that starts like JSON counts as the service's: a captive portal answers too, in HTML.
bool startsLikeJson(const QString& text) { return !text.isEmpty() && (text[0] == u'{' || text[0] == u'['); }

bool isBlank(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }

QString hostKey(const QString& url)
{
    const QUrl u(url);
    return u.scheme().toLower() + QStringLiteral("://") + u.host().toLower() + u':' + QString::number(u.port(-1));
}

// A large reply is read into many small blocks (the text, its JSON, the values taken from it), all freed
// by the end of the handler that asked for it. The C library keeps such freed memory for itself,
// scattered between the blocks that live on, so a few long list replies would leave the program tens of
// MB bigger for good. Once the handler is done, the free pages go back to the system.
void releaseFreedMemorySoon()
{
    static bool queued = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (queued || !app)
        return;
    queued = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            queued = false;
            workingset::releaseFreedHeap();
        },
        Qt::QueuedConnection);
}

}  // namespace

ServiceClient::ServiceClient(HttpClient& http, QString baseUrl, WaitLoop& waits, Clock& clock)
    : http_(http), baseUrl_(std::move(baseUrl)), waits_(waits), clock_(clock), pictures_(std::make_shared<ByteBudget>(kPictureBudget))
{
}

bool ServiceClient::isCompleteAddress(const QString& request)
{
    return request.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || request.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString ServiceClient::replyText(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = declaredCharset(contentType);
    QString text;
    // Nearly every reply is UTF-8, which needs no look-up of a decoder by name.
    if (charset.isEmpty() || charset.compare("utf-8", Qt::CaseInsensitive) == 0 || charset.compare("utf8", Qt::CaseInsensitive) == 0) {
        text = QString::fromUtf8(body);
    } else {
        QStringDecoder decoder(charset.constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        text = decoder.decode(body);
    }

    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString ServiceClient::idhttp_get(const QString& request) { return exchange(request, nullptr, http_.timeouts().totalMs); }

QString ServiceClient::idhttp_get(const QString& request, const HttpMultipartForm& form)
{
    return exchange(request, &form, http_.timeouts().totalMs);
}

QString ServiceClient::idhttp_get_within(const QString& request, int totalMs)
{
    return exchange(request, nullptr, qMin(totalMs, http_.timeouts().totalMs), true);
}

QString ServiceClient::exchange(const QString& request, const HttpMultipartForm* form, int totalMs, bool closing)
{
    HttpRequest r;
    if (isCompleteAddress(request)) {
        r = http_.request(HttpRequest::Method::Get, request, HttpClient::Redirects::Refuse);
    } else if (form) {
        r = http_.request(HttpRequest::Method::PostMultipart, baseUrl_ + request, HttpClient::Redirects::Refuse);
        r.form = *form;
    } else {
        r = http_.request(HttpRequest::Method::Get, baseUrl_ + request, HttpClient::Redirects::Refuse);
    }
    r.timeouts.totalMs = totalMs;
    const HttpResult result = send(r, closing);
    if (!result.ok)
        return QString();
    if (result.body.size() >= kLargeReplyBytes)
        releaseFreedMemorySoon();
    QString text = replyText(result.body, result.contentType);
    // A complete address may lie on another host, whose answer says nothing about the service.
    if (answered_ && !isCompleteAddress(request) && startsLikeJson(text)) {
        try {
            answered_();
        } catch (const std::exception& e) {
            qDebug() << "after a reply:" << e.what();
        }
    }
    return text;
}

QByteArray ServiceClient::getPicture(const QString& address)
{
    if (!isCompleteAddress(address))
        return QByteArray();
    HttpRequest r = http_.request(HttpRequest::Method::Get, address, HttpClient::Redirects::Follow);
    r.maxBodyBytes = kPictureCap;
    r.budget = pictures_;
    const HttpResult result = send(r);
    return result.ok ? result.body : QByteArray();
}

HttpResult ServiceClient::send(const HttpRequest& request, bool closing)
{
    const QString host = hostKey(request.url);
    const qint64 now = clock_.tickMs();
    if (const auto it = restingUntil_.constFind(host); it != restingUntil_.constEnd()) {
        if (now < *it && now >= *it - kRestMs) {
            HttpResult r;
            r.error = QStringLiteral("resting after a failure");
            r.failure = HttpResult::Failure::Other;
            return r;
        }
        restingUntil_.erase(it);
    }
    const HttpResult r = closing ? waits_.runWhileClosing(http_, request) : waits_.run(http_, request);
    if (!r.ok) {
        // The address stays out of the log: request texts carry passwords.
        qDebug().noquote() << "service request failed:" << r.error;
        if (r.failure == HttpResult::Failure::Unreachable || r.failure == HttpResult::Failure::TimedOut) {
            restingUntil_.insert(host, clock_.tickMs() + kRestMs);
            qDebug().noquote() << "requests to this host fail at once for the next" << kRestMs / 1000 << "s";
        }
    }
    return r;
}
