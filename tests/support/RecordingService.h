#pragma once

#include "service/Service.h"

#include <QMap>
#include <QStringList>

// A service that answers from a script and remembers every request text, for logic that only needs
// to be seen asking. Tests of the real HTTP exchange use LocalService.
class RecordingService : public Service {
public:
    QString idhttp_get(const QString& request) override
    {
        requests << request;
        if (log)
            log->append(QStringLiteral("service ") + request);
        for (auto it = replies.cbegin(); it != replies.cend(); ++it)
            if (request.startsWith(it.key()))
                return it.value();
        return defaultReply;
    }

    QStringList requests;
    QMap<QString, QString> replies;   // by request prefix
    QString defaultReply = QStringLiteral("{\"error_code\":0,\"msg\":\"ok\",\"data\":{}}");
    QStringList* log = nullptr;       // a shared timeline, when the order against other events matters
};
