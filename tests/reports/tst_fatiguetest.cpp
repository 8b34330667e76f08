/*
 * Follows the fatigue test from the request for its questions, through the ticking of answers, to
 * submission and verdict. The local fixture opens the page with fifteen questions and empties the
 * request list, so a test sees only the requests it causes itself. Submitting takes two stages
 * that share the main window's state: the commit button gathers the letters and asks for
 * confirmation, then submitFatigueTest sends them with the set id kept from the questions reply.
 * The last test plays the whole chain through the program's real message box.
 */
#include "tst_reports.h"

#include "lists/ListView.h"
#include "reports/FatigueTestPage.h"
#include "reports/TReport.h"
#include "ReportsFixture.h"
#include "widgets/RectButton.h"
#include "widgets/StateButton.h"

#include <QToolButton>

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

// Builds the reply to report/getQuestion with questions numbered from one: a count of 2 gives "1.
// 问题1" and "2. 问题2". The set id is fixed at 31, which the tests expect again in ExamId and at the
// end of the submit address.
QString questionsReply(int count, const QString& name = QStringLiteral("视疲劳检测"))
{
    QStringList questions;
    for (int i = 1; i <= count; ++i)
        questions << QStringLiteral(R"({"question":"%1. 问题%1","A":"从不","B":"偶尔","C":"有时","D":"经常","E":"总是"})").arg(i);
    // Both values go in with a single arg call, so a percent sign inside the name or the questions
    // is not taken for a marker.
    return QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"id":31,"name":"%1","question":[%2]}})")
        .arg(name, questions.join(u','));
}

// A logged-in user with the test on screen.
struct Test : Reports {
    // Logging in with isShow "0" keeps the test button active; with "1" the click below would send
    // nothing. The reply must be in place before that click, and the question request is dropped
    // afterwards so that later checks start from an empty list.
    explicit Test(bool realBox = false) : Reports(realBox)
    {
        logIn("0", "0");
        service.replies["report/getQuestion"] = questionsReply(15);
        main->reportPage()->report_check_btn->click();
        service.requests.clear();
    }
    FatigueTestPage* page() { return main->fatigueTestPage(); }
    // Ticks answer k (0 … 4) of every question in `answers`, row by row.
    void answer(const QList<int>& answers)
    {
        // A negative entry leaves its question untouched. Answers count from zero and the boxes
        // from one, so answer 1 clicks imageName(2), the box for B. Clicks toggle: giving an
        // answer that is already ticked would take the tick away.
        for (int row = 0; row < answers.size(); ++row)
            if (answers[row] >= 0)
                page()->ListView3ItemClickEx(row, ListItem::imageName(answers[row] + 1));
    }
};

// Cycles through the five answers, so fifteen questions give A to E three times over and a shifted
// or swapped letter would show.
QList<int> allAnswered()
{
    QList<int> a;
    for (int i = 0; i < 15; ++i)
        a << i % 5;
    return a;
}

}  // namespace

// Each row gives the number of questions sent, the set's name, the page expected afterwards and
// the rows expected in the list. Page 8 is the test; page 3 is the report page, where a set of
// another name leaves the user.
void FatigueTestTest::questionsFillTheTestPage_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("items");
    QTest::newRow("fifteen") << 15 << "视疲劳检测" << 8 << 15;
    // Eighteen questions sent still give fifteen rows.
    QTest::newRow("more are not read") << 18 << "视疲劳检测" << 8 << 15;
    QTest::newRow("fewer stop at the missing one") << 9 << "视疲劳检测" << 8 << 9;
    QTest::newRow("another set") << 15 << "其他测试" << 3 << 0;
}

void FatigueTestTest::questionsFillTheTestPage()
{
    QFETCH(int, questions);
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(int, items);
    Reports r;
    r.logIn("0", "0");
    r->showPage(PageIndex::Report);
    r.service.replies["report/getQuestion"] = questionsReply(questions, name);
    r->reportPage()->report_check_btn->click();

    QCOMPARE(r.service.requests, QStringList{"report/getQuestion/"});
    // The id is a number in the reply and is kept as text, also for a set that does not open the
    // test page.
    QCOMPARE(r.t.state.ExamId, QString("31"));
    QCOMPARE(r->TabControl1->currentIndex(), page);
    ListView* list = r->fatigueTestPage()->ListView3;
    QCOMPARE(list->count(), items);
    QCOMPARE(list->model()->rowCount(), items);
    // An empty list has no last item to look at: the index below would be -1.
    if (items == 0)
        return;
    const ListItem& q = list->item(items - 1);
    QCOMPARE(q.text(u"Text01"), QStringLiteral("%1. 问题%1").arg(items));
    QCOMPARE(q.text(u"Text02"), QString("*"));
    QCOMPARE(q.text(u"Text03"), QString("从不"));
    QCOMPARE(q.text(u"Text07"), QString("总是"));
    QCOMPARE(q.style, QString("GY4"));
    QCOMPARE(q.height, 83);
    // All five boxes start unticked, which shows in two places that must agree: the tag "0" and
    // the picture tickOff.
    for (int k = 1; k <= 5; ++k) {
        const QString box = ListItem::imageName(k);
        QCOMPARE(q.tagText(box), QString("0"));
        QCOMPARE(q.picture(box).file, QString(":/reports/tickOff.svg"));
        QVERIFY(q.drawable(box)->visible);
    }
    // The restyle timer is checked only for a full set; the row with nine questions says nothing
    // about it.
    if (questions >= 15) {
        QCOMPARE(r->Timer2Tag, RestyleCode::FatigueTest);
        QVERIFY(r->Timer2->isActive());
    }
}

void FatigueTestTest::inactiveButtonSendsNothing()
{
    Reports r;
    r.logIn("0", "1");   // a report is ready: the test button is grey
    r->reportPage()->report_check_btn->click();
    // Calls the handler directly as well, so the refusal must hold there and not only in the
    // button.
    r->reportPage()->report_check_btnClick(nullptr);
    QVERIFY(r.service.requests.isEmpty());
    QVERIFY(r.box.shown.isEmpty());
}

// B after A leaves only B; a second click on B unticks it. A real click on a tick box reaches the page.
void FatigueTestTest::oneAnswerPerQuestion()
{
    Test t;
    FatigueTestPage* page = t.page();
    page->ListView3ItemClickEx(0, "Image01");
    page->ListView3ItemClickEx(0, "Image02");
    QCOMPARE(page->tickedAnswer(0), 1);
    const ListItem& q = page->ListView3->item(0);
    QCOMPARE(q.tagText(u"Image01"), QString("0"));
    QCOMPARE(q.picture(u"Image01").file, QString(":/reports/tickOff.svg"));
    QCOMPARE(q.tagText(u"Image02"), QString("1"));
    QCOMPARE(q.picture(u"Image02").file, QString(":/reports/tickOn.svg"));
    page->ListView3ItemClickEx(0, "Text04");   // an answer's text is no tick box
    QCOMPARE(page->tickedAnswer(0), 1);
    page->ListView3ItemClickEx(0, "Image02");
    QCOMPARE(page->tickedAnswer(0), -1);

    // A real click needs a window on screen and rows already laid out; the calls above went
    // straight to the handler and needed neither.
    t->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.main.get()));
    page->ListView3->doItemsLayout();
    // Aims at the fourth box of the third question: the boxes start at 30 and stand 148 apart, so
    // 30 + 3 * 148 + 10 = 484 is ten pixels into D, which is answer 3.
    const QPoint boxD = page->ListView3->itemOrigin(2) + QPoint(30 + 3 * 148 + 10, 58);
    QTest::mouseClick(page->ListView3->viewport(), Qt::LeftButton, {}, boxD);
    QCOMPARE(page->tickedAnswer(2), 3);
}

void FatigueTestTest::unansweredQuestionIsNamed()
{
    Test t;
    QList<int> answers = allAnswered();
    // Index 6 is question 7, the number the message must name.
    answers[6] = -1;
    t.answer(answers);
    t.page()->useredit_commit->click();
    QCOMPARE(t.box.shown, QStringList{"2:题目7还没有选择，请重新选择！"});
    QVERIFY(t.service.requests.isEmpty());
}

void FatigueTestTest::submitSendsLettersAndSetIdThenTheVerdict()
{
    Test t;
    t.page()->ListView3ItemClickEx(0, "Image01");
    QList<int> answers = allAnswered();
    // Box A is already ticked, so leaving answer 0 here would click it a second time and untick
    // it.
    answers[0] = 1;   // question 1: A, then B; B is what goes
    t.answer(answers);
    t.page()->useredit_commit->click();
    const QString letters = "B,B,C,D,E,A,B,C,D,E,A,B,C,D,E";
    QCOMPARE(t.t.state.ExamAnswers, letters);
    QCOMPARE(t.box.shown, QStringList{"5:已完成检测，确定提交？"});
    // The commit only asks; nothing is sent until the question is confirmed.
    QVERIFY(t.service.requests.isEmpty());

    t.service.replies["report/submitExam"] =
        R"({"error_code":0,"msg":"ok","data":{"reply":"您有中度视疲劳症状，请注意休息。","is_show":"0","last_result":2}})";
    t->submitFatigueTest();   // the box's "确 定" in mode 5
    QCOMPARE(t.service.requests, QStringList{"report/submitExam/user_id/7/report_result/" + letters + "/q_id/31"});
    QCOMPARE(t.box.shown.last(), QString("3:您有中度视疲劳症状，请注意休息。"));
    QCOMPARE(t->reportPage()->resultLevel(), 2);
    QVERIFY(!t->reportAvailable());

    // Any other code shows nothing and changes nothing.
    t.service.replies["report/submitExam"] = R"({"error_code":1012,"msg":"no","data":{"reply":"x","is_show":"1","last_result":3}})";
    // This reply carries level 3, yet the box count stays at two and the level at 2.
    t->submitFatigueTest();
    QCOMPARE(t.box.shown.size(), 2);
    QCOMPARE(t->reportPage()->resultLevel(), 2);
}

// The whole way with the program's own box: "提 交", the question (mode 5), the verdict (mode 4), the
// offer in the same box, "获取报告", the report in TReport.
void FatigueTestTest::verdictWithReportOffersItInTheSameBox()
{
    Test t(true);
    TMessage_Boxs& box = *t.realBox;
    t.answer(allAnswered());
    t.service.replies["report/submitExam"] =
        R"({"error_code":0,"msg":"ok","data":{"reply":"无明显视疲劳症状","is_show":"1","last_result":1}})";
    t.service.replies["report/report"] = R"({"error_code":0,"msg":"ok","data":"http://127.0.0.1:9/m.png"})";

    // One box serves three showings, so its text tells which of them is up.
    auto boxSays = [&](const QString& text) { return box.isVisible() && box.Message_label->text() == text; };
    QStringList seen;
    // The steps are ready before the click that opens the first window, because they run from the
    // event loop while windows are open. What they see is gathered in order and compared once at
    // the end.
    Script script(t.t.clock,
                  {{[&] { return boxSays("已完成检测，确定提交？"); }, [&] { box.Message_Box_btn->click(); }},
                   {[&] { return boxSays("无明显视疲劳症状"); },
                    [&] {
                        // The level is read while the verdict is still up, so it must be set
                        // before the box shows it.
                        seen << QString::number(t->reportPage()->resultLevel());
                        box.Message_Box_btn->click();
                    }},
                   {[&] { return boxSays("可获取健眼报告"); },
                    [&] {
                        // A hidden button adds an empty string instead of nothing, which keeps the
                        // later entries in their places.
                        seen << (box.Message_reportbtn->isVisible() ? box.Message_reportbtn->text() : QString())
                             << (box.change_pwd_cancel_btn->isVisible() ? box.change_pwd_cancel_btn->text() : QString())
                             << QString::number(int(t.t.state.MessageBoxMode));
                        box.Message_reportbtn->click();
                    }},
                   {[&] { return t->reportWindow().isVisible(); },
                    [&] {
                        seen << t->reportWindow().fileName() << (box.isVisible() ? "box open" : "box closed");
                        t->reportWindow().report_closebtn->click();
                    }}});
    t.page()->useredit_commit->click();

    QTRY_VERIFY_WITH_TIMEOUT(script.done(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(noModal(), 10000);
    QCOMPARE(seen, (QStringList{"1", "获取报告", "暂不获取", "3", "健眼报告", "box closed"}));
    QCOMPARE(t.service.requests.first(), "report/submitExam/user_id/7/report_result/A,B,C,D,E,A,B,C,D,E,A,B,C,D,E/q_id/31");
    QCOMPARE(t.service.requests.last(), QString("report/report/user_id/7"));
    QCOMPARE(t->TabControl1->currentIndex(), 3);
    QVERIFY(t->LightSource_bg->isHidden());
}
