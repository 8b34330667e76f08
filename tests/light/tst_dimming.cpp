#include "tst_light.h"

#include "LightFixture.h"
#include "mainwindow/TMessage_Boxs.h"
#include "storage/RecordLine.h"

#include <QLabel>
#include <QProperty>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

void DimmingTest::knobsStopAtTheEnds()
{
    LightFixture f;
    DimmingPage& d = f.dimming();
    QCOMPARE(d.brightnessKnob(), 337.5);
    QCOMPARE(d.control_3_3_L->geometry(), QRect(186, 338, 29, 30));

    // Not held: the pointer moves over it without effect.
    d.control_3_3_LMouseMove(-50);
    QCOMPARE(d.brightnessKnob(), 337.5);

    d.control_3_3_LMouseDown();
    QCOMPARE(f.t.state.AdjustSide, QStringLiteral("1"));
    d.control_3_3_LMouseMove(5);   // 10 above the knob's middle
    QCOMPARE(d.brightnessKnob(), 327.5);
    d.control_3_3_LMouseMove(-1000);
    QCOMPARE(d.brightnessKnob(), 220.0);
    QCOMPARE(d.control_3_3_L->y(), 220);
    d.control_3_3_LMouseMove(2000);
    QCOMPARE(d.brightnessKnob(), 455.0);
    QCOMPARE(d.control_3_3_L->x(), 186);

    d.control_3_3_RMouseDown();
    QCOMPARE(f.t.state.AdjustSide, QStringLiteral("2"));
    d.control_3_3_RMouseMove(-1000);
    QCOMPARE(d.colourKnob(), 220.0);
    QCOMPARE(d.control_3_3_R->x(), 613);
    d.Timer1->stop();

    // Opening the page forgets which knob was pressed.
    f.main->source_left1Click(2);
    QCOMPARE(f.t.state.AdjustSide, QStringLiteral("0"));
}

void DimmingTest::releaseSendsOneCommandAfterTheDelay_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("logged in: the colour goes to the service") << "8" << QStringList{"message/getAdjustList/user_id/8/type/2/num/50"};
    QTest::newRow("logged out: no report") << "" << QStringList();
}

void DimmingTest::releaseSendsOneCommandAfterTheDelay()
{
    QFETCH(QString, user);
    QFETCH(QStringList, reports);
    LightFixture f;
    f.holdBox();
    f.t.state.UserId = user;
    f.t.state.ModeIndex = "5";
    f.ball->setModeCaption(QStringLiteral("程序工作者"));
    DimmingPage& d = f.dimming();
    const int before = int(f.t.hid.commandsReceived().size());
    f.service.requests.clear();   // the box's own report

    // Leaving a knob that is not held sends nothing.
    d.control_3_3_RMouseLeave();
    QVERIFY(!d.Timer1->isActive());

    d.setBrightnessKnob(220);
    d.control_3_3_RMouseDown();
    d.setColourKnob(455 - 51 * 2.35);
    d.control_3_3_RMouseUp();
    QVERIFY(d.Timer1->isActive());
    QCOMPARE(d.Timer1->interval(), 200);
    // A restart stops and starts the timer, which its "active" property reports twice; a restarted timer
    // may well get its old id back, so the id would not tell.
    int activeChanges = 0;
    const QPropertyNotifier watch = d.Timer1->bindableActive().addNotifier([&] { ++activeChanges; });

    // A second release before the send does not put it off; the send takes the knobs as they are then.
    d.control_3_3_RMouseDown();
    d.control_3_3_RMouseLeave();
    QCOMPARE(activeChanges, 0);
    QVERIFY(d.Timer1->isActive());
    d.setColourKnob(455 - 52 * 2.35);
    d.setColourKnob(455 - 51 * 2.35);

    QSignalSpy sent(d.Timer1, &QTimer::timeout);
    QVERIFY(sent.wait(10000));
    QCOMPARE(f.t.hid.commandsReceived().mid(before), QStringList{"SCD=3,2,46,32,01"});
    QVERIFY(!d.Timer1->isActive());
    QCOMPARE(f.service.requests, reports);
    QCOMPARE(f.ball->Model_Select->text(), QStringLiteral("静态调光模式"));
    QCOMPARE(f.t.state.ModeIndex, QStringLiteral("0"));
    QCOMPARE(decodeRecordLine(f.t.settings.values.value("iniQorvex_5")), QStringLiteral("0"));

    // No knob pressed since the page was opened: the command goes, no report.
    f.main->source_left1Click(2);
    f.service.requests.clear();
    d.Timer1Timer();
    QCOMPARE(f.t.hid.commandsReceived().size(), before + 2);
    QVERIFY(f.service.requests.filter("getAdjustList").isEmpty());
}

void DimmingTest::noBoxSaysSoAndChangesNothing()
{
    LightFixture f;
    f.t.state.UserId = "8";
    f.t.state.ModeIndex = "5";
    f.ball->setModeCaption(QStringLiteral("程序工作者"));
    DimmingPage& d = f.dimming();
    d.control_3_3_LMouseDown();
    d.control_3_3_LMouseMove(-85);
    d.control_3_3_LMouseUp();
    d.Timer1Timer();
    QCOMPARE(f.box.shown, QStringList{"2:您的设备未连接\r请将设备连接电脑"});
    QVERIFY(f.service.requests.isEmpty());
    QCOMPARE(f.t.state.ModeIndex, QStringLiteral("5"));
    QCOMPARE(f.ball->Model_Select->text(), QStringLiteral("程序工作者"));
    QCOMPARE(d.brightnessKnob(), 237.5);
}

// The message box itself, not the recording one: the text it shows breaks where the CR is.
void DimmingTest::noBoxMessageShowsItsTwoLines()
{
    LightFixture f;
    TMessage_Boxs box(f.t.ctx, *f.main);
    f.t.windows.box = &box;
    QString shown;
    QTimer::singleShot(0, &box, [&] {
        shown = box.Message_label->text();
        box.Message_Box_btnClick(box.Message_Box_closebtn);
    });
    QTimer::singleShot(10000, &box, [&] { box.hide(); });   // a ceiling, should the box stay open
    f.dimming().Timer1Timer();
    QCOMPARE(shown, QStringLiteral("您的设备未连接\n请将设备连接电脑"));
    f.t.windows.box = &f.box;
}

void DimmingTest::knobsFollowTheBoxOnShow_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("brightnessTop");
    QTest::addColumn<int>("colourTop");
    QTest::newRow("static light") << 3 << 60 << 20 << 314 << 267;
    QTest::newRow("static light, colour past the scale") << 3 << 100 << 180 << 220 << 455;
    QTest::newRow("a programme plays") << 1 << 60 << 20 << 338 << 338;
}

void DimmingTest::knobsFollowTheBoxOnShow()
{
    QFETCH(int, state);
    QFETCH(int, brightness);
    QFETCH(int, colour);
    QFETCH(int, brightnessTop);
    QFETCH(int, colourTop);
    LightFixture f;
    DimmingPage& d = f.dimming();
    d.setBrightnessKnob(400);
    d.setColourKnob(400);
    f.ball->link->IWater_mode = quint16(state);
    f.ball->link->IWater_LTemp = quint16(brightness);
    f.ball->link->IWater_RTemp = quint16(colour);
    f.main->show();
    QCOMPARE(d.control_3_3_L->y(), brightnessTop);
    QCOMPARE(d.control_3_3_R->y(), colourTop);
    f.main->close();
}
