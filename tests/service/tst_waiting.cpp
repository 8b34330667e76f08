#include "tst_service.h"

#include "Fakes.h"
#include "LocalService.h"
#include "MainLoop.h"
#include "platform/ByteBudget.h"
#include "platform/linux/CurlHttpClient.h"
#include "service/Pictures.h"
#include "service/ServiceClient.h"
#include "service/WaitLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

const QByteArray kEnvelope = R"({"error_code":0,"msg":"ok","data":{}})";

struct Fixture {
    explicit Fixture(HttpTimeouts t = {}) : http(t) {}
    LocalService web;
    CurlHttpClient http;
    FakeClock clock;
    WaitLoop waits{clock};
    ServiceClient client{http, web.serviceUrl(), waits, clock};
};

// Peak resident memory of this process, in KiB.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace

void WaitingTest::timersGoOnAndInputWaitsForTheReply()
{
    Fixture f;
    LocalService::Reply held{kEnvelope};
    held.held = true;
    f.web.reply("message/getVersion", held);

    QPushButton button(QStringLiteral("OK"));
    button.resize(120, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QStringList timeline;
    connect(&button, &QPushButton::clicked, &button, [&] { timeline << QStringLiteral("click"); });

    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(50);
    connect(&ticker, &QTimer::timeout, &ticker, [&] {
        ++ticks;
        if (ticks == 1)
            QTest::mouseClick(&button, Qt::LeftButton);   // comes from the window system, mid-wait
        if (ticks == 4)
            f.web.releaseHeld();
    });
    ticker.start();

    const QString reply = f.client.idhttp_get(QStringLiteral("message/getVersion"));
    timeline << QStringLiteral("reply");
    ticker.stop();

    QCOMPARE(reply, QString::fromUtf8(kEnvelope));
    QVERIFY2(ticks >= 4, "the timer stood still while the request waited");
    QCOMPARE(timeline, QStringList{QStringLiteral("reply")});
    QTRY_COMPARE(timeline, (QStringList{QStringLiteral("reply"), QStringLiteral("click")}));
}

// A message shown by a timer during the wait must take its click, or the wait could never end; the
// window that waits still gets nothing. Clicks come through the window; keys go to the widget itself,
// whose window the wait finds through the widget's parents.
void WaitingTest::aDialogOpenedDuringTheWaitTakesClicks_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click") << false;
    QTest::newRow("space key") << true;
}

void WaitingTest::aDialogOpenedDuringTheWaitTakesClicks()
{
    QFETCH(bool, byKey);
    Fixture f;
    LocalService::Reply held{kEnvelope};
    held.held = true;
    f.web.reply("message/getVersion", held);
    QPushButton waiting(QStringLiteral("waiting"));
    waiting.show();
    QVERIFY(QTest::qWaitForWindowExposed(&waiting));
    int waitingClicks = 0;
    connect(&waiting, &QPushButton::clicked, &waiting, [&] { ++waitingClicks; });

    bool answered = false;
    QTimer::singleShot(20, &waiting, [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Ravossa"), QStringLiteral("note"), QMessageBox::Ok);
        QTimer::singleShot(50, &box, [&] {
            if (byKey) {
                QTest::keyClick(&waiting, Qt::Key_Space);
                QTest::keyClick(box.button(QMessageBox::Ok), Qt::Key_Space);
            } else {
                QTest::mouseClick(&waiting, Qt::LeftButton);
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        // An answer held back by the wait would keep the box open for good: give up on it instead.
        QTimer::singleShot(10000, &box, [&] { box.done(QMessageBox::Cancel); });
        answered = box.exec() == QMessageBox::Ok;
        f.web.releaseHeld();
    });

    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/getVersion")), QString::fromUtf8(kEnvelope));
    QVERIFY(answered);
    QCOMPARE(waitingClicks, 0);
    QTRY_COMPARE(waitingClicks, 1);
}

// A dead service costs one wait: after a time-out or a refused connection, the next requests to that
// host fail at once for 30 s, then go out again.
void WaitingTest::aFailedHostRestsThirtySeconds()
{
    Fixture f(HttpTimeouts{4000, 300});
    LocalService::Reply hang;
    hang.neverAnswer = true;
    f.web.reply("message/getVersion", hang);
    f.web.reply("message/other", {kEnvelope});

    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/getVersion")), QString());
    QCOMPARE(f.web.requests().size(), 1);

    f.clock.advanceMs(ServiceClient::kRestMs - 1);
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/other")), QString());
    QVERIFY(elapsed.elapsed() < 250);
    QCOMPARE(f.web.requests().size(), 1);

    f.clock.advanceMs(1);
    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/other")), QString::fromUtf8(kEnvelope));
    QCOMPARE(f.web.requests().size(), 2);

    // An error status is an answer: it does not make the host rest.
    f.web.reply("message/missing", {kEnvelope, 404});
    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/missing")), QString());
    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/other")), QString::fromUtf8(kEnvelope));
}

void WaitingTest::repliesAreCapped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("endless service reply") << "reply";
    QTest::newRow("endless picture") << "picture";
    QTest::newRow("announced length past the cap") << "announced";
    QTest::newRow("one byte a second") << "trickle";
}

void WaitingTest::repliesAreCapped()
{
    QFETCH(QString, kind);
    Fixture f(HttpTimeouts{4000, kind == "trickle" ? 1500 : 60000});
    LocalService::Reply endless;
    endless.endless = true;
    endless.trickleMs = kind == "trickle" ? 1000 : 0;
    if (kind == "announced")
        endless = LocalService::Reply{QByteArray(kServiceReplyCap + 1, 'x')};
    f.web.reply("message/getNews/*", endless);
    f.web.reply("/pics/a.jpg", endless);
    const qint64 before = peakKiB();

    QElapsedTimer elapsed;
    elapsed.start();
    if (kind == "picture") {
        QImage image;
        QVERIFY(!savepics(f.client, f.web.baseUrl() + "pics/a.jpg", image));
        QVERIFY(image.isNull());
        QCOMPARE(f.client.pictureBudget().inUse(), 0);
    } else {
        QCOMPARE(f.client.idhttp_get(QStringLiteral("message/getNews/search/x")), QString());
    }

    const qint64 cap = kind == "picture" ? kPictureCap : kServiceReplyCap;
    // Without the cap the reply would grow without end; a sanitizer build keeps freed memory a while,
    // hence the wide margin.
    const qint64 grownKiB = peakKiB() - before;
    QVERIFY2(grownKiB < 16 * cap / 1024, qPrintable(QString::number(grownKiB)));
    if (kind == "trickle")
        QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
}

void WaitingTest::aQuitEndsWaitsAndPausesAtOnce()
{
    Fixture f;
    LocalService::Reply hang;
    hang.neverAnswer = true;
    f.web.reply("message/getVersion", hang);

    QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/getVersion")), QString());
    QVERIFY(f.waits.quitting());
    // The fake clock never moves: only the quit can end these.
    f.waits.delay(60000);
    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/getVersion")), QString());
    QCOMPARE(f.web.requests().size(), 1);
    QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));

    // A pause that is running when the quit comes ends too.
    letQuitGo();
    WaitLoop fresh(f.clock);
    QTimer::singleShot(50, qApp, [] { QCoreApplication::exit(0); });
    fresh.delay(60000);
    QVERIFY(fresh.quitting());
    QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
    letQuitGo();
}

// The quit of the program ends the request's wait and the box a timer opened inside it, telling first;
// after the main loop has ended only the closing report waits, and no timer runs meanwhile.
void WaitingTest::aQuitUnwindsEveryLoopAndOnlyTheClosingReportWaitsAfter()
{
    Fixture f;
    LocalService::Reply hang;
    hang.neverAnswer = true;
    f.web.reply("message/getVersion", hang);
    f.web.reply("user/moist_close/*", {kEnvelope});
    bool toldWhileWaiting = false;
    connect(&f.waits, &WaitLoop::quitRequested, &f.waits, [&] { toldWhileWaiting = f.waits.waiting(); });
    bool boxEnded = false;
    QTimer::singleShot(20, qApp, [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Ravossa"), QStringLiteral("note"), QMessageBox::Ok);
        QTimer::singleShot(20, qApp, [&] { f.waits.quit(); });
        box.exec();
        boxEnded = true;
    });
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(f.client.idhttp_get(QStringLiteral("message/getVersion")), QString());
    QVERIFY(boxEnded);
    QVERIFY(toldWhileWaiting);
    QVERIFY(!f.waits.waiting());
    f.waits.delay(60000);   // the fake clock never moves
    QCOMPARE(f.client.idhttp_get(QStringLiteral("user/moist_close/x")), QString());
    QCOMPARE(f.web.requests().size(), 1);
    QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));

    letQuitGo();   // the main loop has ended
    f.waits.quit();   // again, as the program's end does: no effect
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, &ticker, [&] { ++ticks; });
    ticker.start(0);
    QCOMPARE(f.client.idhttp_get_within(QStringLiteral("user/moist_close/x"), 3000), QString::fromUtf8(kEnvelope));
    QCOMPARE(ticks, 0);
    QCOMPARE(f.web.requests().size(), 2);
    QCOMPARE(f.client.idhttp_get(QStringLiteral("user/moist_close/x")), QString());
}

// Tools make a plain QCoreApplication: the loop waits, pauses and quits there as well. The test
// program runs itself that way (see main.cpp).
void WaitingTest::theLoopWorksWithoutAGuiApplication()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RAVOSSA_WAIT_WITHOUT_GUI"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("reply, pause, quit"));
    QCOMPARE(child.exitCode(), 0);
}

int waitWithoutGui(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Fixture f;
    f.web.reply("message/getVersion", {kEnvelope});
    LocalService::Reply hang;
    hang.neverAnswer = true;
    f.web.reply("message/hang", hang);
    QStringList done;
    if (f.client.idhttp_get(QStringLiteral("message/getVersion")) == QString::fromUtf8(kEnvelope))
        done << QStringLiteral("reply");
    QTimer::singleShot(10, &app, [&] { f.clock.advanceMs(100); });
    f.waits.delay(100);
    done << QStringLiteral("pause");
    QTimer::singleShot(50, &app, [&] { f.waits.quit(); });
    if (f.client.idhttp_get(QStringLiteral("message/hang")).isEmpty() && f.waits.quitting())
        done << QStringLiteral("quit");
    std::printf("%s\n", qPrintable(done.join(QStringLiteral(", "))));
    return 0;
}
