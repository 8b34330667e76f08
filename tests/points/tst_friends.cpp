/*
 * Checks the friends panel: opening it, typing a number, adding a friend and leaving the ranking.
 * Most tests start from openWithGroup(), which fills the home page with three members, opens the
 * panel and empties the request log, so that what follows is caused by the tested action alone.
 * Replies are scripted by request prefix, and the results are read from the panel, the ranking
 * list and the home page, which have to agree. Leaving is tested twice: through the real message
 * box with its pause, and directly through quitRank() for the different replies.
 */
#include "tst_points.h"

#include "lists/ListView.h"
#include "points/FriendsPanel.h"
#include "points/RankingPanel.h"
#include "PointsFixture.h"
#include "widgets/ArtButton.h"
#include "widgets/AvatarPicture.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using Json = nlohmann::ordered_json;

// User 7, who is logged in, comes second with 640, behind 960 and ahead of 210. Hence the "第2名"
// expected wherever the group is left unchanged.
const QString kThree = members({{"3", "周明", "960"}, {"7", "林小眸", "640"}, {"9", "陈一", "210"}});

// A home whose group has three members, with the friends panel open.
void openWithGroup(Points& p)
{
    // The total of 5860 is written into the label by hand, so a later 5500 can only come from a
    // reply. The log is cleared last to drop what login and opening sent.
    p.logIn();
    p.home()->jifen_cuser(QStringLiteral("7"), Json::parse(kThree.toStdString()), 3);
    p.home()->jifen_sum->setText(QStringLiteral("5860"));
    p.home()->jifen_center_tag1->click();
    p.service.requests.clear();
}

}  // namespace

void RankingFriendsTest::openingEmptiesTheNumber()
{
    Points p;
    FriendsPanel* panel = p.home()->friendsPanel;
    // Left over from an earlier visit; without it the check for an empty field would prove
    // nothing.
    panel->jifen_adduser_edit->setText(QStringLiteral("138"));
    p.home()->jifen_center_tag1->click();
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->size(), QSize(617, 404));
    QCOMPARE(panel->parentWidget(), p->info_panel);
    QVERIFY(panel->jifen_adduser_edit->text().isEmpty());
    QCOMPARE(panel->jifen_adduser_edit->placeholderText(), QStringLiteral("添加手机号码即可添加"));
    QVERIFY(!p->LightSource_bg->isHidden());
    QCOMPARE(int(p->Timer2Tag), 4);
    panel->closeButton()->click();
    QVERIFY(panel->isHidden() && p->LightSource_bg->isHidden());
}

void RankingFriendsTest::keyFilterKeepsNumberCharacters()
{
    Points p;
    QLineEdit* edit = p.home()->friendsPanel->jifen_adduser_edit;
    // Digits, "-" and "." pass, while "a", the space and "x" are dropped, leaving 138-0.09.
    // Backspace must get through the filter as well, or a typing mistake could not be corrected.
    QTest::keyClicks(edit, QStringLiteral("13a8-0.0 x9"));
    QCOMPARE(edit->text(), QStringLiteral("138-0.09"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("138-0.0"));
}

void RankingFriendsTest::refusedNumbersSendNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Blank input counts as missing, not as wrong. Ten and twelve digits lie on either side of the
    // accepted length of eleven.
    QTest::newRow("nothing") << "" << "0:请输入手机号码！";
    QTest::newRow("spaces only") << "  " << "0:请输入手机号码！";
    QTest::newRow("ten digits") << "1380013800" << "0:手机号码输入错误！";
    QTest::newRow("twelve digits") << "138001380001" << "0:手机号码输入错误！";
}

void RankingFriendsTest::refusedNumbersSendNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Points p;
    openWithGroup(p);
    FriendsPanel* panel = p.home()->friendsPanel;
    // setText() sends no key events, so it gets around the key filter and can put spaces into the
    // field.
    panel->jifen_adduser_edit->setText(typed);
    panel->jifen_adduser_btn->click();
    QCOMPARE(p.messages(), QStringList{message});
    QVERIFY(p.service.requests.isEmpty());
    QVERIFY(!panel->isHidden());
}

void RankingFriendsTest::addAnswers_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("members");
    // The reply carries the whole new group, in which user 7 comes first with 712 and the new
    // friend second with 72.
    const QString joined = QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"count":2,"info":%1}})")
                               .arg(members({{"7", "林小眸", "712"}, {"21", "新朋友", "72"}}));
    QTest::newRow("added") << joined << QStringList{"2:加入成功！"} << 2;
    QTest::newRow("no such user") << R"({"error_code":1024,"msg":"","data":{}})" << QStringList{"0:该用户不存在，请重新输入！"} << 3;
    // This code comes as a string and the others as numbers; both forms have to be understood.
    QTest::newRow("already a member") << R"({"error_code":"1032","msg":"","data":{}})" << QStringList{"0:该好友已存在，请勿重复添加！"} << 3;
    QTest::newRow("in another group") << R"({"error_code":1044,"msg":"","data":{}})"
                                      << QStringList{"0:该好友已加入其他排行榜，无法添加！"} << 3;
    // An unknown code and an empty reply are both passed over in silence, and the three members
    // stay.
    QTest::newRow("another code") << R"({"error_code":1050,"msg":"","data":{}})" << QStringList() << 3;
    QTest::newRow("no reply") << "" << QStringList() << 3;
}

void RankingFriendsTest::addAnswers()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, messages);
    QFETCH(int, members);
    Points p;
    openWithGroup(p);
    p.service.replies["integral/invite"] = reply;
    FriendsPanel* panel = p.home()->friendsPanel;
    // Eleven characters with a "-" are the service's to judge: sent as typed.
    panel->jifen_adduser_edit->setText(QStringLiteral("138-0013800"));
    panel->jifen_adduser_btn->click();

    QCOMPARE(p.service.requests, QStringList{"integral/invite/user_id/7/mobile/138-0013800"});
    QCOMPARE(p.messages(), messages);
    // Panel and ranking list are filled from the same group, so their counts must match after
    // success as well as after failure.
    QCOMPARE(panel->ListView7->count(), members);
    QCOMPARE(p.home()->rankingPanel->ListView5->count(), members);
    QCOMPARE(panel->jifen_adduser_memo_label->text(), QStringLiteral("我的健眼伙伴：共%1位").arg(members));
    QVERIFY(!panel->isHidden());   // only a success message closes it (mode 2)
    // Only the successful reply has two members. The rank rises from second to first because user
    // 7 now leads the list.
    if (members == 2) {
        QCOMPARE(panel->ListView7->item(1).text(u"Text02"), QStringLiteral("新朋友"));
        QCOMPARE(p.home()->jifen_center_midden_rank->text(), QStringLiteral("你当前排行第1名"));
        QCOMPARE(p.home()->jifen_center_value[1]->text(), QStringLiteral("72"));
    }
}

// "退榜" asks in mode 8; OK closes the question and, 100 ms later, leaves the ranking.
void RankingFriendsTest::leaveAsksFirstAndSendsAfterThePause()
{
    // Uses the real message box, since the question, its buttons and the pause after OK are what
    // is tested here.
    Points p(true);
    openWithGroup(p);
    p.service.clock = &p.t.clock;
    p.service.replies["integral/quitRank"] = R"({"error_code":0,"msg":"ok","data":"5500"})";
    FriendsPanel* panel = p.home()->friendsPanel;
    TMessage_Boxs* box = p.realBox.get();
    QTimer clockMover;
    // The test clock moves 20 ms for every 5 ms timer tick, so a pause of 100 ms needs five ticks,
    // about 25 ms of real time. The ticks arrive only while an event loop is running.
    QObject::connect(&clockMover, &QTimer::timeout, [&] { p.t.clock.advanceMs(20); });
    clockMover.start(5);

    // "Ｘ" leaves everything as it was.
    QTimer::singleShot(0, [&] { box->Message_Box_closebtn->click(); });
    // The closing click was queued beforehand, because this call does not return until the
    // question has been answered.
    panel->jifen_adduser_memo_btn->click();
    QVERIFY(p.service.requests.isEmpty());
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->ListView7->count(), 3);

    QString text;
    bool leftAligned = false;
    bool link = false;
    qint64 confirmedAt = 0;
    // The text, the alignment and the link are read while the question is open, and OK is pressed
    // last, after the time has been noted.
    QTimer::singleShot(0, [&] {
        text = box->Message_label->text();
        leftAligned = box->Message_label->alignment() & Qt::AlignLeft;
        link = !box->jifen_panhanbtn->isHidden();
        confirmedAt = p.t.clock.tickMs();
        box->Message_Box_btn->click();
    });
    panel->jifen_adduser_memo_btn->click();
    // Lets events run until the box is gone, up to ten seconds, before the results are compared.
    QTRY_VERIFY_WITH_TIMEOUT(noModal(), 10000);

    QCOMPARE(text, QStringLiteral("是否确定要退榜？退榜将扣除相关奖励积分。"));
    QVERIFY(leftAligned && link);
    QCOMPARE(p.service.requests, QStringList{"integral/quitRank/user_id/7"});
    // Both times come from the test clock, so a slow machine cannot distort the difference.
    QVERIFY(p.service.times.first() - confirmedAt >= 100);
    QVERIFY(box->isHidden());   // no message after a successful leave
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->ListView7->count(), 0);
    QCOMPARE(p.home()->jifen_sum->text(), QStringLiteral("5500"));
}

void RankingFriendsTest::leaveAnswers_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("left") << R"({"error_code":0,"msg":"ok","data":"5500"})" << true << QStringList();
    QTest::newRow("refused") << R"({"error_code":1051,"msg":"","data":""})" << false << QStringList{"0:积分不足，无法退团！"};
    // Not JSON at all: nothing may change and no message may appear.
    QTest::newRow("unreadable") << "oops" << false << QStringList();
}

void RankingFriendsTest::leaveAnswers()
{
    QFETCH(QString, reply);
    QFETCH(bool, left);
    QFETCH(QStringList, messages);
    Points p;
    openWithGroup(p);
    // The menu texts are noted before the call, because 5860 was written only into the home page
    // label and need not appear in them.
    const QString menuBefore = p.menuPoints(false);
    const QString trayBefore = p.menuPoints(true);
    p.service.replies["integral/quitRank"] = reply;
    p->quitRank();   // what the message box runs after OK
    PointsHomePage* h = p.home();

    QCOMPARE(p.messages(), messages);
    QVERIFY(!h->friendsPanel->isHidden());
    QCOMPARE(h->friendsPanel->ListView7->count(), left ? 0 : 3);
    QCOMPARE(h->rankingPanel->ListView5->count(), left ? 0 : 3);
    QCOMPARE(!h->jifen_center_img[0]->isHidden(), !left);
    QCOMPARE(h->friendsPanel->jifen_adduser_memo_label->text(), left ? QStringLiteral("我的健眼伙伴：共0位")
                                                                      : QStringLiteral("我的健眼伙伴：共3位"));
    // With an empty list the two rank labels differ: the home page shows first place, the ranking
    // panel place 0.
    QCOMPARE(h->jifen_center_midden_rank->text(), left ? QStringLiteral("你当前排行第1名") : QStringLiteral("你当前排行第2名"));
    QCOMPARE(h->rankingPanel->jifen_paihan_list_rank->text(), left ? QStringLiteral("排名：第 0 名") : QStringLiteral("排名：第 2 名"));
    // On success the new total is taken from the reply's data, and both menus show it with "积分"
    // added.
    QCOMPARE(h->jifen_sum->text(), left ? QStringLiteral("5500") : QStringLiteral("5860"));
    QCOMPARE(p.menuPoints(false), left ? QStringLiteral("5500积分") : menuBefore);
    QCOMPARE(p.menuPoints(true), left ? QStringLiteral("5500积分") : trayBefore);
}
