/*
 * Drives the report page through the program's own windows and checks what the user sees against
 * the requests that the test service recorded. Most tests take the Reports fixture, set the
 * replies, log in, then click or call a handler and compare widgets, messages and requests.
 * Replies have to be set before the action that fetches them. The last test uses the account
 * fixture instead, so that the level travels the whole way from the login reply's JSON to the
 * picture.
 */
#include "tst_reports.h"

#include "ReportsFixture.h"
// The login's own fixture: the program's windows against a real local service.
#include "../account/AccountFixture.h"
#include "reports/ReportHistoryPage.h"
#include "reports/TReport.h"
#include "widgets/MarkupText.h"
#include "widgets/RectButton.h"
#include "widgets/StateButton.h"
#include "widgets/SvgPicture.h"

#include <QToolButton>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <nlohmann/json.hpp>

void ReportPageTest::loggedOutActionsAskForLoginAndSendNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("period") << "period" << "2:请先登录！";
    QTest::newRow("test") << "test" << "2:开始检测，请先登录！";
    QTest::newRow("report") << "report" << "2:获取报告，请先登录！";
    QTest::newRow("history") << "history" << "2:获取历史报告，请先登录！";
}

void ReportPageTest::loggedOutActionsAskForLoginAndSendNothing()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    Reports r;
    ReportPage* page = r->reportPage();
    // Active buttons from an earlier login: the login check comes first.
    page->setReportAvailability("1");
    page->report_check_btn->setActive(true);
    page->report_btnClick();
    // The list must be open at this point; otherwise finding it hidden after the refused choice
    // would prove nothing.
    QVERIFY(!page->report_list->isHidden());

    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates, so the click goes there. Item 1 is the second period, not the one the button
    // names.
    if (action == "period")
        QTest::mouseClick(page->report_list->viewport(), Qt::LeftButton, {},
                          page->report_list->visualItemRect(page->report_list->item(1)).center());
    else if (action == "test")
        page->report_check_btn->click();
    else if (action == "report")
        page->report_get_btn->click();
    else
        page->report_history->click();

    // Comparing with a list of one also rules out a second message.
    QCOMPARE(r.box.shown, QStringList{message});
    QVERIFY(r.service.requests.isEmpty());
    if (action == "period") {
        QVERIFY(page->report_list->isHidden());
        // The refused choice closes the list but must not change the period named on the button.
        QCOMPARE(page->report_btn->text(), QString("当日"));
    }
}

void ReportPageTest::openedLoggedOutShowsTheInvitation()
{
    Reports r;
    ReportPage* page = r->reportPage();
    r.logIn("2", "1");   // what an earlier login left
    // Only the id is cleared. The level and the buttons still stand as the login set them, so the
    // values checked below must come from opening the page.
    r.t.state.UserId.clear();
    r->source_left1Click(4);

    QCOMPARE(r->TabControl1->currentIndex(), 3);
    QCOMPARE(page->resultLevel(), 0);
    QVERIFY(!page->report_check_btn->isActive());
    QVERIFY(!page->report_get_btn->isActive());
    QVERIFY(page->report_state_text->isHidden());
    QCOMPARE(page->report_state_info->textFormat(), Qt::RichText);
    QCOMPARE(page->report_state_info->text(),
             markupToHtml("[color=white]点击下方按钮，完成视疲劳检测可以让您马上了解自己是否存在视疲劳的情况。每月月底至月初完成视疲劳检测还能"
                          "获取专属的眼健康管理报告。大家调好小闹钟按时过来领取吧！[/color]"));
    // Only the number of lines and the two outer ones are compared; a change in the lines between
    // goes unnoticed as long as there are seven.
    const QStringList hint = page->report_tag->toolTip().split(u'\n');
    QCOMPARE(hint.size(), 7);
    QCOMPARE(hint.first(), QString("建议您按照提示定期进行检测，以便及时了解您的"));
    QCOMPARE(hint.last(), QString("不适，请及时到正规医院就诊。"));
    // With a user logged in, opening the page fetches the period's figures; logged out it must
    // stay silent, with no request and no message box.
    QVERIFY(r.service.requests.isEmpty());
    QVERIFY(r.box.shown.isEmpty());

    // A login brings the page back to the user's own state.
    r.logIn("1", "0");
    // The invitation had hidden this label, so the login has to show it again as well as set the
    // level.
    QVERIFY(!page->report_state_text->isHidden());
    QCOMPARE(page->resultLevel(), 1);
}

void ReportPageTest::loginStateSetsPictureAndButtons_data()
{
    QTest::addColumn<QString>("lastResult");
    QTest::addColumn<QString>("isShow");
    QTest::addColumn<int>("level");   // 2 is what was shown before
    QTest::addColumn<bool>("reportActive");
    QTest::newRow("none yet, report ready") << "0" << "1" << 0 << true;
    QTest::newRow("good") << "1" << "0" << 1 << false;
    QTest::newRow("high") << "3" << "0" << 3 << false;
    // A level the page does not know leaves the earlier 2 in place, yet the availability in the
    // same call still takes effect.
    QTest::newRow("unknown level") << "4" << "1" << 2 << true;
    // The inner quotes are part of the argument: the level arrives as JSON text, and a string of
    // digits counts like the number.
    QTest::newRow("level sent as a string") << "\"1\"" << "0" << 1 << false;
    QTest::newRow("level that is no whole number") << "\"1.0\"" << "0" << 2 << false;
    // Only "1" makes a report available; "2" counts as no report.
    QTest::newRow("availability other than 1") << "1" << "2" << 1 << false;
}

void ReportPageTest::loginStateSetsPictureAndButtons()
{
    QFETCH(QString, lastResult);
    QFETCH(QString, isShow);
    QFETCH(int, level);
    QFETCH(bool, reportActive);
    Reports r;
    ReportPage* page = r->reportPage();
    r.logIn("2", "0");
    // The picture of level 2 serves as the reference. QImage compares contents, so a level that is
    // kept must give the same pixels and any other level different ones.
    const QImage moderate = page->report_state->pixmap().toImage();

    page->showLoginReportState(lastResult, isShow);
    QCOMPARE(page->resultLevel(), level);
    if (level == 2)
        QVERIFY(page->report_state->pixmap().toImage() == moderate);
    else
        QVERIFY(page->report_state->pixmap().toImage() != moderate);
    // The two buttons are opposites: with a report ready the fetch button is active and its Tag is
    // 1, otherwise the test button is active and the Tag is 0.
    QCOMPARE(page->report_get_btn->isActive(), reportActive);
    QCOMPARE(page->report_get_btn->property("Tag").toInt(), reportActive ? 1 : 0);
    QCOMPARE(page->report_check_btn->isActive(), !reportActive);
    QCOMPARE(page->reportAvailable(), reportActive);
    QCOMPARE(r->reportAvailable(), reportActive);   // what the message box asks
}

void ReportPageTest::periodLoadsItsFigures()
{
    Reports r;
    ReportPage* page = r->reportPage();
    r.logIn();
    // The three figures come as a string, a number and a string with a unit, and each must appear
    // on the page as plain text.
    r.service.replies["report/getEyeData"] =
        R"({"error_code":0,"msg":"ok","data":{"use_eye_time":"126","moist_eye_time":38,"health_eye_count":"15次"}})";

    // Opening the page loads the period chosen (the first one at start).
    r->source_left1Click(4);
    // The type in the address is the list row plus one: the first row asks for type 1, and row 2,
    // clicked further down, for type 3.
    QCOMPARE(r.service.requests.first(), QString("report/getEyeData/user_id/7/type/1"));
    QCOMPARE(page->report_use_eye->text(), QString("126"));
    QCOMPARE(page->report_protect_eye->text(), QString("38"));
    QCOMPARE(page->report_protect_eyetime->text(), QString("15次"));

    r.service.requests.clear();
    // The error reply carries figures of its own, all zero. If the page read them despite the code
    // 1, the 126 checked below would turn into 0.
    r.service.replies["report/getEyeData"] = R"({"error_code":1,"msg":"no","data":{"use_eye_time":"0","moist_eye_time":0,"health_eye_count":"0"}})";
    page->report_btnClick();
    QTest::mouseClick(page->report_list->viewport(), Qt::LeftButton, {},
                      page->report_list->visualItemRect(page->report_list->item(2)).center());
    QCOMPARE(r.service.requests, QStringList{"report/getEyeData/user_id/7/type/3"});
    // The chosen period stays on the button even though its figures could not be loaded.
    QCOMPARE(page->report_btn->text(), QString("半年"));
    QVERIFY(page->report_list->isHidden());
    QCOMPARE(page->report_use_eye->text(), QString("126"));   // an error changes nothing
    QVERIFY(r.box.shown.isEmpty());
}

void ReportPageTest::monthlyReportOpensInReportWindow_data()
{
    QTest::addColumn<bool>("pictureArrives");
    QTest::newRow("picture") << true;
    QTest::newRow("download fails") << false;
}

// The message box's "获取报告": the report page opened as from the left panel, a 200 ms pause, the
// report's address, its picture in TReport.
void ReportPageTest::monthlyReportOpensInReportWindow()
{
    QFETCH(bool, pictureArrives);
    Reports r;
    r.logIn("1", "1");
    r->showPage(PageIndex::FatigueTest);
    // The slashes are escaped in the JSON; the stored address and the one downloaded must have
    // them plain.
    r.service.replies["report/report"] = R"({"error_code":0,"msg":"ok","data":"http:\/\/127.0.0.1:9\/reports\/m.png"})";
    if (!pictureArrives)
        r.service.picture.clear();
    // A picture from an earlier showing is not shown again.
    r->reportWindow().setPicture(QImage(10, 10, QImage::Format_RGB32));

    QImage shown;
    QString name;
    // The script has to stand before fetchReport(), because the report window opens and is closed
    // again within that call. It copies the picture and the title first and then clicks the close
    // button; the checks after the call use the copies.
    Script script(r.t.clock, {{[&] { return r->reportWindow().isVisible(); },
                               [&] {
                                   shown = r->reportWindow().picture();
                                   name = r->reportWindow().report_title_label->text();
                                   r->reportWindow().report_closebtn->click();
                               }}});
    r->fetchReport();

    QVERIFY(script.done());
    QVERIFY(noModal());
    QCOMPARE(r->TabControl1->currentIndex(), 3);
    // The order matters: opening the page loads its figures, then the click is recorded, and last
    // the report's address is asked for.
    QCOMPARE(r.service.requests,
             (QStringList{"report/getEyeData/user_id/7/type/1", "integral/clickRecord/user_id/7/position/6", "report/report/user_id/7"}));
    // times runs parallel to requests, so the pause is measured between the recorded click (1) and
    // the request for the address (2).
    QVERIFY(r.service.times[2] - r.service.times[1] >= 200);
    QCOMPARE(r.t.state.PictureUrl, QString("http://127.0.0.1:9/reports/m.png"));
    QCOMPARE(r.service.pictures, QStringList{"http://127.0.0.1:9/reports/m.png"});
    QCOMPARE(name, QString("健眼报告"));
    QCOMPARE(r->reportWindow().fileName(), QString("健眼报告"));
    // The window opens even when the download fails, but then with no picture: the 10 by 10 one
    // set earlier must be gone.
    QCOMPARE(shown.isNull(), !pictureArrives);
    if (pictureArrives)
        QCOMPARE(shown.size(), QSize(40, 60));
}

void ReportPageTest::loginLevelSentAsNumberOrString_data()
{
    QTest::addColumn<QString>("lastResult");   // the JSON of last_result in the login reply
    QTest::addColumn<QString>("isShow");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reportActive");
    QTest::newRow("numbers") << "3" << "1" << 3 << true;
    QTest::newRow("strings") << R"("2")" << R"("1")" << 2 << true;
    QTest::newRow("no level yet, as a string") << R"("0")" << R"("0")" << 0 << false;
    QTest::newRow("no number at all") << R"("")" << "0" << 0 << false;
}

// The page shows "未获取" before any login, and a login's level counts whether the service sends it
// as a number or as a string; an unreadable level leaves "未获取", never an empty ring.
void ReportPageTest::loginLevelSentAsNumberOrString()
{
    QFETCH(QString, lastResult);
    QFETCH(QString, isShow);
    QFETCH(int, level);
    QFETCH(bool, reportActive);
    AccountProgram p;
    // Starts from the fixture's full login reply and replaces just two members, so everything else
    // a login needs stays valid. ordered_json keeps the members in their order when dumped.
    auto json = nlohmann::ordered_json::parse(p.fullLoginReply().toStdString());
    json["data"]["last_result"] = nlohmann::ordered_json::parse(lastResult.toStdString());
    json["data"]["is_show"] = nlohmann::ordered_json::parse(isShow.toStdString());
    p.replyToLogin(QByteArray::fromStdString(json.dump()));
    ReportPage* page = p.main()->reportPage();
    // The ring is drawn when the page is first shown, so look at it as the user would.
    p.main()->TabControl1->setCurrentWidget(page);
    p.main()->show();
    // Taken before the login as the reference for level 0. It must not be null, or the comparison
    // after the login would mean little.
    const QImage notYet = page->report_state->pixmap().toImage();
    QVERIFY(!notYet.isNull());
    QCOMPARE(page->resultLevel(), 0);

    p.logIn();
    // Proves that the login went through; without this, the rows expecting level 0 would pass even
    // if nothing had happened.
    QCOMPARE(p.t.state.UserId, QStringLiteral("7"));
    QCOMPARE(page->resultLevel(), level);
    const QImage shown = page->report_state->pixmap().toImage();
    QVERIFY(!shown.isNull());
    // Checked both ways: level 0 must leave the picture unchanged, and every other level in the
    // table must change it.
    QCOMPARE(shown == notYet, level == 0);
    QCOMPARE(page->reportAvailable(), reportActive);
}
