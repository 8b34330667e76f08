#pragma once

#include "FakePorts.h"
#include "LocalService.h"
#include "SourceFiles.h"
#include "TestContext.h"
#include "app/AppWindows.h"
#include "ball/TMain.h"
#include "mainwindow/TLightSource.h"
#include "messages/HelpPage.h"
#include "messages/MessagesPage.h"
#include "widgets/PictureSlot.h"
#include "messages/TPWrite.h"
#include "platform/linux/CurlHttpClient.h"
#include "service/ServiceClient.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

// The program's windows; the message box records what it is asked to show unless `realBox` is set.
class MessagesWindows : public AppWindows {
public:
    MessageBoxPort* messageBox(bool create) override { return realBox ? AppWindows::messageBox(create) : &box; }
    bool realBox = false;
    FakeMessageBox box;
};

// A ball after its start with the program's own windows, talking to a real local web service.
struct MessagesProgram {
    TestContext t;
    LocalService web;
    CurlHttpClient http;
    ServiceClient service{http, web.serviceUrl(), t.waits, t.clock};
    MessagesWindows windows;
    AppContext ctx{t.state, t.settings, t.clock, t.pointer, t.activity, t.screen, t.shell, t.protector, windows, t.hid, t.waits,
                   t.ctx.program, t.ctx.programPath, &service};
    std::unique_ptr<TMain> ball;
    QTemporaryDir files;

    MessagesProgram()
    {
        windows.setContext(&ctx);
        ball = std::make_unique<TMain>(ctx);
        ball->Timer9Timer();
        web.clearRequests();
    }
    ~MessagesProgram() { windows.releaseMainWindow(); }

    TLightSource* main() { return dynamic_cast<TLightSource*>(windows.mainWindow(true)); }
    MessagesPage* messages() { return main()->messagesPage; }
    HelpPage* help() { return main()->helpPage; }
    TPWrite* writing() { return dynamic_cast<TPWrite*>(windows.writingDialog(true)); }

    void reply(const QString& path, const QString& json) { web.reply(path, {json.toUtf8()}); }
    // The request texts the service received, after its path, in order.
    QStringList sent() const { return web.sent(); }
    QStringList sentStartingWith(const QString& prefix) const { return web.sent(prefix); }
    QStringList& messagesShown() { return windows.box.shown; }

    // A picture file of this size to choose in a file dialog.
    QString pictureFile(const QString& name, QSize size = QSize(60, 40))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = files.filePath(name);
        image.save(path);
        return path;
    }

    static QByteArray sourceFile(const char* path) { return ::sourceFile(path); }
};
