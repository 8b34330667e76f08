/*
 * Moves pictures to and from the service. An upload is checked against the size cap, read into a
 * multipart form and sent, with local failures passed to the caller's callback. A download is
 * fetched whole, decoded, and handed over only when decoding succeeds.
 */
#include "service/Pictures.h"

#include "core/AppState.h"
#include "platform/HttpClient.h"
#include "service/Service.h"
#include "service/UploadLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <exception>

QString postpicture(AppState& state, Service& service, const QString& file, const QString& request,
                    const std::function<void(const QString&)>& messerror)
{
    // The callback may be empty; failures then show only as the empty return value.
    auto report = [&](const QString& message) {
        if (messerror)
            messerror(message);
    };
    try {
        // Never read more than an upload may carry: the size first, then a read that stops at the cap.
        if (uploads::tooLarge(file)) {
            report(uploads::tooLargeText());
            return QString();
        }
        QFile picture(file);
        if (!picture.open(QIODevice::ReadOnly)) {
            report(QStringLiteral("Cannot open file \"%1\". %2")
                       .arg(QDir::toNativeSeparators(file), picture.errorString()));
            return QString();
        }
        HttpMultipartForm form;
        form.fieldName = QStringLiteral("user_id");
        form.fieldValue = state.UserId;
        form.fileFieldName = QStringLiteral("image");
        form.fileName = QFileInfo(file).fileName();
        form.fileContentType = "image/jpg";
        if (uploads::readAtMost(picture, uploads::kCapBytes, form.fileData) == uploads::Read::TooLarge) {
            report(uploads::tooLargeText());
            return QString();
        }
        // Checked before sending, so a read that broke off does not upload a partial picture.
        if (picture.error() != QFileDevice::NoError) {
            report(QStringLiteral("Cannot read file \"%1\". %2")
                       .arg(QDir::toNativeSeparators(file), picture.errorString()));
            return QString();
        }
        return service.idhttp_get(request, form);
    } catch (const std::exception& e) {
        // Exceptions end here as a message and an empty reply, so std::exception types do not
        // reach the caller.
        report(QString::fromLocal8Bit(e.what()));
    }
    return QString();
}

bool savepics(Service& service, const QString& address, QImage& image)
{
    const QByteArray bytes = service.getPicture(address);
    if (bytes.isEmpty())
        return false;
    // Decoded into a local first, because the caller's image must stay as it was when the data is
    // no picture.
    QImage picture;
    if (!picture.loadFromData(bytes))
        return false;
    image = std::move(picture);
    return true;
}
