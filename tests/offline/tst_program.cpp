/*
 * Runs the whole program against a local service that is stopped and started again, and checks
 * what the user sees and what is sent. A test usually logs in online, which fills the kept copy,
 * then loses the service and looks at the ball menu, the captions and the record queue. Programs
 * sharing a documents folder share the kept files, which is how a restart or a second user on the
 * same machine is played. Time is the fake clock's, so waiting periods are passed by advancing it.
 */
#include "tst_offline.h"

#include "account/AccountPage.h"
#include "HeldBox.h"
#include "messages/MessagesPage.h"
#include "OfflineFixture.h"
#include "service/ServiceClient.h"
#include "storage/ProgrammeCopy.h"
#include "storage/RecordQueue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The modes of the dev service's programme in use ("阅读护眼"), the first seven as the ball menu holds them.
QStringList modesInUse()
{
    // Reads the same file that the fixture serves as its list reply, so the expected modes follow
    // the data when it changes.
    const QJsonObject list = QJsonDocument::fromJson(sourceFile("tools/devservice/replies/light.getLight.json")).object();
    QStringList out;
    for (const QJsonValue p : list[QStringLiteral("data")][QStringLiteral("info")].toArray()) {
        if (p[QStringLiteral("is_used")].toString() != u"1")
            continue;
        // The bound counts over the whole list, so modes after the seventh are passed over.
        for (const QJsonValue m : p[QStringLiteral("mode")].toArray())
            if (out.size() < 7)
                out << QStringLiteral("%1 %2 %3").arg(m[QStringLiteral("id")].toInt()).arg(m[QStringLiteral("mode_name")].toString(),
                                                                                     m[QStringLiteral("curve")].toString());
    }
    return out;
}

// Takes everything from the third space-separated part on, so spaces inside a command survive. An
// entry "3 name A B" gives "A B" here and 3 from idOf. Both rely on mode names that contain no
// space.
QString commandOf(const QString& entry) { return entry.section(u' ', 2); }
int idOf(const QString& entry) { return entry.section(u' ', 0, 0).toInt(); }

QStringList requests(const RecordQueue& q)
{
    QStringList out;
    for (const RecordQueue::Record& r : q.records())
        out << r.request;
    return out;
}

// Logged in against the service, the list of the user shown.
void logInOnline(OfflineProgram& p, bool started = false)
{
    // A test that has already started the program passes true, so that it isn't started twice.
    if (!started)
        p.start();
    p.logIn();
    // The login finishes in the event loop, so its result is waited for. The modes are compared
    // only after it.
    QTRY_COMPARE_WITH_TIMEOUT(p.t.state.UserId, QStringLiteral("7"), 5000);
    QCOMPARE(p.modes(), modesInUse());
}

// The list asked for again while the service is gone.
void loseService(OfflineProgram& p)
{
    p.web.stop();
    p.main()->MESSAGEThread();
}

}  // namespace

void OfflineProgramTest::restartWithoutServicePlaysKeptModes()
{
    QTemporaryDir documents;
    QDateTime keptAt;
    // Held by pointer so that the first program can be ended in the middle of the test, before the
    // second one starts.
    auto first = std::make_unique<OfflineProgram>(documents.path());
    logInOnline(*first);
    // Read straight after the login, when the list was kept. The caption must later show this
    // moment, not that of the restart.
    keptAt = first->t.clock.now();
    QVERIFY(!first->titleCaption()->isVisible() && first->titleCaption()->text().isEmpty());

    OfflineProgram again(documents.path());
    // Copies the key file out of the first program's own temporary folder, so it has to happen
    // before the first one is destroyed.
    again.continueFrom(*first);
    first.reset();
    // Stopped before the start, so that the very first request of the new run already fails.
    again.web.stop();
    again.start();

    // The remembered account's login could not reach the service; its modes are there all the same.
    QVERIFY(again.t.state.UserId.isEmpty());
    QCOMPARE(again.modes(), modesInUse());
    const QString caption = QStringLiteral("离线 · ") + keptAt.toString(QStringLiteral("MM-dd HH:mm"));
    QCOMPARE(again.titleCaption()->text(), caption);
    QVERIFY(!again.titleCaption()->isHidden());
    QCOMPARE(again.menuCaption()->text(), caption);
    QVERIFY(!again.menuCaption()->isHidden());

    holdBox(again.t, *again.ball);
    const QString mode = modesInUse().at(1);
    const QStringList before = again.t.hid.commandsReceived();
    QVERIFY(again.menu().offersMode(idOf(mode)));
    again.menu().chooseMode(idOf(mode));
    // Only the commands after the earlier ones count; holding the box may have sent some of its
    // own.
    QCOMPARE(again.t.hid.commandsReceived().mid(before.size()), QStringList{commandOf(mode)});
}

void OfflineProgramTest::modeRecordsWaitAndReachServiceOnce()
{
    QTemporaryDir documents;
    OfflineProgram p(documents.path());
    logInOnline(p);
    holdBox(p.t, *p.ball);
    loseService(p);
    QVERIFY(p.t.state.Offline);
    QCOMPARE(p.modes(), modesInUse());

    // Each choice ends the period of the one before; the service hears of none of them now.
    const QStringList modes = modesInUse();
    // Three choices a minute apart. The second ends the period of the first and the third that of
    // the second, while the third period is still running.
    for (int i = 0; i < 3; ++i) {
        const QStringList before = p.t.hid.commandsReceived();
        p.menu().chooseMode(idOf(modes[i]));
        QCOMPARE(p.t.hid.commandsReceived().mid(before.size()), QStringList{commandOf(modes[i])});
        p.t.clock.advanceMs(60 * 1000);
    }
    const QStringList waiting = requests(p.ball->reports->waitingRecords());
    // At least two, for the two ended periods; the loop below then asks for exactly one record for
    // each of those two modes.
    QVERIFY2(waiting.size() >= 2, qPrintable(waiting.join(u'\n')));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(waiting.filter(QStringLiteral("/mode_id/%1/").arg(idOf(modes[i]))).size(), 1);
    QVERIFY(p.web.sent(QStringLiteral("light/getModeRecord")).isEmpty());
    // On disk, for a restart meanwhile.
    QCOMPARE(requests(RecordQueue(RecordQueue::pathIn(p.t.state.DataFolder))), waiting);

    // Back, and past the time failed requests fail at once: the first answer brings the records.
    p.web.start();
    p.t.clock.advanceMs(ServiceClient::kRestMs);
    p.main()->MESSAGEThread();
    QVERIFY(!p.t.state.Offline);
    QVERIFY(p.titleCaption()->isHidden());
    QVERIFY(p.menuCaption()->isHidden());
    // The records leave through the event loop, hence the wait. Comparing with the whole list
    // checks their order as well as their number.
    QTRY_COMPARE_WITH_TIMEOUT(p.web.sent(QStringLiteral("light/getModeRecord")), waiting, 5000);
    QVERIFY(p.ball->reports->waitingRecords().isEmpty());
    QVERIFY(!QFile::exists(RecordQueue::pathIn(p.t.state.DataFolder)));

    // Answers after that send nothing twice.
    p.main()->MESSAGEThread();
    // Gives a second sending the chance to happen; without it the comparison could pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(p.web.sent(QStringLiteral("light/getModeRecord")), waiting);
}

void OfflineProgramTest::damagedCopyLeavesPageAsItWas()
{
    QTemporaryDir documents;
    OfflineProgram p(documents.path());
    logInOnline(p);
    const QString path = programmecopy::userCopyPath(p.t.state.DataFolder);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Both names take 12 bytes in UTF-8, so writing from the start covers the old content exactly
    // and leaves no tail. The file keeps its length and its form.
    bytes.replace("阅读护眼", "阅读护耳");
    f.seek(0);
    f.write(bytes);
    f.close();
    // Empties the menu first, so that modes found afterwards could only have come from the damaged
    // copy.
    p.menu().setModeEntries({});

    loseService(p);
    // The service is gone, yet the program doesn't count as offline, because there is no usable
    // copy to work from.
    QVERIFY(!p.t.state.Offline);
    QVERIFY(p.modes().isEmpty());
    QVERIFY(p.titleCaption()->isHidden());
}

void OfflineProgramTest::anotherUsersCopyIsNeverShown()
{
    QTemporaryDir documents;
    auto first = std::make_unique<OfflineProgram>(documents.path());
    logInOnline(*first);
    // The first program is ended and its settings are not taken over. Only the documents folder,
    // with user 7's copy in it, connects the two.
    first.reset();

    // Somebody else logs in on this machine; the service answers the login but not the list.
    OfflineProgram other(documents.path());
    QByteArray login = other.fullLoginReply();
    // The text includes the following "rank" key, so that only the user's own id is changed and
    // not some other id of 7.
    login.replace(R"("id":"7","rank")", R"("id":"8","rank")");
    // fullLoginReply still holds the box commands, which the fixture had emptied in its own reply,
    // so they are emptied again here.
    login.replace(R"("drive":"SLD=1,3,1315003C131500082B2F0008,00F6,01,02,02")", R"("drive":"")");
    other.replyToLogin(login);
    other.web.reply(QStringLiteral("light/getLight/*"), {QByteArray(), 503});
    other.start();
    // The menu before the login is the measure: with the list refused, it must stay exactly as it
    // was.
    const QStringList builtIn = other.modes();
    other.logIn(QStringLiteral("13900139000"), QStringLiteral("other/pw"));
    QTRY_COMPARE_WITH_TIMEOUT(other.t.state.UserId, QStringLiteral("8"), 5000);

    QCOMPARE(other.modes(), builtIn);
    // Makes sure the built-in modes differ from user 7's, without which the comparison above would
    // prove nothing.
    QVERIFY(other.modes() != modesInUse());
    QVERIFY(!other.t.state.Offline);
}

void OfflineProgramTest::logoutRemovesWhatWasKeptForTheUser()
{
    QTemporaryDir documents;
    OfflineProgram p(documents.path());
    p.start();
    p.main()->MESSAGEThread();   // logged out: the logged-out list is kept too
    logInOnline(p, true);
    holdBox(p.t, *p.ball);
    loseService(p);
    p.menu().chooseMode(idOf(modesInUse()[0]));
    // The second choice ends the period of the first, which puts a record in the queue for the
    // logout to remove.
    p.menu().chooseMode(idOf(modesInUse()[1]));
    QVERIFY(!p.ball->reports->waitingRecords().isEmpty());
    const QString folder = p.t.state.DataFolder;
    QVERIFY(QFile::exists(programmecopy::userCopyPath(folder)));

    p.main()->source_left1Click(6);   // the account page
    AccountPage* account = p.main()->findChild<AccountPage*>();
    QVERIFY(account);
    // Pressed while logged in, the button logs out.
    account->my_login_btnClick();

    QVERIFY(!QFile::exists(programmecopy::userCopyPath(folder)));
    QVERIFY(!QFile::exists(RecordQueue::pathIn(folder)));
    QVERIFY(p.ball->reports->waitingRecords().isEmpty());
    // The list kept for the logged-out state at the beginning belongs to nobody and outlives the
    // logout.
    QVERIFY(programmecopy::find(folder, QString(), QString()).has_value());
}

void OfflineProgramTest::serviceOnlyPageSaysNetworkIsNeeded()
{
    QTemporaryDir documents;
    OfflineProgram p(documents.path());
    logInOnline(p);
    loseService(p);
    QVERIFY(p.t.state.Offline);

    p.main()->source_left1Click(5);   // messages
    auto* page = p.main()->findChild<MessagesPage*>();
    QVERIFY(page);
    QLabel* notice = page->findChild<QLabel*>(QStringLiteral("network_notice"));
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("网络不可用，请连接网络后重试"));
    QVERIFY(!notice->isHidden());
    // Failing again neither shows a message nor a second notice.
    p.main()->source_left1Click(5);
    QCOMPARE(page->findChildren<QLabel*>(QStringLiteral("network_notice")).size(), 1);
    QVERIFY(p.windows.box.shown.isEmpty());

    p.web.start();
    // Until this time has passed, requests fail at once even though the service is running again.
    p.t.clock.advanceMs(ServiceClient::kRestMs);
    p.main()->source_left1Click(5);
    // The pointer is still the one found offline: the notice is hidden for later use, not deleted.
    QVERIFY(notice->isHidden());
}
