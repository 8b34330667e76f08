#pragma once

#include "account/TMessage_Userlogin.h"
#include "app/AppWindows.h"
#include "ball/TMain.h"
#include "FakePorts.h"
#include "LocalService.h"
#include "mainwindow/TLightSource.h"
#include "platform/linux/CurlHttpClient.h"
#include "service/ServiceClient.h"
#include "SourceFiles.h"
#include "TestContext.h"
#include "widgets/RectButton.h"

#include <QStringList>
#include <memory>

// The program's own windows, made on demand; the message box records what it is asked to show unless
// `realBox` is set.
class ProgramWindows : public AppWindows {
public:
    MessageBoxPort* messageBox(bool create) override { return realBox ? AppWindows::messageBox(create) : &box; }
    bool realBox = false;
    FakeMessageBox box;
};

// The program against a real web service on 127.0.0.1: the service client over libcurl, the
// program's own windows and the simulated box (not plugged in). start() makes the ball and runs its
// deferred start, once a test has scripted what the start meets.
struct ProgramRig {
    TestContext t;
    LocalService web;
    CurlHttpClient http;
    ServiceClient service{http, web.serviceUrl(), t.waits, t.clock};
    ProgramWindows windows;
    AppContext ctx{t.state, t.settings, t.clock, t.pointer, t.activity, t.screen, t.shell, t.protector, windows, t.hid, t.waits,
                   t.ctx.program, t.ctx.programPath, &service};
    std::unique_ptr<TMain> ball;

    ProgramRig() { windows.setContext(&ctx); }
    ~ProgramRig() { windows.releaseMainWindow(); }

    void start()
    {
        ball = std::make_unique<TMain>(ctx);
        ball->Timer9Timer();
    }

    TLightSource* main(bool create = false) { return dynamic_cast<TLightSource*>(windows.mainWindow(create)); }
    TMessage_Userlogin* login() { return dynamic_cast<TMessage_Userlogin*>(windows.loginDialog(true)); }
    void logIn(const QString& mobile = QStringLiteral("13800138000"), const QString& password = QStringLiteral("secret/pw"))
    {
        login()->setCredentials(mobile, password);
        login()->Message_Userlogin_btn->click();
    }
    static QByteArray sourceFile(const char* path) { return ::sourceFile(path); }
    // The full login reply the dev service gives, with its pictures on this service.
    QByteArray fullLoginReply() const { return devServiceReply(web, "user.login.json"); }
    void replyToLogin(const QByteArray& body) { web.reply(QStringLiteral("user/login/*"), {body}); }

    // The request texts the service received, after its path, in order.
    QStringList sent() const { return web.sent(); }
    QStringList sentStartingWith(const QString& prefix) const { return web.sent(prefix); }
};
