/*
 * Drives the light feedback window the way a user does, from the writing button of the ball to the
 * request sent and the page shown afterwards. Each test builds its own program, queues its clicks
 * through openFromBall, and checks the recorded requests and texts once the window has closed.
 * Results leave the click steps through variables captured by reference, because the window is no
 * longer open when they are compared. The last test goes further and follows a renewed login down
 * to the commands the box receives.
 */
#include "tst_messages.h"

#include "core/LoginDialogPort.h"
#include "device/BoxLink.h"
#include "MessagesFixture.h"
#include "widgets/OptionButton.h"
#include "widgets/RectButton.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include <nlohmann/json.hpp>

namespace {

const QString kAccepted = QStringLiteral(R"({"error_code":0,"msg":"ok","data":{}})");

// The writing button of the ball, with `steps` run once the window waits for the user. A window the
// steps left open is closed after a generous ceiling, so that a failure cannot hang the test.
void openFromBall(MessagesProgram& p, const std::function<void(TPWrite*)>& steps)
{
    TPWrite* w = p.writing();
    // The steps are queued before the click because logo_writeClick returns only after the window
    // has closed. Run directly after it, they would find no open window. With w as the context
    // object, both timers are dropped if the window is destroyed first.
    QTimer::singleShot(0, w, [=] { steps(w); });
    QTimer::singleShot(20000, w, [=] { w->reject(); });
    p.ball->logo_writeClick();
    // A failure here returns from this helper only; the calling test runs on to its own
    // comparisons.
    QVERIFY(!w->isVisible());
}

QList<int> chosenOptions(const TPWrite* w)
{
    QList<int> out;
    // Options are numbered from 1 straight through the rows, five to a row: 1 to 5, 6 to 10 and 11
    // to 15. The middle of each row is therefore 3, 8 and 13.
    for (int n = 1; n <= TPWrite::kRows * TPWrite::kOptions; ++n)
        if (w->option(n)->TagString() == QLatin1String("1"))
            out << n;
    return out;
}

}  // namespace

// Every show starts with "适 中" in all three rows; a choice replaces the one of its row only.
void LightFeedbackTest::everyShowStartsInTheMiddleAndSendsTheChoice()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    p.t.state.ModeIndex = QStringLiteral("5");
    p.reply("question/lightSubmit/*", kAccepted);
    QList<int> atShow;
    QList<int> afterChoice;
    QString title, memo;
    bool resultShown = false;
    openFromBall(p, [&](TPWrite* w) {
        atShow = chosenOptions(w);
        // Options 5 and 2 are both in the first row, so the second click must take the choice back
        // from the first. Option 15 is in the third row, and the second row is left untouched to
        // show that it keeps its 8.
        w->option(5)->click();    // "太 亮"
        w->option(2)->click();    // "较 暗"
        w->option(15)->click();   // "太 快"
        afterChoice = chosenOptions(w);
        w->qu_post->click();
        resultShown = w->Layout1->isHidden() && !w->Layout2->isHidden() && !w->pw_logo->pixmap().isNull();
        title = w->pw_text->text();
        memo = w->pw_memo->text();
        w->pw_closebtn->click();
    });
    QCOMPARE(atShow, (QList<int>{3, 8, 13}));
    QCOMPARE(afterChoice, (QList<int>{2, 8, 15}));
    // The request carries the place within the row, not the running number: 2 stays light 2, 8
    // becomes color 3 (8 - 5) and 15 becomes speed 5 (15 - 10).
    QCOMPARE(p.sent(), QStringList{"question/lightSubmit/user_id/7/mode_id/5/light/2/color/3/speed/5"});
    QVERIFY(resultShown);
    QCOMPARE(title, QString("您的优化已提交"));
    QCOMPARE(memo, QString("Mirel将会根据您的反馈优化光源"));
    QVERIFY(p.sentStartingWith("user/login").isEmpty());

    // The same program opens the window a second time, so anything left over from the first show
    // would appear now. Without clearing, the first request would still be in the list compared
    // below.
    p.web.clearRequests();
    bool choicePage = false;
    openFromBall(p, [&](TPWrite* w) {
        atShow = chosenOptions(w);
        choicePage = !w->Layout1->isHidden() && w->Layout2->isHidden();
        w->qu_post->click();
        w->pw_closebtn->click();
    });
    QVERIFY(choicePage);
    QCOMPARE(atShow, (QList<int>{3, 8, 13}));
    QCOMPARE(p.sent(), QStringList{"question/lightSubmit/user_id/7/mode_id/5/light/3/color/3/speed/3"});
}

void LightFeedbackTest::closeSendsNothing()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    // The user id is set, so the missing request is due to closing and not to being logged out.
    openFromBall(p, [](TPWrite* w) { w->pw_closebtn->click(); });
    QVERIFY(p.sent().isEmpty());
}

void LightFeedbackTest::serviceDownShowsTheBrokenNetworkPage()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    QString title, memo;
    openFromBall(p, [&](TPWrite* w) {
        // No reply is set up for the submission, so it fails. The request is still recorded, which
        // is why exactly one is expected below although the page reports a broken network.
        w->qu_post->click();
        title = w->pw_text->text();
        memo = w->pw_memo->text();
        w->pw_closebtn->click();
    });
    QCOMPARE(p.sentStartingWith("question/lightSubmit").size(), 1);
    QCOMPARE(title, QString("网络已断开"));
    QCOMPARE(memo, QString("Mirel无法为您调整光线，请连接网络后再试！"));
}

// "确  定" logs in again with the dialog's credentials; the box commands of that reply reach the box.
void LightFeedbackTest::okLogsInAgainAndTheReplysCommandsReachTheBox()
{
    MessagesProgram p;
    QTimer clockMover;   // the pauses between box commands run on the fake clock
    QObject::connect(&clockMover, &QTimer::timeout, [&] { p.t.clock.advanceMs(100); });
    clockMover.start(20);

    const QByteArray full = devServiceReply(p.web, "user.login.json");
    nlohmann::ordered_json withoutCommands = nlohmann::ordered_json::parse(full.toStdString());
    // The first login must leave no commands waiting, otherwise the command found at the end could
    // have come from it rather than from the login behind the button.
    withoutCommands["data"]["drive"] = "";
    p.web.reply("user/login/*", {QByteArray::fromStdString(withoutCommands.dump())});
    LoginDialogPort* login = p.windows.loginDialog(true);
    login->setCredentials(QStringLiteral("13800138000"), QStringLiteral("ravossa2020"));
    login->Message_Userlogin_btnClick();
    QCOMPARE(p.t.state.UserId, QString("7"));
    QVERIFY(p.t.state.PendingCommands.isEmpty());
    p.t.hid.plug();
    // The box has to be held before the second login, so that the commands of its reply have
    // somewhere to go.
    QTRY_VERIFY_WITH_TIMEOUT(p.ball->link->boxHeld(), 10000);

    p.web.reply("user/login/*", {full});
    p.reply("question/lightSubmit/*", kAccepted);
    p.web.clearRequests();
    openFromBall(p, [](TPWrite* w) {
        w->qu_post->click();
        w->pw_ok->click();
    });
    const QStringList logins = p.sentStartingWith("user/login/");
    QCOMPARE(logins.size(), 1);
    QVERIFY(logins[0].startsWith(QLatin1String("user/login/mobile/13800138000/password/ravossa2020/")));
    // This is the "drive" value of the full login reply. It is waited for because the pauses
    // between commands pass only while clockMover keeps firing in the event loop.
    const QString command = QStringLiteral("SLD=1,3,1315003C131500082B2F0008,00F6,01,02,02");
    QTRY_VERIFY_WITH_TIMEOUT(p.t.hid.commandsReceived().contains(command), 10000);
}
