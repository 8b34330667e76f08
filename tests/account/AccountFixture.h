#pragma once

#include "FakePorts.h"
#include "LocalService.h"
#include "SourceFiles.h"
#include "TestContext.h"
#include "app/AppWindows.h"
#include "ball/TMain.h"
#include "mainwindow/TLightSource.h"
#include "widgets/RectButton.h"
#include "account/TMessage_Userlogin.h"
#include "account/TUserEdit.h"
#include "platform/linux/CurlHttpClient.h"
#include "service/ServiceClient.h"

#include <QFile>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>

// The program's own windows with a ball after its start, talking to a real local web service; only the
// message box records instead of showing.
class RecordingWindows : public AppWindows {
public:
    MessageBoxPort* messageBox(bool) override { return &box; }
    FakeMessageBox box;
};

struct AccountProgram {
    TestContext t;
    LocalService web;
    CurlHttpClient http;
    ServiceClient service{http, web.serviceUrl(), t.waits, t.clock};
    RecordingWindows windows;
    AppContext ctx{t.state, t.settings, t.clock, t.pointer, t.activity, t.screen, t.shell, t.protector, windows, t.hid, t.waits,
                   t.ctx.program, t.ctx.programPath, &service};
    std::unique_ptr<TMain> ball;

    // `beforeStart` scripts the service and the store before the ball's deferred start runs.
    explicit AccountProgram(const std::function<void(AccountProgram&)>& beforeStart = {})
    {
        windows.setContext(&ctx);
        web.reply(QStringLiteral("/avatar.png"), {sourceFile("tools/devservice/files/avatar.png"), 200, "image/png"});
        if (beforeStart)
            beforeStart(*this);
        ball = std::make_unique<TMain>(ctx);
        ball->Timer9Timer();
    }
    ~AccountProgram() { windows.releaseMainWindow(); }

    static QByteArray sourceFile(const char* path) { return ::sourceFile(path); }
    // The full login reply the dev service gives, with its pictures on this service.
    QByteArray fullLoginReply() const
    {
        return devServiceReply(web, "user.login.json");
    }
    void replyToLogin(const QByteArray& body) { web.reply(QStringLiteral("user/login/*"), {body}); }
    void replyText(const QString& path, const QByteArray& text) { web.reply(path, {text, 200, "text/plain; charset=utf-8"}); }

    // The request texts the service received, after its path, in order.
    QStringList sent() const { return web.sent(); }
    QStringList sentStartingWith(const QString& prefix) const { return web.sent(prefix); }
    QStringList& messages() { return windows.box.shown; }
    // A pause of the ball (`delay`) ends once the fake clock has moved on.
    void letPausesEnd() { QTimer::singleShot(0, [this] { t.clock.advanceMs(1000); }); }

    TLightSource* main() { return dynamic_cast<TLightSource*>(windows.mainWindow(false)); }
    TMessage_Userlogin* login() { return dynamic_cast<TMessage_Userlogin*>(windows.loginDialog(true)); }
    TUserEdit* profile() { return qobject_cast<TUserEdit*>(windows.profileWindow(true)); }

    void logIn(const QString& mobile = QStringLiteral("13800138000"), const QString& password = QStringLiteral("secret/pw"))
    {
        login()->setCredentials(mobile, password);
        login()->Message_Userlogin_btn->click();
    }
    void logInWithFullReply()
    {
        replyToLogin(fullLoginReply());
        logIn();
    }
};
