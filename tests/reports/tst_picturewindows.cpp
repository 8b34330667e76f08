#include "tst_reports.h"

#include "ReportsFixture.h"
#include "reports/TPic.h"
#include "reports/TReport.h"
#include "mainwindow/RectButton.h"

#include <QToolButton>

#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

void PictureWindowsTest::saveNameRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("no extension") << "report" << "report.jpg" << QByteArray("jpeg");
    QTest::newRow("jpg inside the name") << "myjpg.png" << "myjpg.png" << QByteArray("png");
    QTest::newRow("jpg") << "a.jpg" << "a.jpg" << QByteArray("jpeg");
    QTest::newRow("another format") << "b.png" << "b.png.jpg" << QByteArray("jpeg");
}

void PictureWindowsTest::saveNameRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    Reports r;
    QTemporaryDir dir;
    TReport& window = r->reportWindow();
    QImage picture;
    picture.loadFromData(r.service.picture);
    window.setPicture(picture);
    QCOMPARE(TReport::saveName(dir.filePath(chosen)), dir.filePath(written));
    QVERIFY(window.saveAs(dir.filePath(chosen)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(QImageReader(dir.filePath(written)).format(), format);

    // "另 存 为" asks where to, and a cancelled dialog writes nothing.
    answerSaveDialog(QString());
    window.useredit_commit->click();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void PictureWindowsTest::windowsDimCentreAndClose()
{
    Reports r;
    r->move(300, 200);
    TReport& report = r->reportWindow();
    TPic& pic = r->picWindow();
    QPoint reportAt, picAt;
    bool dimmedUnderReport = false;
    bool dimmedUnderPic = false;
    QSize picShown;
    Script script(r.t.clock,
                  {{[&] { return report.isVisible(); },
                    [&] {
                        dimmedUnderReport = !r->LightSource_bg->isHidden();
                        reportAt = report.pos();
                        report.report_closebtn->click();
                    }},
                   {[&] { return pic.isVisible(); },
                    [&] {
                        dimmedUnderPic = !r->LightSource_bg->isHidden();
                        picAt = pic.pos();
                        picShown = pic.pic_image->pixmap().deviceIndependentSize().toSize();
                        QTest::mouseClick(pic.pic_image, Qt::LeftButton);
                    }}});
    report.setPicture(QImage(2000, 3000, QImage::Format_RGB32));
    report.showPicture();
    QImage tall(100, 400, QImage::Format_RGB32);
    tall.fill(Qt::red);
    pic.showPicture(tall);

    QVERIFY(script.done());
    QVERIFY(dimmedUnderReport);
    QVERIFY(dimmedUnderPic);
    QVERIFY(r->LightSource_bg->isHidden());
    // Centred over the page area, right of the 95 wide left panel: (95 + 950 - w) / 2, (570 - h) / 2.
    QCOMPARE(reportAt, QPoint(300 + 107, 200 - 100));
    QCOMPARE(picAt, QPoint(300 + 273, 200 - 131));
    QCOMPARE(picShown, QSize(208, 833));   // fits the window, proportions kept
    QVERIFY(pic.isHidden());
}
