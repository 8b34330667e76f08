#include "service/ServiceClient.h"

#include "platform/HttpClient.h"

#include <QDebug>
#include <QStringDecoder>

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

bool isBlank(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }

}  // namespace

ServiceClient::ServiceClient(HttpClient& http, QString baseUrl) : http_(http), baseUrl_(std::move(baseUrl)) {}

bool ServiceClient::isCompleteAddress(const QString& request)
{
    return request.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || request.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString ServiceClient::replyText(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = declaredCharset(contentType);
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);

    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString ServiceClient::idhttp_get(const QString& request) { return exchange(request, nullptr); }

QString ServiceClient::idhttp_get(const QString& request, const HttpMultipartForm& form)
{
    return exchange(request, &form);
}

QString ServiceClient::exchange(const QString& request, const HttpMultipartForm* form)
{
    HttpResult r;
    if (isCompleteAddress(request))
        r = http_.get(request);
    else if (form)
        r = http_.postMultipart(baseUrl_ + request, *form);
    else
        r = http_.get(baseUrl_ + request);
    if (!r.ok) {
        // The address stays out of the log: request texts carry passwords.
        qDebug().noquote() << "service request failed:" << r.error;
        return QString();
    }
    return replyText(r.body, r.contentType);
}
