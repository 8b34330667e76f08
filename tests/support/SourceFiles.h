#pragma once

#include "LocalService.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Files of the source tree (the dev service's replies and pictures), read by the tests that serve them.
// RAVOSSA_SOURCE_DIR is defined for every test program.
inline QByteArray sourceFile(const char* path)
{
    QFile f(QStringLiteral(RAVOSSA_SOURCE_DIR "/") + QLatin1String(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A reply file of the dev service, with the pictures it names served by `web`.
inline QByteArray devServiceReply(const LocalService& web, const char* file)
{
    return sourceFile((QByteArray("tools/devservice/replies/") + file).constData())
        .replace("{{host}}", QStringLiteral("127.0.0.1:%1").arg(web.port()).toUtf8());
}
