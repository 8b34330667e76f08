// The time a login takes, run by hand (not a test):
//   build/tools/ravossa-loginbench [logins] [--warm]        (default 50 logins)
//   build/tools/ravossa-loginbench --processes N [--warm]   (the first login of N fresh processes)
// The program's own windows after their start, a local service that answers at once with the dev
// service's replies to the login's three requests (tools/devservice/replies: user.login.json, then the
// light programme list light.getLight.json and the points index integral.integralIndex.json) and every
// picture they name (tools/devservice/files), the settings in an INI file and the password protected as
// the program does it. Each figure is the time from the click on "登 录" until the handler returns: the
// login makes all three requests within it, so by then the profile, the account page, the menus, the
// light library, the points home with its gifts and ranking, and the avatars are filled. The first
// login is reported on its own: it is the one that fills the windows for the first time. With --warm
// the process first makes one other request and the user's key, so that the first login's figure holds
// only what the login itself costs the first time. A process has one first login, so --processes runs
// the bench N times, each a process of its own, and prints the minimum, median and maximum of their
// first logins. Every request the login makes (the three service requests and each picture) must be
// answered by the bench's service, or the bench says which was not and fails.

#include "account/TMessage_Userlogin.h"
#include "app/AppWindows.h"
#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "device/BoxSimulator.h"
#include "Fakes.h"
#include "light/LightLibraryPage.h"
#include "lists/ListView.h"
#include "LocalService.h"
#include "mainwindow/TLightSource.h"
#include "platform/linux/CurlHttpClient.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/SodiumDataProtector.h"
#include "platform/linux/SystemClock.h"
#include "points/PointsHomePage.h"
#include "points/RankingPanel.h"
#include "service/ServiceClient.h"
#include "service/WaitLoop.h"
#include "widgets/RectButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QByteArray sourceFile(const char* path)
{
    QFile f(QStringLiteral(RAVOSSA_SOURCE_DIR "/") + QLatin1String(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double at(std::vector<double> v, double fraction)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(fraction * double(v.size())))];
}

// The first login of `processes` fresh runs of this bench, each with one further login.
int firstLogins(int processes, bool warmUp)
{
    std::vector<double> firsts;
    const QRegularExpression firstLine(QStringLiteral("first login +([0-9.]+) ms"));
    for (int i = 0; i < processes; ++i) {
        QProcess run;
        QStringList args{QStringLiteral("1")};
        if (warmUp)
            args << QStringLiteral("--warm");
        run.start(QCoreApplication::applicationFilePath(), args);
        if (!run.waitForFinished(60000) || run.exitCode() != 0) {
            std::fprintf(stderr, "ravossa-loginbench: run %d failed: %s\n", i + 1, run.readAllStandardError().constData());
            return 1;
        }
        const QRegularExpressionMatch m = firstLine.match(QString::fromUtf8(run.readAllStandardOutput()));
        if (!m.hasMatch()) {
            std::fprintf(stderr, "ravossa-loginbench: run %d printed no first login\n", i + 1);
            return 1;
        }
        firsts.push_back(m.captured(1).toDouble());
    }
    std::printf("first login of %d processes%s: min %6.2f ms, median %6.2f ms, max %6.2f ms\n", processes,
                warmUp ? " (after the warm-up)" : "", at(firsts, 0), at(firsts, 0.5), at(firsts, 1.0));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false"));
    int logins = 50;
    int processes = 0;
    bool warmUp = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--warm")
            warmUp = true;
        else if (QByteArray(argv[i]) == "--processes" && i + 1 < argc)
            processes = std::max(1, std::atoi(argv[++i]));
        else
            logins = std::max(1, std::atoi(argv[i]));
    }
    if (processes > 0)
        return firstLogins(processes, warmUp);

    QTemporaryDir dir;
    LocalService web;
    const QByteArray host = QStringLiteral("127.0.0.1:%1").arg(web.port()).toUtf8();
    // What the bench's service answers: the three requests of the login, the warm-up's version request
    // and the pictures.
    QSet<QString> served;
    for (const char* request : {"user.login", "light.getLight", "integral.integralIndex", "message.getVersion"}) {
        const QByteArray reply = sourceFile((std::string("tools/devservice/replies/") + request + ".json").c_str()).replace("{{host}}", host);
        if (reply.isEmpty()) {
            std::fprintf(stderr, "ravossa-loginbench: the dev service's reply files are missing\n");
            return 1;
        }
        const QString path = QString::fromLatin1(request).replace(u'.', u'/');
        web.reply(path + QStringLiteral("/*"), {reply});
        web.reply(path, {reply});
        served << LocalService::kServicePath + path;
    }
    // The pictures, by their path under the service's host, as the dev service serves them.
    const QDir files(QStringLiteral(RAVOSSA_SOURCE_DIR "/tools/devservice/files"));
    QDirIterator it(files.path(), {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            web.reply(u'/' + files.relativeFilePath(path), {f.readAll(), 200, path.endsWith(u".png") ? "image/png" : "image/jpeg"});
            served << u'/' + files.relativeFilePath(path);
        }
    }

    AppState state;
    IniSettingsStore settings(dir.filePath(QStringLiteral("Ravossa.ini")));
    SystemClock clock;
    FakePointer pointer;
    FakeUserActivity activity;
    FakeScreen screen;
    FakeShell shell;
    shell.documents = dir.filePath(QStringLiteral("Documents"));
    shell.desktop = dir.filePath(QStringLiteral("Desktop"));
    SodiumDataProtector protector(dir.filePath(QStringLiteral("protector.key")));
    AppWindows windows;
    BoxSimulator hid(settings);
    WaitLoop waits(clock);
    CurlHttpClient http;
    ServiceClient service(http, web.serviceUrl(), waits, clock);
    AppContext ctx{state, settings, clock, pointer, activity, screen, shell, protector, windows, hid, waits,
                   ProgramSettings{web.serviceUrl(), QString(), QStringLiteral("simulator")},
                   dir.filePath(QStringLiteral("ravossa")), &service};
    windows.setContext(&ctx);
    auto ball = std::make_unique<TMain>(ctx);
    ball->Timer9Timer();

    auto* dialog = dynamic_cast<TMessage_Userlogin*>(windows.loginDialog(true));
    QElapsedTimer warm;
    if (warmUp) {
        // What a process pays once, whatever its first request is: loading libcurl and the first
        // connection; and what the first protected save of a user pays: making the user's key.
        warm.start();
        service.idhttp_get(QStringLiteral("message/getVersion"));
        const double request = warm.nsecsElapsed() / 1e6;
        warm.restart();
        protector.protect("warm");
        std::printf("warm-up: first request of the process %.2f ms, the user's key made %.2f ms\n", request,
                    warm.nsecsElapsed() / 1e6);
        web.clearRequests();
    }
    std::vector<double> ms;
    for (int i = 0; i <= logins; ++i) {
        dialog->setCredentials(QStringLiteral("13800138000"), QStringLiteral("secret"));
        QElapsedTimer t;
        t.start();
        dialog->Message_Userlogin_btn->click();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (state.UserId.isEmpty()) {
            std::fprintf(stderr, "ravossa-loginbench: the login did not go through\n");
            return 1;
        }
        if (i == 0) {
            // Every request the login made was answered by the bench's service, and the pages it fills
            // are filled.
            QStringList unanswered;
            for (const LocalService::Request& r : web.requests()) {
                const bool answered = std::any_of(served.begin(), served.end(), [&](const QString& p) {
                    return r.path == p || (p.startsWith(LocalService::kServicePath) && r.path.startsWith(p + u'/'));
                });
                if (!answered)
                    unanswered << r.path;
            }
            auto* main = dynamic_cast<TLightSource*>(windows.mainWindow(false));
            const QStringList sent = web.sent();
            const bool filled = main && main->libraryPage()->heldCount() > 0 && main->pointsHomePage()->rankingPanel->ListView5->count() > 0
                                && sent.filter(QStringLiteral("user/login/")).size() == 1
                                && sent.filter(QStringLiteral("light/getLight/")).size() == 1
                                && sent.filter(QStringLiteral("integral/integralIndex/")).size() == 1;
            if (!filled || !unanswered.isEmpty()) {
                std::fprintf(stderr, "ravossa-loginbench: the login did not fill the library and the points home, or went unanswered "
                                     "(sent: %s; unanswered: %s)\n",
                             qPrintable(sent.join(u' ')), qPrintable(unanswered.join(u' ')));
                return 1;
            }
            std::printf("the login's requests, all answered: %s\n", qPrintable(sent.join(u' ')));
        }
    }
    const double first = ms.front();
    ms.erase(ms.begin());
    std::printf("login with the full reply, click to the last window filled:\n");
    std::printf("  first login        %6.2f ms\n", first);
    std::printf("  next %3d logins    median %6.2f ms, 90th percentile %6.2f ms, max %6.2f ms\n", logins, at(ms, 0.5),
                at(ms, 0.9), at(ms, 1.0));
    windows.releaseMainWindow();
    return 0;
}
