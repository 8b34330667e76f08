#include "service/RequestText.h"

#include <QByteArray>

QString encodePathValue(const QString& value)
{
    // QByteArray::toPercentEncoding keeps exactly the unreserved characters by default.
    return QString::fromLatin1(value.toUtf8().toPercentEncoding());
}
