/*
 * Limits uploads by the size on disk and again by the bytes read.
 */
#include "service/UploadLimits.h"

#include <QFileInfo>
#include <QIODevice>

namespace uploads {

QString tooLargeText() { return QStringLiteral("图片不能超过%1MB！").arg(kCapBytes / (1024 * 1024)); }

bool tooLarge(const QString& file) { return QFileInfo(file).size() > kCapBytes; }

Read readAtMost(QIODevice& device, qint64 cap, QByteArray& out)
{
    out.clear();
    // The extra byte tells a device holding exactly cap bytes from a longer one.
    QByteArray data = device.read(cap + 1);
    if (data.size() > cap)
        return Read::TooLarge;
    out = std::move(data);
    return Read::Ok;
}

}  // namespace uploads
