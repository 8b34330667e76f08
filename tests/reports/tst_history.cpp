/*
 * Checks the report history from the reply to the rows on screen, and what a click on a report's
 * card does. Reports are laid out three to a row, and the parts of a card carry the picture's
 * address in their tags. A click fetches that picture; the place clicked then decides between the
 * save dialog, for the download icon, and the report window, for the rest of the card. The click
 * test therefore works with real window coordinates, after layout and scrolling.
 */
#include "tst_reports.h"

#include "lists/ListView.h"
#include "reports/ReportHistoryPage.h"
#include "reports/TReport.h"
#include "ReportsFixture.h"
#include "widgets/RectButton.h"

#include <QToolButton>

#include <QImageReader>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a history of `count` reports numbered from one; a single arg call fills all three
// markers, so k = 3 gives 2025年3月, three hours and r3.png. The raw string keeps the backslashes,
// so the addresses arrive with JSON's escaped slashes and must come out as plain ones.
QString historyReply(int count)
{
    QStringList reports;
    for (int k = 1; k <= count; ++k)
        reports << QStringLiteral(R"({"date":"2025年%1月","content":"本月用眼%1小时","report_url":"http:\/\/127.0.0.1:9\/r%1.png","report_result":"良好"})")
                       .arg(k);
    // The reports go in last, so no later arg call searches their text for markers.
    return QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"count":%1,"info":[%2]}})").arg(count).arg(reports.join(u','));
}

}  // namespace

// Four reports make two rows: 1 to 3 in the first, 4 alone in the second. Each column owns three
// numbers in a row, for date, content and result: column 1 has Text01 to Text03, column 2 Text04
// to Text06, column 3 Text07 to Text09. The images are numbered by column in the same way.
void ReportHistoryTest::reportsFillRowsOfThree()
{
    Reports r;
    r.logIn();
    r.service.replies["report/getMyReport"] = historyReply(4);
    r->reportPage()->report_history->click();

    QCOMPARE(r.service.requests, QStringList{"report/getMyReport/user_id/7"});
    QCOMPARE(r->TabControl1->currentIndex(), 7);
    ReportHistoryPage* page = r->reportHistoryPage();
    QVERIFY(!page->ListView2->isHidden());
    QVERIFY(page->report_listview_label->isHidden());
    QCOMPARE(page->ListView2->count(), 2);
    const ListItem& first = page->ListView2->item(0);
    const ListItem& second = page->ListView2->item(1);
    QCOMPARE(first.text(u"Text01"), QString("2025年1月"));
    QCOMPARE(first.text(u"Text05"), QString("本月用眼2小时"));
    QCOMPARE(first.text(u"Text09"), QString("良好"));
    QCOMPARE(first.picture(u"Image01").file, QString(":/reports/cardBlue.svg"));
    QCOMPARE(first.picture(u"Image04").file, QString(":/reports/cardGreen.svg"));
    QCOMPARE(first.picture(u"Image07").file, QString(":/reports/cardOrange.svg"));
    QCOMPARE(first.picture(u"Image09").file, QString(":/reports/download.svg"));
    // Texts and images of the third column all carry the third report's address, so whichever part
    // is hit leads to the same picture.
    for (const char* name : {"Text07", "Text08", "Text09", "Image07", "Image08", "Image09"})
        QCOMPARE(first.tagText(QString::fromLatin1(name)), QString("http://127.0.0.1:9/r3.png"));
    QCOMPARE(second.text(u"Text01"), QString("2025年4月"));
    QCOMPARE(second.tagText(u"Image01"), QString("http://127.0.0.1:9/r4.png"));
    QVERIFY(second.text(u"Text04").isEmpty());
    QVERIFY(second.picture(u"Image04").isNull());   // an empty column shows no card
    QVERIFY(second.tagText(u"Image04").isEmpty());
    QCOMPARE(second.style, QString("GY3"));
    QCOMPARE(r->Timer2Tag, RestyleCode::ReportHistory);
    QVERIFY(r->Timer2->isActive());

    page->report_history_back->click();
    QCOMPARE(r->TabControl1->currentIndex(), 3);
}

void ReportHistoryTest::emptyHistoryShowsTheNote()
{
    Reports r;
    r.logIn();
    r.service.replies["report/getMyReport"] = R"({"error_code":0,"msg":"ok","data":{"count":0,"info":[]}})";
    r->reportHistoryPage()->report_historyClick();
    ReportHistoryPage* page = r->reportHistoryPage();
    QCOMPARE(r->TabControl1->currentIndex(), 7);
    QVERIFY(page->ListView2->isHidden());
    QVERIFY(!page->report_listview_label->isHidden());
    QCOMPARE(page->report_listview_label->text(), QString("您还未曾获取过眼健康管理报告\r\n每月底到月初将会开放入口，请多留意"));
    // With no rows there is nothing to restyle, so the timer must stay off.
    QVERIFY(!r->Timer2->isActive());
}

// `report` is the number of the report whose picture must be fetched, counted along the rows: row
// 3, column 2 is 2 * 3 + 2 = 8. The points 455 and 463 at the same height lie just inside and just
// outside the icon, which pins its right edge.
void ReportHistoryTest::downloadIconSavesElsewhereShows_data()
{
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QPoint>("at");   // in the list, as the pointer is
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("report");
    QTest::newRow("download icon of row 2") << 4 << 0 << QPoint(200, 360) << true << 4;
    QTest::newRow("the same card elsewhere") << 4 << 0 << QPoint(100, 360) << false << 4;
    QTest::newRow("middle card's icon") << 4 << 0 << QPoint(455, 165) << true << 2;
    QTest::newRow("beside the icon") << 4 << 0 << QPoint(463, 165) << false << 2;
    QTest::newRow("scrolled: icon of row 3, column 2") << 10 << 200 << QPoint(455, 360) << true << 8;
}

void ReportHistoryTest::downloadIconSavesElsewhereShows()
{
    QFETCH(int, reports);
    QFETCH(int, scroll);
    QFETCH(QPoint, at);
    QFETCH(bool, save);
    QFETCH(int, report);
    Reports r;
    r.logIn();
    r.service.replies["report/getMyReport"] = historyReply(reports);
    r->reportHistoryPage()->report_historyClick();
    // Runs the timer's handler at once instead of waiting for it, so the rows have their final
    // form before anything is clicked.
    r->Timer2Timer();
    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r.main.get()));
    ListView* list = r->reportHistoryPage()->ListView2;
    // The scroll bar has no range until the rows are laid out, and setValue clamps to that range;
    // the check after it makes sure the scroll really took.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(scroll);
    QCOMPARE(list->verticalScrollBar()->value(), scroll);

    QTemporaryDir dir;
    bool dialogShown = false;
    bool windowShown = false;
    // The answer to the dialog is arranged before the click, which may not return while the dialog
    // is open.
    if (save)
        answerSaveDialog(dir.filePath("report"), &dialogShown);
    // In the rows that save, this step's condition never holds, so a report window opening there
    // would not be closed by it and windowShown would stay false.
    Script script(r.t.clock, {{[&] { return !save && r->reportWindow().isVisible(); },
                               [&] {
                                   windowShown = true;
                                   r->reportWindow().reject();
                               }}});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY_WITH_TIMEOUT(noModal(), 10000);

    // The position is kept as the pointer has it in the view, without the scroll offset: the
    // scrolled row still expects 360, not 560.
    QCOMPARE(r.t.state.ListMouseX, double(at.x()));
    QCOMPARE(r.t.state.ListMouseY, double(at.y()));
    QCOMPARE(r.service.pictures, QStringList{QStringLiteral("http://127.0.0.1:9/r%1.png").arg(report)});
    QCOMPARE(dialogShown, save);
    QCOMPARE(windowShown, !save);
    QCOMPARE(r->reportWindow().fileName(), QString("健眼报告"));
    // The name was chosen without an extension, so .jpg must have been added. The picture arrives
    // as PNG, so finding JPEG in the file shows it was encoded anew, at its full size.
    if (save) {
        QCOMPARE(QImageReader(dir.filePath("report.jpg")).format(), QByteArray("jpeg"));
        QCOMPARE(QImage(dir.filePath("report.jpg")).size(), QSize(40, 60));
    }
}
