#pragma once

#include "account/TUserEdit.h"
#include "ProgramRig.h"

#include <QTimer>
#include <QTest>
#include <functional>

// The program's own windows with a ball after its start, talking to a real local web service; only the
// message box records instead of showing.
struct AccountProgram : ProgramRig {
    // `beforeStart` scripts the service and the store before the ball's deferred start runs.
    explicit AccountProgram(const std::function<void(AccountProgram&)>& beforeStart = {})
    {
        web.reply(QStringLiteral("/avatar.png"), {sourceFile("tools/devservice/files/avatar.png"), 200, "image/png"});
        if (beforeStart)
            beforeStart(*this);
        start();
    }

    void replyText(const QString& path, const QByteArray& text) { web.reply(path, {text, 200, "text/plain; charset=utf-8"}); }
    QStringList& messages() { return windows.box.shown; }
    // A pause of the ball (`delay`) ends once the fake clock has moved on.
    void letPausesEnd() { QTimer::singleShot(0, [this] { t.clock.advanceMs(1000); }); }

    TUserEdit* profile() { return qobject_cast<TUserEdit*>(windows.profileWindow(true)); }
    void logInWithFullReply()
    {
        replyToLogin(fullLoginReply());
        logIn();
    }
};
