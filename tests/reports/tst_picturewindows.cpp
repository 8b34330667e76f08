#include "tst_reports.h"

#include "core/ShowMessages.h"
#include "reports/TPic.h"
#include "reports/TReport.h"
#include "ReportsFixture.h"
#include "SaveDialog.h"
#include "widgets/RectButton.h"

#include <QToolButton>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

void PictureWindowsTest::savedAsJpegByTheFilesOwnSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "report" << "report.jpg";
    QTest::newRow("jpg inside the name") << "has_jpg_inside" << "has_jpg_inside.jpg";
    QTest::newRow("in a folder named jpgs") << "jpgs/report" << "jpgs/report.jpg";
    QTest::newRow("jpg inside, another extension") << "myjpg.png" << "myjpg.png.jpg";
    QTest::newRow("another extension") << "b.png" << "b.png.jpg";
    QTest::newRow("jpg") << "a.jpg" << "a.jpg";
    QTest::newRow("JPG") << "a.JPG" << "a.JPG";
    QTest::newRow("jpeg") << "a.jpeg" << "a.jpeg";
}

void PictureWindowsTest::savedAsJpegByTheFilesOwnSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    Reports r;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("jpgs")));
    TReport& window = r->reportWindow();
    QImage picture;
    picture.loadFromData(r.service.picture);
    window.setPicture(picture);
    window.setFileName(QStringLiteral("健眼报告"));
    bool seen = false;
    QString proposed;
    answerSaveDialog(dir.filePath(chosen), &seen, &proposed);
    window.useredit_commit->click();
    QVERIFY(seen);
    QCOMPARE(proposed, QStringLiteral("健眼报告"));
    QCOMPARE(filesUnder(dir.path()), QStringList{written});
    QVERIFY(isJpeg(dir.filePath(written)));
    QCOMPARE(QImage(dir.filePath(written)).size(), QSize(40, 60));
    QVERIFY(r.box.shown.isEmpty());
}

// Saved straight from a page the message takes the dimming with it (mode 2); over the open window it
// leaves it to the window (mode 0). A cancelled dialog writes and says nothing.
void PictureWindowsTest::saveProblemsAreTold_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("chosen");   // empty: cancelled
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no picture") << false << "x" << false << false << QStringList{"2:图片暂不可用！"};
    QTest::newRow("cancelled") << true << "" << false << true << QStringList();
    QTest::newRow("folder gone") << true << "gone/x" << false << true << QStringList{"2:图片保存失败！"};
    QTest::newRow("folder gone, over the window") << true << "gone/x" << true << true << QStringList{"0:图片保存失败！"};
}

void PictureWindowsTest::saveProblemsAreTold()
{
    QFETCH(bool, picture);
    QFETCH(QString, chosen);
    QFETCH(bool, windowShown);
    QFETCH(bool, asked);
    QFETCH(QStringList, messages);
    Reports r;
    QTemporaryDir dir;
    TReport& window = r->reportWindow();
    QImage shown;
    if (picture)
        shown.loadFromData(r.service.picture);
    window.setPicture(shown);
    window.setFileName(QStringLiteral("优惠券"));
    bool seen = false;
    // A dialog that should not come is refused by a timer of this row's own, so that no answer is
    // left waiting for the next row's dialog.
    QTimer unexpected;
    unexpected.setInterval(5);
    connect(&unexpected, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    auto save = [&] {
        if (asked)
            answerSaveDialog(chosen.isEmpty() ? QString() : dir.filePath(chosen), &seen);
        else
            unexpected.start();
        window.useredit_commit->click();
    };
    if (windowShown) {
        Script script(r.t.clock, {{[&] { return window.isVisible(); },
                                   [&] {
                                       save();
                                       window.report_closebtn->click();
                                   }}});
        window.showPicture();
        QVERIFY(script.done());
    } else {
        save();
    }
    QTRY_VERIFY_WITH_TIMEOUT(noModal(), 10000);
    QCOMPARE(seen, asked);
    QCOMPARE(r.box.shown, messages);
    QVERIFY(filesUnder(dir.path()).isEmpty());
}

// "下  载" of the message box saves at once; a save that fails shows its message in the same box,
// and closing that ends both showings.
void PictureWindowsTest::failedSaveFromTheMessageBoxCloses()
{
    Reports r(true);
    r.t.state.UserId = QStringLiteral("7");
    QString firstText, secondText;
    Script script(r.t.clock,
                  {{[&] { return r.realBox->isVisible(); },
                    [&] {
                        firstText = r.realBox->Message_label->text();
                        r.realBox->change_pwd_cancel_btn->click();
                    }},
                   {[&] { return r.realBox->isVisible(); },
                    [&] {
                        secondText = r.realBox->Message_label->text();
                        r.realBox->Message_Box_btn->click();
                    }}});
    // A showing left waiting would never return: after a ceiling the box is shown and closed once
    // more, which ends it.
    bool stuck = false;
    QTimer::singleShot(10000, r.realBox.get(), [&] {
        stuck = true;
        r.realBox->show();
        r.realBox->close();
    });
    // No code picture was fetched, so the save has nothing to write.
    r.t.state.MessageBoxMode = BoxMode::PromotionCode;
    showmessages(r.t.state, r.t.windows, QStringLiteral("个人专属码已生成"));
    QVERIFY(!stuck);
    QVERIFY(script.done());
    QCOMPARE(firstText, QStringLiteral("个人专属码已生成"));
    QCOMPARE(secondText, QStringLiteral("图片暂不可用！"));
    QVERIFY(r.realBox->isHidden());
    QVERIFY(r->LightSource_bg->isHidden());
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
