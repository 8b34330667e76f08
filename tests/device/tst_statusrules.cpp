/*
 * Tests what a status report from the box does to the caption, the mode index, the eye-care timer
 * and the records sent to the service. The table test calls StatusRules::apply directly, as a
 * function from the status values and the mode index to an outcome. The other two send reports
 * through a connected link, from the simulator or as text with boxSays, and check the stored
 * state, the requests and the order of the calls to the host. A report that cannot be decoded in
 * full must not reach the rules.
 */
#include "tst_device.h"

#include "device/StatusRules.h"
#include "DeviceFixture.h"

#include <QTest>

namespace {
// Stands for an outcome field that was not set. An empty string could not serve, since mode 9 sets
// a caption that is really empty.
const QString keep = QStringLiteral("(keep)");
}

void StatusRulesTest::rules_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("levelA");
    QTest::addColumn<int>("levelB");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("modeIndex");
    QTest::addColumn<bool>("eyeCare");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("newModeIndex");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("reported");

    // The levels are 0 and the state is 3, yet the outcome is that of the key. The mode index
    // becomes 0, and no mode period is reported although mode 5 was given.
    QTest::newRow("key 1 wins over everything") << 3 << 0 << 0 << 1 << "5" << true << "普适模式" << "0" << true << false;
    QTest::newRow("state 2, mode 10") << 2 << 30 << 0 << 0 << "10" << true << "综合工作者" << keep << true << false;
    // One level above 0 is enough for a programme to count as running; the row with both at 0 has
    // no effect.
    QTest::newRow("state 1, level B only") << 1 << 0 << 40 << 0 << "1" << true << "色彩工作者" << keep << true << false;
    QTest::newRow("mode 13") << 1 << 10 << 10 << 0 << "13" << true << "50岁以上" << keep << true << false;
    QTest::newRow("mode 9 has an empty caption") << 1 << 10 << 10 << 0 << "9" << true << "" << keep << true << false;
    // An id without a caption of its own leaves the old caption standing, while counting and
    // saving go on as for other modes.
    QTest::newRow("mode 0 keeps the caption") << 1 << 10 << 10 << 0 << "0" << true << keep << keep << true << false;
    QTest::newRow("mode 14 keeps the caption") << 2 << 10 << 10 << 0 << "14" << true << keep << keep << true << false;
    QTest::newRow("state 1 with both levels 0") << 1 << 0 << 0 << 0 << "10" << false << keep << keep << false << false;
    QTest::newRow("state 4 counts as not off") << 4 << 50 << 50 << 0 << "10" << false << keep << keep << false << false;
    // Static light and off share a rule: a period is reported only if the mode index that came in
    // was not 0, and the index is then set to 0.
    QTest::newRow("static light after mode 5") << 3 << 60 << 40 << 0 << "5" << false << "静态调光模式" << "0" << true << true;
    QTest::newRow("static light, mode 0") << 3 << 60 << 40 << 0 << "0" << false << "静态调光模式" << "0" << true << false;
    QTest::newRow("off after mode 10") << 0 << 0 << 0 << 0 << "10" << false << "选择模式启动光盒" << "0" << true << true;
    // State 0 decides alone; a level A of 90 does not make the box count as running.
    QTest::newRow("off, mode 0") << 0 << 90 << 0 << 0 << "0" << false << "选择模式启动光盒" << "0" << true << false;
}

void StatusRulesTest::rules()
{
    QFETCH(int, state);
    QFETCH(int, levelA);
    QFETCH(int, levelB);
    QFETCH(int, key);
    QFETCH(QString, modeIndex);
    QFETCH(bool, eyeCare);
    QFETCH(QString, caption);
    QFETCH(QString, newModeIndex);
    QFETCH(bool, saved);
    QFETCH(bool, reported);

    // The order in the braces is state, level A, level B, key; all four are numbers, so a swap
    // would compile unnoticed.
    const StatusRules::Outcome o =
        StatusRules::apply({quint16(state), quint16(levelA), quint16(levelB), quint16(key)}, modeIndex);
    QCOMPARE(o.eyeCareCounting, eyeCare);
    QCOMPARE(o.caption.value_or(keep), caption);
    QCOMPARE(o.modeIndex.value_or(keep), newModeIndex);
    QCOMPARE(o.saveSettings, saved);
    QCOMPARE(o.reportModePeriod, reported);
}

void StatusRulesTest::offAndStaticReportsSendModeRecords()
{
    LinkFixture f;
    QVERIFY(f.connectBox());
    AppState& st = f.t.state;
    // The space in the user id shows that it is percent-encoded in the request, as u%207.
    st.UserId = QStringLiteral("u 7");
    st.PreviousModeId = QStringLiteral("3");
    st.ModeStartTime = QStringLiteral("1772413200");
    // 28800 seconds are eight hours, taken off the local time. The value is computed once and
    // compared later, so the fake clock must not be advanced in this test.
    const QString end = QString::number(f.t.clock.localUnixSeconds() - 28800);
    // The %20 of the escaped space also looks like a place marker to arg, but arg fills the lowest
    // number first. One call therefore replaces %1 and leaves %20 alone; a second call would
    // destroy it.
    const QString record = QStringLiteral("light/getModeRecord/user_id/u%207/mode_id/3/start_time/%1/end_time/") + end
                           + QStringLiteral("/name/2");

    // The box goes off after mode 5 and still reports its id: the open period is reported and closed.
    f.sim.switchOffWithMode(5);
    // The simulator delivers its report through the event loop, hence the waiting comparison; the
    // reports given to boxSays below are checked straight away.
    QTRY_COMPARE(f.service.requests, QStringList{record.arg(QStringLiteral("1772413200"))});
    QCOMPARE(st.ModeEndTime, end);
    QCOMPARE(st.ModeStartTime, QStringLiteral("0"));
    QCOMPARE(st.ModeIndex, QStringLiteral("0"));
    QCOMPARE(f.host.calls, (QStringList{"Timer5(0)", "caption(选择模式启动光盒)", "Save_ini"}));

    // The same id reported again: the same period once more, from start time 0.
    f.boxSays("RBV=0,00000,00,00,05,00");
    QCOMPARE(f.service.requests.size(), 2);
    // PreviousModeId is still 3, so the request goes out again, now with the start time 0 left by
    // the first report.
    QCOMPARE(f.service.requests.last(), record.arg(QStringLiteral("0")));

    // Static light reports a period only when a mode id came with it.
    f.boxSays("RBV=3,00000,2A,32,00,00");
    QCOMPARE(f.service.requests.size(), 2);
    QCOMPARE(f.host.caption, QStringLiteral("静态调光模式"));
    f.boxSays("RBV=3,00000,2A,32,05,00");
    QCOMPARE(f.service.requests.size(), 3);

    // Without an open period nothing is sent.
    st.PreviousModeId.clear();
    f.boxSays("RBV=0,00000,00,00,05,00");
    QCOMPARE(f.service.requests.size(), 3);

    // A programme running: counting on, its caption, its id kept.
    f.host.calls.clear();
    f.boxSays("RBV=1,00000,13,15,0A,00");
    QCOMPARE(f.host.calls, (QStringList{"Timer5(1)", "caption(综合工作者)", "Save_ini"}));
    QCOMPARE(st.ModeIndex, QStringLiteral("10"));
    // Hex 13 is 19 units: 19 * 100 / 70 = 27.1, rounded up to 28. Level B is not scaled, so hex 15
    // is 21.
    QCOMPARE(f.link.IWater_LTemp, quint16(28));
    QCOMPARE(f.link.IWater_RTemp, quint16(21));
}

void StatusRulesTest::badStatusKeepsFieldsBeforeItAndSkipsTheRules()
{
    LinkFixture f;
    QVERIFY(f.connectBox());
    // Sets level A to 100, level B to 50 and the key to 1, so that values left over from it can be
    // told from new ones. The key also puts the mode index to 0.
    f.boxSays("RBV=1,00000,46,32,0A,01");
    f.host.calls.clear();

    // The state and level A are good and are stored: hex 23 is 35 units, or 50 percent. Decoding
    // ends at zz, so level B, mode and key keep their earlier values.
    f.boxSays("RBV=3,00000,23,zz,05,00");
    QCOMPARE(f.link.IWater_mode, quint16(3));
    QCOMPARE(f.link.IWater_LTemp, quint16(50));
    QCOMPARE(f.link.IWater_RTemp, quint16(50));       // from the report before
    QCOMPARE(f.link.IWater_key, quint16(1));
    QCOMPARE(f.t.state.ModeIndex, QStringLiteral("0"));
    QVERIFY(f.host.calls.isEmpty());

    // The mode id is read before the missing key and is stored as 7, yet the rules do not run, as
    // the empty call list shows.
    f.boxSays("RBV=1,00000,46,32,07");
    QCOMPARE(f.t.state.ModeIndex, QStringLiteral("7"));
    QVERIFY(f.host.calls.isEmpty());
}
