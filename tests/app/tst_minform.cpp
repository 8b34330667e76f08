/*
 * Drives the update and about dialog from inside its own modal loop and checks what the user would
 * see. Each test builds a Dialog, queues a scene with whileShown, then calls checkForUpdate or
 * showAbout, which blocks until the dialog closes. The scene must therefore be queued first, and
 * what it saw is carried out in locals for checks after the call returns. Scripted JSON from
 * reply() takes the place of the service's answer and decides which texts the dialog shows.
 */
#include "tst_app.h"

#include "app/SelfUpdate.h"
#include "app/Tminform.h"
#include "FakePorts.h"
#include "LocalService.h"
#include "platform/linux/CurlHttpClient.h"
#include "RecordingService.h"
#include "TestContext.h"
#include "widgets/ArtButton.h"
#include "widgets/RectButton.h"

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The dialog over a stand-in main window at (100, 50), with a scripted service.
struct Dialog {
    // Declaration order matters: update and form are built from t.ctx, and form from update, so t
    // comes first and is destroyed last.
    TestContext t;
    FakeMainWindow main;
    RecordingService service;
    SelfUpdate update{t.ctx};
    Tminform form{t.ctx, update};

    Dialog()
    {
        // form is already constructed at this point, so these pointers serve only what it does
        // afterwards.
        t.windows.main = &main;
        t.ctx.service = &service;
        main.window->setGeometry(100, 50, 950, 570);
        // Owned by main.window; its width is the 95 in the centring formula further down.
        auto* panel = new QWidget(main.window);
        panel->setObjectName(QStringLiteral("left_panel"));
        panel->resize(95, 570);
    }
    void versionReply(const QString& reply) { service.replies[QStringLiteral("message/getVersion")] = reply; }

    // Runs `shown` once the dialog is up, inside its modal loop; the dialog must be closed by then.
    template <class Shown>
    void whileShown(Shown shown)
    {
        // The zero timer fires only when an event loop runs, here the dialog's own. The lambda
        // copies `shown`, but whatever `shown` captured by reference must outlive the blocking
        // call.
        QTimer::singleShot(0, &form, [this, shown] {
            shown();
            // A failed QVERIFY or QCOMPARE returns only from `shown`, so this close still runs and
            // a failing test does not hang in the modal loop.
            if (form.isVisible())
                form.close();
        });
    }
};

QString reply(const QString& code, const QString& version, const QString& content)
{
    // The code goes in unquoted, as a JSON number. Nothing is escaped, so a quote or backslash in
    // an argument would break the JSON.
    return QStringLiteral(R"({"error_code":%1,"msg":"ok","data":{"version":"%2","content":"%3"}})").arg(code, version, content);
}

}  // namespace

void MinformTest::latestVersionIsConfirmed_data()
{
    QTest::addColumn<QString>("serviceReply");
    QTest::newRow("same version") << reply("0", "2020.12.10.1", "");
    // The version offered is newer, but error_code 1 outweighs it and the dialog still reports the
    // installed one.
    QTest::newRow("service error") << reply("1", "2021.1.1.1", "a;b");
    QTest::newRow("no reply") << QString();
}

void MinformTest::latestVersionIsConfirmed()
{
    QFETCH(QString, serviceReply);
    Dialog d;
    d.versionReply(serviceReply);
    QSignalSpy ended(&d.update, &SelfUpdate::ended);
    // Read straight after the click, before whileShown closes the dialog itself; it also stays
    // false if an earlier check in the scene fails.
    bool closedByButton = false;
    d.whileShown([&] {
        QCOMPARE(d.form.minform_title->text(), QStringLiteral("检测更新"));
        QVERIFY(d.form.minform_update_layout->isVisible() && !d.form.minform_about_layout->isVisible());
        QCOMPARE(d.form.minform_update_label1->text(), QStringLiteral("恭 喜 您"));
        QCOMPARE(d.form.minform_update_label2->text(), QStringLiteral("当 前 安 装 版 本 为 最 新 版 本"));
        QCOMPARE(d.form.minform_update_label3->text(), QStringLiteral("2020.12.10.1"));
        QCOMPARE(d.form.minform_update_btn->label()->text(), QStringLiteral("确  定"));
        QTest::mouseClick(d.form.minform_update_btn, Qt::LeftButton);
        closedByButton = !d.form.isVisible();
    });
    d.form.checkForUpdate();
    QVERIFY(closedByButton);
    QCOMPARE(d.service.requests, QStringList{"message/getVersion"});
    QCOMPARE(d.t.state.LastReply, serviceReply);
    QVERIFY(ended.isEmpty() && !d.update.running());   // no update run
    QCOMPARE(d.main.calls, (QStringList{"show_bg", "close_bg"}));
}

void MinformTest::newVersionOffersTheUpdate()
{
    Dialog d;
    d.versionReply(reply("0", "2021.3.1.2", "修复已知问题;新增健眼报告"));
    QSignalSpy ended(&d.update, &SelfUpdate::ended);
    bool closedByButton = false;
    d.whileShown([&] {
        QCOMPARE(d.form.minform_update_label1->text(), QStringLiteral("检 测 到 新 版 本"));
        QCOMPARE(d.form.minform_update_label2->text(), QStringLiteral("2021.3.1.2"));
        // The semicolon in the reply's content becomes a line break, so two entries give two lines
        // under the heading.
        QCOMPARE(d.form.minform_update_label3->text(), QStringLiteral("升级内容\r\n\n修复已知问题\n新增健眼报告"));
        QCOMPARE(d.form.minform_update_btn->label()->text(), QStringLiteral("立即更新"));
        // Without an HTTP client the run ends at once, and the dialog with it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^update: there is no HTTP client"));
        QTest::mouseClick(d.form.minform_update_btn, Qt::LeftButton);
        closedByButton = !d.form.isVisible();
    });
    d.form.checkForUpdate();
    QVERIFY(closedByButton);
    QCOMPARE(ended.size(), 1);   // the button ran the update
}

// While the run that "立即更新" started goes on, the dialog shows it and stays; its close button closes
// it, and the run goes on without it.
void MinformTest::updateRunShowsItsProgress()
{
    Dialog d;
    LocalService web;
    CurlHttpClient http;
    d.t.ctx.http = &http;
    d.t.state.DataFolder = d.t.dir.path();
    d.t.ctx.program.installerUrl = web.baseUrl() + QStringLiteral("download/QorvexDL.exe");
    LocalService::Reply held{"#!/bin/sh\n", 200, "application/octet-stream"};
    held.held = true;   // the size is not known yet: the run waits for it
    web.reply(QStringLiteral("/download/QorvexDL.exe"), held);
    d.versionReply(reply("0", "2021.3.1.2", ""));

    bool stayed = false;
    int shownValue = -1;
    bool runGoesOn = false;
    d.whileShown([&] {
        QTest::mouseClick(d.form.minform_update_btn, Qt::LeftButton);
        stayed = d.form.isVisible() && d.form.minform_update_progress->isVisible() && !d.form.minform_update_btn->isEnabled();
        // Emitted by hand because the held download reports no size. The bar counts in
        // thousandths: 300 of 1200 gives 250.
        emit d.update.progress(300, 1200);
        shownValue = d.form.minform_update_progress->value();
        d.form.Close_btn->click();
        runGoesOn = !d.form.isVisible() && d.update.running();
    });
    d.form.checkForUpdate();
    QVERIFY(stayed);
    QCOMPARE(shownValue, 250);
    QVERIFY(runGoesOn);
    QVERIFY(d.form.minform_update_btn->isEnabled());
    // Both calls run while http and web still exist; declared after d, they are destroyed before
    // it.
    d.update.release();
    web.releaseHeld();
}

void MinformTest::aboutBoxAndItsLink()
{
    Dialog d;
    // Noted during the scene, since a closed dialog's layouts no longer count as visible.
    bool layouts = false;
    d.whileShown([&] {
        QCOMPARE(d.form.minform_title->text(), QStringLiteral("关于"));
        QCOMPARE(d.form.minform_about_label2->text(), QStringLiteral("版本：2020.12.10.1"));
        QCOMPARE(d.form.SpeedButton1->text(), QStringLiteral("《Ravossa用户协议及隐私政策》"));
        layouts = d.form.minform_about_layout->isVisible() && !d.form.minform_update_layout->isVisible();
        QTest::mouseClick(d.form.SpeedButton1, Qt::LeftButton);
    });
    d.form.showAbout();
    QVERIFY(layouts);
    QVERIFY(!d.form.isVisible());
    QVERIFY(d.main.calls.contains("menu4Click"));
    QCOMPARE(d.main.calls.last(), QStringLiteral("close_bg"));
    QVERIFY(d.service.requests.isEmpty());
}

void MinformTest::dialogIsCentredOverThePageArea_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("expected");
    // left = Round((95 + 950 - 301) x scale / 2 + 100), top = Round(50 + (570 - 470) x scale / 2)
    QTest::newRow("1.0") << 1.0 << QPoint(472, 100);
    // Only the sizes scale, not the window's position: 744 x 1.5 / 2 + 100 = 658, and 50 + 100 x
    // 1.5 / 2 = 125.
    QTest::newRow("1.5") << 1.5 << QPoint(658, 125);
}

void MinformTest::dialogIsCentredOverThePageArea()
{
    QFETCH(double, scale);
    QFETCH(QPoint, expected);
    Dialog d;
    // Set after the dialog is built, so the position has to be worked out when it is shown.
    d.t.state.UiScaleY = scale;
    QPoint at;
    d.whileShown([&] { at = d.form.pos(); });
    d.form.showAbout();
    QCOMPARE(at, expected);
}
