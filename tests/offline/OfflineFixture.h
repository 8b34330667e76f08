#pragma once

#include "ball/TMain_menu.h"
#include "ball/ModeEntry.h"
#include "ProgramRig.h"
#include "SourceFiles.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

inline const QByteArray kEnvelope = R"({"error_code":0,"msg":"ok","data":{}})";

// The program with its documents folder in `documents`, so that a second one started on the same folder
// (with the first one's settings and key) is the same program started again.
struct OfflineProgram : ProgramRig {
    explicit OfflineProgram(const QString& documents)
    {
        t.shell.documents = documents;
        web.setFallback({kEnvelope});
        web.reply(QStringLiteral("light/getLight/*"), {devServiceReply(web, "light.getLight.json")});
        // No commands for the box at login: they would wait on the box's pauses.
        QByteArray login = fullLoginReply();
        login.replace(QByteArray(R"("drive":"SLD=1,3,1315003C131500082B2F0008,00F6,01,02,02")"), QByteArray(R"("drive":"")"));
        replyToLogin(login);
    }

    // Takes over what the earlier run left: the settings store and the key that protects the password.
    void continueFrom(OfflineProgram& earlier)
    {
        t.settings.values = earlier.t.settings.values;
        QFile::copy(earlier.t.dir.filePath(QStringLiteral("protector.key")), t.dir.filePath(QStringLiteral("protector.key")));
    }

    TMain_menu& menu() { return *dynamic_cast<TMain_menu*>(windows.ballMenu(true)); }
    // The ball menu's shown entries as "id name command".
    QStringList modes()
    {
        QStringList out;
        for (ModeEntry* e : menu().entries())
            if (!e->isHidden())
                out << QStringLiteral("%1 %2 %3").arg(e->tag).arg(e->text(), e->tagString);
        return out;
    }
    QLabel* titleCaption() { return main(true)->findChild<QLabel*>(QStringLiteral("offline_label")); }
    QLabel* menuCaption() { return menu().findChild<QLabel*>(QStringLiteral("login_offline_")); }
};
