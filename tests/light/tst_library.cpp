/*
 * Tests the light library page together with the ball menu it fills. A list reply, given to
 * source_memo_json or fetched from the recording service, fills six programme slots, the strip of
 * modes and the menu entries; clicks on the page then lead to service requests, message boxes or
 * commands to the simulated box. The helpers turn the visible state into short texts, so that a
 * whole page can be compared at once. Timed behaviour runs on a fake clock that moves only when a
 * test advances it. The last test compares rendered pictures.
 */
#include "tst_light.h"

#include "light/LightArt.h"
#include "light/LightList.h"
#include "light/ModeTile.h"
#include "light/RingGauge.h"
#include "LightFixture.h"
#include "service/ServiceTime.h"
#include "widgets/RectButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {
// The command stored for the built-in mode 5. Its last field is the mode id, and 0112 is the sum
// of the step bytes: 6E + 39 + 6B in hex.
const QString kBuiltInProgrammer = QStringLiteral("SLD=1,3,1A18003C1A18000734300007,0112,01,02,05");

// What the page shows in its six slots, with each button's id:
//   "职业[正在使用] | - | -  //  职业~0 | - | -"
QString shown(LightLibraryPage& p)
{
    QStringList left, right;
    for (int k = 0; k < 3; ++k) {
        // isHidden tells whether the slot itself was hidden. isVisible would be false for every
        // slot here, because most tests never show the window.
        if (p.source_tig_3[size_t(k)]->isHidden()) {
            left << QStringLiteral("-");
            continue;
        }
        QString s = p.source_tig_3label[size_t(k)]->text();
        // The control buttons lie in pairs: slot k has its use button at 2k and its delete button
        // at 2k + 1. Slot 1 thus owns buttons 2 and 3.
        RectButton* use = p.source_tig_control_btn[size_t(2 * k)];
        RectButton* del = p.source_tig_control_btn[size_t(2 * k + 1)];
        if (!p.source_tig_controllabel[size_t(k)]->isHidden())
            s += QStringLiteral("[%1]").arg(p.source_tig_controllabel[size_t(k)]->text());
        if (!use->isHidden())
            s += QStringLiteral(" use%1").arg(use->property("Tag").toInt());
        if (!del->isHidden())
            s += QStringLiteral(" del%1").arg(del->property("Tag").toInt());
        left << s;
    }
    for (int k = 0; k < 3; ++k) {
        // The six tiles are one array: 0 to 2 are the held programmes on the left, 3 to 5 the
        // popular ones on the right.
        if (p.source_tig_3[size_t(3 + k)]->isHidden()) {
            right << QStringLiteral("-");
            continue;
        }
        PictureButton* b = p.source_tig_download[size_t(k)];
        // A tilde marks a programme already obtained, a hash one that can be downloaded. The
        // number is the button's id, so "夜间#22" offers programme 22 and "阅读~0" has nothing to
        // fetch.
        right << p.source_tig_3label[size_t(3 + k)]->text() + (b->text() == u"已获取" ? QStringLiteral("~") : QStringLiteral("#"))
                     + QString::number(b->property("Tag").toInt());
    }
    return left.join(QStringLiteral(" | ")) + QStringLiteral("  //  ") + right.join(QStringLiteral(" | "));
}

// The ball menu's shown entries as "id name".
QStringList menuEntries(TMain_menu& menu)
{
    QStringList out;
    for (ModeEntry* e : menu.entries())
        if (!e->isHidden())
            out << QStringLiteral("%1 %2").arg(e->tag).arg(e->text());
    return out;
}

// Takes the first match in list order, leaving out buttons that are hidden or stand in a hidden
// parent; returns null when there is none, so callers check before they click.
QAbstractButton* buttonWithId(const QList<QAbstractButton*>& buttons, int id)
{
    for (QAbstractButton* b : buttons)
        if (!b->isHidden() && !b->parentWidget()->isHidden() && b->property("Tag").toInt() == id)
            return b;
    return nullptr;
}

// Advances the fake clock while the event loop turns, so that the page's pauses end.
struct RunningClock {
    QTimer timer;
    explicit RunningClock(FakeClock& clock, int stepMs = 100)
    {
        // The clock is held by reference and must outlive this object; declared after the fixture,
        // it is destroyed first. The connection ends with the timer.
        QObject::connect(&timer, &QTimer::timeout, [&clock, stepMs] { clock.advanceMs(stepMs); });
        // A tick comes about every 5 ms of real time and adds 100 ms of fake time, so a pause of
        // 400 ms is over after about four ticks.
        timer.start(5);
    }
};

// The held programmes 甲 (11, in use, 3 modes), 乙 (12), 丁 (14), 戊 (15) and the new 丙 (13).
QString fiveProgrammes()
{
    // The mode ids start at a different hundred for each programme, so an id in the menu tells
    // which programme filled it.
    return listReply({programme(11, "甲", true, true, 3), programme(12, "乙", true, false, 2, 200),
                      programme(13, "丙", false, false, 1, 300), programme(14, "丁", true, false, 1, 400),
                      programme(15, "戊", true, false, 1, 500)});
}
}  // namespace

void LightLibraryTest::startUpFillsPageAndBallMenuWithBuiltInModes()
{
    LightFixture f;
    LightLibraryPage& p = f.page();
    QCOMPARE(shown(p), QStringLiteral("职业[正在使用] | - | -  //  职业~0 | - | -"));
    QCOMPARE(f.t.state.UsedLightId, QStringLiteral("1"));
    QCOMPARE(p.source_tig_3[0]->picture(), LightArt::kTileHeld);
    QCOMPARE(p.source_tig_3[3]->picture(), LightArt::kTileObtained);

    QCOMPARE(menuEntries(f.menu()), (QStringList{"1 色彩工作者", "2 文字工作者", "5 程序工作者", "6 财会工作者",
                                                 "7 动态工作者", "8 多边工作者", "10 综合工作者"}));
    // The entry holds the complete command and not just an id; it is the third one, with mode id
    // 5.
    QCOMPARE(f.menu().SpeedButton3->tagString, kBuiltInProgrammer);
    // Seven entries of 34 pixels each.
    QCOMPARE(f.menu().Model_Show->height(), 238);

    // The first mode is selected and described.
    QVERIFY(p.Image[0]->selected());
    QVERIFY(!p.Image[1]->selected());
    QCOMPARE(p.source_title_label->text(), QStringLiteral("色彩工作者"));
    QCOMPARE(p.Label[6]->text(), QStringLiteral("综合工作者"));
    QCOMPARE(p.Label_[6]->text(), QStringLiteral("(运营、客服类)"));
    QVERIFY(p.Image[0]->hint.contains(QStringLiteral("[color=skyblue]适用职业：UI 设计师")));
    QVERIFY(p.Image[4]->hint.startsWith(QStringLiteral("[color=white]        适用于要切换工作场景")));
    QCOMPARE(p.txtScore->text(), QStringLiteral("0"));
    QCOMPARE(p.source_btn->text(), QStringLiteral("使用该模式"));
    QCOMPARE(p.source_btn->property("Tag").toInt(), 1);
    QCOMPARE(p.source_time_title->text(), QStringLiteral("累计使用/小时\r\n\n"));

    // The hidden page has read no picture and made no formatted text; showing it does both.
    QCOMPARE(p.picturesRead(), 0);
    QVERIFY(p.source_title_text->text().isEmpty());
    f.main->show();
    // Renders the window at once instead of waiting for a paint event, so that the pictures have
    // been read by the next line.
    f.main->grab();
    QVERIFY(p.picturesRead() > 0);
    QVERIFY(p.source_title_text->text().contains(QStringLiteral("适用职业：UI 设计师")));
    f.main->close();
}

void LightLibraryTest::openingLoggedOutLoadsTheListWithAnEmptyId()
{
    LightFixture f;
    // Replies are looked up by the beginning of the request, so this one answers whatever user id
    // follows.
    f.service.replies["light/getLight/"] = listReply({programme(21, "阅读", true, true, 2), programme(22, "夜间", false, false)});
    f.main->source_left1Click(1);
    QCOMPARE(f.service.requests, QStringList{"light/getLight/user_id/"});
    // Only the held programme appears on the left, while the popular side lists both, with the one
    // not yet held open for download.
    QCOMPARE(shown(f.page()), QStringLiteral("阅读[正在使用] | - | -  //  阅读~0 | 夜间#22 | -"));
    QCOMPARE(f.page().source_title_label->text(), QStringLiteral("模式1"));
    QCOMPARE(menuEntries(f.menu()), (QStringList{"100 模式1", "101 模式2"}));
    // Two entries of 34 pixels.
    QCOMPARE(f.menu().Model_Show->height(), 68);

    // Logged in, the page shows what the login loaded; the opening only counts the click.
    f.service.requests.clear();
    f.t.state.UserId = "8";
    f.main->source_left1Click(1);
    // With a user id, opening the page does not ask for the list again; the click record is the
    // only request.
    QCOMPARE(f.service.requests, QStringList{"integral/clickRecord/user_id/8/position/0"});
}

void LightLibraryTest::arrowsPageThroughTheLastListAndStopAtTheEnds_data()
{
    QTest::addColumn<bool>("myLibrary");
    QTest::addColumn<QString>("lastPage");
    // Each row moves one side only: the first pages the held programmes and leaves the popular
    // ones at 甲, 乙, 丙, the second does the reverse.
    QTest::newRow("my library") << true << "丙 use13 del13 | 丁 use14 del14 | 戊 use15 del15  //  甲~0 | 乙~0 | 丙~0";
    QTest::newRow("popular") << false << "甲[正在使用] | 乙 use12 del12 | 丙 use13 del13  //  丙~0 | 丁~0 | 戊~0";
}

void LightLibraryTest::arrowsPageThroughTheLastListAndStopAtTheEnds()
{
    QFETCH(bool, myLibrary);
    QFETCH(QString, lastPage);
    LightFixture f;
    LightLibraryPage& p = f.page();
    p.source_memo_json(listReply({programme(11, "甲", true, true, 3), programme(12, "乙", true, false), programme(13, "丙", true, false),
                                  programme(14, "丁", true, false), programme(15, "戊", true, false)}));
    // Selects the third mode first, so that the later check on the first one shows that paging has
    // moved the selection back.
    p.Image1Click(p.Image[2]);
    const QString firstPage = shown(p);
    PictureButton* right = myLibrary ? p.source_tig_r : p.source_tig_2r;
    PictureButton* left = myLibrary ? p.source_tig_l : p.source_tig_2l;
    auto offset = [&] { return myLibrary ? p.heldOffset() : p.popularOffset(); };

    // Five programmes in three slots allow offsets 0 to 2, so the third click meets the end and
    // must change nothing. The same holds for the three clicks back to 0.
    for (int i = 0; i < 3; ++i)
        right->click();
    QCOMPARE(offset(), 2);
    QCOMPARE(shown(p), lastPage);
    // The programme in use stays, and the strip is back at its first mode.
    QCOMPARE(f.t.state.UsedLightId, QStringLiteral("11"));
    QCOMPARE(menuEntries(f.menu()), (QStringList{"100 模式1", "101 模式2", "102 模式3"}));
    QVERIFY(p.Image[0]->selected());

    for (int i = 0; i < 3; ++i)
        left->click();
    QCOMPARE(offset(), 0);
    QCOMPARE(shown(p), firstPage);
    // Paging works on the list already received and asks the service for nothing.
    QVERIFY(f.service.requests.isEmpty());
}

void LightLibraryTest::defaultProgrammeHasOnlyACentredUseAndCannotBeDeleted()
{
    LightFixture f;
    LightLibraryPage& p = f.page();
    p.source_memo_json(listReply({programme(1, "职业", true, false, 1), programme(12, "阅读", true, true, 1), programme(13, "夜间", true, false)}));
    QCOMPARE(shown(p), QStringLiteral("职业 use1 | 阅读[正在使用] | 夜间 use13 del13  //  职业~0 | 阅读~0 | 夜间~0"));
    // Without a delete button beside it, the use button stands at 25 instead of 1, where the use
    // button of slot 2 (index 4) stands.
    QCOMPARE(p.source_tig_control_btn[0]->x(), 25);
    QCOMPARE(p.source_tig_control_btn[4]->x(), 1);

    f.t.state.UserId = "8";
    // The default programme shows no delete button, so its handler is called directly. The id is
    // still noted as pending, but a message is shown and no request goes out.
    p.source_tig_control_btn2Click(p.source_tig_control_btn[1]);
    QCOMPARE(f.box.shown, QStringList{"2:默认光源库无法删除！"});
    QCOMPARE(f.t.state.PendingDeleteLightId, QStringLiteral("1"));
    QVERIFY(f.service.requests.isEmpty());
}

void LightLibraryTest::heldProgrammeInThePopularListIsGreyAndInert()
{
    LightFixture f;
    LightLibraryPage& p = f.page();
    p.source_memo_json(listReply({programme(12, "阅读", true, true, 1), programme(13, "夜间", false, false)}));
    QCOMPARE(p.source_tig_3[3]->picture(), LightArt::kTileObtained);
    QCOMPARE(p.source_tig_download[0]->picture(), LightArt::kButtonObtained);
    QCOMPARE(p.source_tig_3[4]->picture(), LightArt::kTileNew);
    QCOMPARE(p.source_tig_download[1]->picture(), LightArt::kButtonDownload);
    QCOMPARE(p.source_tig_download[1]->text(), QStringLiteral("下载"));

    // Logged in, so that a missing login cannot be the reason why nothing is sent; the obtained
    // button has to be without effect by itself.
    f.t.state.UserId = "8";
    p.source_tig_download[0]->click();
    QVERIFY(f.service.requests.isEmpty());
    QVERIFY(f.box.shown.isEmpty());
}

void LightLibraryTest::programmeInUseFillsStripAndMenu_data()
{
    QTest::addColumn<int>("modes");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("seven") << 7;
    QTest::newRow("eight: the eighth has no menu entry") << 8;
    QTest::newRow("ten") << 10;
}

void LightLibraryTest::programmeInUseFillsStripAndMenu()
{
    QFETCH(int, modes);
    LightFixture f;
    LightLibraryPage& p = f.page();
    p.source_memo_json(listReply({programme(30, "阅读", true, true, modes)}));

    // The menu has room for seven entries, while the strip shows up to ten modes. The local name
    // hides the shown() helper inside this function.
    const int shown = qMin(modes, 7);
    QCOMPARE(menuEntries(f.menu()).size(), shown);
    QCOMPARE(f.menu().Model_Show->height(), 34 * shown);
    QCOMPARE(f.menu().Rectangle7->height(), 34 * shown);
    QCOMPARE(f.menu().entries()[shown - 1]->tagString, programmeCommand(100 + shown - 1));

    // n equal columns; each name and type stands under its tile; the other columns are gone.
    const int width = p.Image[0]->width();
    // The division need not come out even, so each column may differ by one pixel; the right edge
    // of the last one must still meet the edge of the panel exactly, which is checked after the
    // loop.
    QVERIFY(qAbs(width - p.GridPanelLayout1->width() / modes) <= 1);
    for (int i = 0; i < 10; ++i) {
        ModeTile* tile = p.Image[size_t(i)];
        if (i < modes) {
            QVERIFY(qAbs(tile->width() - width) <= 1);
            QCOMPARE(p.Label[size_t(i)]->geometry().left(), tile->x());
            QCOMPARE(p.Label_[size_t(i)]->width(), tile->width());
            QCOMPARE(p.Label[size_t(i)]->text(), QStringLiteral("模式%1").arg(i + 1));
            QCOMPARE(tile->tag, 100 + i);
            // The tile keeps the hours of its mode as text in styleName; the fixture gives mode i
            // the value i * 10.
            QCOMPARE(tile->styleName, QString::number(i * 10));
        } else {
            QCOMPARE(tile->width(), 0);
        }
    }
    QCOMPARE(p.Image[size_t(modes - 1)]->x() + p.Image[size_t(modes - 1)]->width(), p.GridPanelLayout1->width());

    // The last mode described, hours on the ring.
    p.Image[size_t(modes - 1)]->clicked(p.Image[size_t(modes - 1)]);
    QCOMPARE(p.source_title_label->text(), QStringLiteral("模式%1").arg(modes));
    // The hours follow the position: with ten modes the last one has 90, with a single mode 0.
    QCOMPARE(p.FMXCircleScoreIndicator1->value(), (modes - 1) * 10);
    QCOMPARE(p.source_btn->property("Tag").toInt(), 100 + modes - 1);
}

void LightLibraryTest::repliesThatAreNoListLeaveThePage_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("not JSON") << "<html><body>502 Bad Gateway</body></html>" << QStringList();
    QTest::newRow("empty (no network)") << "" << QStringList();
    // Valid JSON that is not an object is the only row with a message; text that is no JSON, an
    // empty reply and an object without data pass silently.
    QTest::newRow("JSON but no object") << "[1,2]" << QStringList{"0:数据有误，请检查网络！"};
    QTest::newRow("an empty object") << "{}" << QStringList();
    QTest::newRow("no data") << R"({"error_code":0,"msg":"ok"})" << QStringList();
}

void LightLibraryTest::repliesThatAreNoListLeaveThePage()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, messages);
    LightFixture f;
    LightLibraryPage& p = f.page();
    // Moves the page away from its starting state, to offset 1 with the second mode selected, so
    // that a page wrongly filled anew would show.
    p.source_memo_json(fiveProgrammes());
    p.source_tig_rClick();
    p.Image1Click(p.Image[1]);
    const QString before = shown(p);
    const QStringList menuBefore = menuEntries(f.menu());

    f.service.replies["light/getLight/"] = reply;
    p.MESSAGEThread();
    // The raw reply is stored even when it is no list; what the page shows must not depend on it.
    QCOMPARE(f.t.state.LastReply, reply);
    QCOMPARE(f.box.shown, messages);
    QCOMPARE(shown(p), before);
    QCOMPARE(menuEntries(f.menu()), menuBefore);
    QVERIFY(p.Image[1]->selected());
    QCOMPARE(p.heldOffset(), 1);

    // The arrows still page through the last list that was one.
    p.source_tig_lClick();
    QVERIFY(shown(p).startsWith(QStringLiteral("甲[正在使用] |")));
}

void LightLibraryTest::badHoursKeepRingAndButton()
{
    LightFixture f;
    LightLibraryPage& p = f.page();
    // Written out by hand because programme() can only produce numeric hours, and the second mode
    // needs a text there.
    p.source_memo_json(listReply({R"({"light_id":30,"light_name":"阅读","is_download":"1","is_used":"1","mode_count":2,"mode":[)"
                                  R"({"id":7,"mode_name":"晨读","type":"t","desc":"d","profession":"p","curve":"c","use_time":12},)"
                                  R"({"id":8,"mode_name":"夜读","type":"t","desc":"d","profession":"p","curve":"c","use_time":"很久"}]})"}));
    QCOMPARE(p.FMXCircleScoreIndicator1->value(), 12);
    QCOMPARE(p.source_btn->property("Tag").toInt(), 7);

    // The title, the hours text and the selection move on to the second mode. The ring and the
    // button are set from hours that are a number, so they stay at 12 and at mode 7.
    p.Image1Click(p.Image[1]);
    QCOMPARE(p.source_title_label->text(), QStringLiteral("夜读"));
    QCOMPARE(p.txtScore->text(), QStringLiteral("很久"));
    QVERIFY(p.Image[1]->selected());
    QCOMPARE(p.FMXCircleScoreIndicator1->value(), 12);
    QCOMPARE(p.source_btn->property("Tag").toInt(), 7);
}

void LightLibraryTest::startingAModeGoesThroughTheBallMenu()
{
    LightFixture f;
    LightLibraryPage& p = f.page();
    f.holdBox();
    // A user, a running mode and a start time are all set, so that changing the mode has a
    // finished period to record.
    f.t.state.UserId = "8";
    f.t.state.ModeIndex = "2";
    f.t.state.ModeStartTime = "1772400000";
    // Connecting the box may already have sent commands, so only what comes after this point is
    // compared.
    const QStringList before = f.t.hid.commandsReceived();

    p.Image1Click(p.Image[2]);   // "程序工作者", id 5
    p.source_btn->click();
    QCOMPARE(f.t.hid.commandsReceived().mid(before.size()), QStringList{kBuiltInProgrammer});
    QCOMPARE(f.t.state.ModeIndex, QStringLiteral("5"));
    QCOMPARE(f.ball->Model_Select->text(), QStringLiteral("程序工作者"));
    // The record of the mode that ended says where the new one was chosen; then the ball menu again.
    QCOMPARE(f.service.requests.filter("light/getModeRecord/"),
             QStringList{QStringLiteral("light/getModeRecord/user_id/8/mode_id/2/start_time/1772400000/end_time/%1/name/1")
                             .arg(serviceStamp(f.t.clock))});
    QCOMPARE(f.t.state.ModeSource, QStringLiteral("2"));
    QCOMPARE(p.source_btn->text(), QStringLiteral("使用中"));

    // The button keeps the mode: a further click plays it again.
    p.source_btn->click();
    QCOMPARE(f.t.hid.commandsReceived().mid(before.size()), (QStringList{kBuiltInProgrammer, kBuiltInProgrammer}));

    // Selected again, the mode the ball shows makes the button inert.
    p.Image1Click(p.Image[2]);
    QCOMPARE(p.source_btn->text(), QStringLiteral("使用中"));
    // Choosing the tile again finds its mode already playing and sets the button's id to 0, which
    // makes the next click do nothing. Before that, the button still held id 5 and could play the
    // mode again.
    QCOMPARE(p.source_btn->property("Tag").toInt(), 0);
    p.source_btn->click();
    QCOMPARE(f.t.hid.commandsReceived().size(), before.size() + 2);
}

void LightLibraryTest::startingNeedsABoxAndAMenuEntry()
{
    LightFixture f;
    LightLibraryPage& p = f.page();
    // No box is connected yet: a message appears and the mode index stays at 0.
    p.source_btn->click();
    QCOMPARE(f.box.shown, QStringList{"2:设备未连接，请连接后使用！"});
    QCOMPARE(f.t.state.ModeIndex, QStringLiteral("0"));

    f.holdBox();
    p.source_memo_json(listReply({programme(30, "阅读", true, true, 8)}));
    const QStringList before = f.t.hid.commandsReceived();
    // A mode is started through its menu entry, and the eighth has none. No command is sent, the
    // button keeps its text, and ModeSource still ends at 2.
    p.Image1Click(p.Image[7]);
    p.source_btn->click();
    QCOMPARE(f.t.hid.commandsReceived(), before);
    QCOMPARE(f.t.state.ModeSource, QStringLiteral("2"));
    QCOMPARE(p.source_btn->text(), QStringLiteral("使用该模式"));
}

void LightLibraryTest::useDeleteDownload_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("messages");
    // The list is fetched again only after the service has accepted the action, so this request
    // comes second in the successful rows and is absent from the others.
    const QString list = QStringLiteral("light/getLight/user_id/8");
    const QStringList login{"2:您还没有登录，请先登录！"};
    const QStringList network{"2:获取服务器信息不成功，麻烦检查一下网络！"};
    const QString ok = QStringLiteral(R"({"error_code":0,"msg":"操作成功","data":{}})");
    // Only error_code differs in meaning from the accepted reply; an empty reply, as without a
    // network, is treated like a refusal.
    const QString refused = QStringLiteral(R"({"error_code":1,"msg":"失败","data":{}})");
    const QString use = QStringLiteral("light/updateUsedLight/user_id/8/light_id/12");
    const QString del = QStringLiteral("light/delLight/user_id/8/light_id/12");
    const QString download = QStringLiteral("light/download/user_id/8/light_id/13");

    QTest::newRow("use, logged out") << "use" << "" << ok << QStringList() << login;
    QTest::newRow("use") << "use" << "8" << ok << QStringList{use, list} << QStringList();
    QTest::newRow("use, refused") << "use" << "8" << refused << QStringList{use} << network;
    QTest::newRow("use, no answer") << "use" << "8" << "" << QStringList{use} << network;
    QTest::newRow("delete, logged out") << "delete" << "" << ok << QStringList() << login;
    // Deleting first asks with the message box in mode 11; the request goes out only once that has
    // been confirmed.
    QTest::newRow("delete") << "delete" << "8" << ok << QStringList{del, list} << QStringList{"11:确定删除该光源包？"};
    QTest::newRow("delete, refused") << "delete" << "8" << refused << QStringList{del} << QStringList{"11:确定删除该光源包？"} + network;
    QTest::newRow("download, logged out") << "download" << "" << ok << QStringList() << login;
    // A download is the one action that also reports success, after the list has been fetched
    // again.
    QTest::newRow("download") << "download" << "8" << ok << QStringList{download, list}
                              << QStringList{"2:已获取成功，请到我的光源库中选择需要的模式使用！"};
    QTest::newRow("download, refused") << "download" << "8" << refused << QStringList{download} << network;
}

void LightLibraryTest::useDeleteDownload()
{
    QFETCH(QString, action);
    QFETCH(QString, user);
    QFETCH(QString, reply);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, messages);
    LightFixture f;
    LightLibraryPage& p = f.page();
    p.source_memo_json(fiveProgrammes());
    p.source_tig_2rClick();   // the popular list from 乙: 乙, 丙, 丁
    f.t.state.UserId = user;
    // All three actions get the same reply, so a row needs only one reply column whichever action
    // it tests.
    f.service.replies["light/updateUsedLight/"] = reply;
    f.service.replies["light/delLight/"] = reply;
    f.service.replies["light/download/"] = reply;
    // The reloaded list: 乙 in use, 丙 held, and without 甲.
    const QString reloaded = listReply({programme(12, "乙", true, true, 2, 200), programme(13, "丙", true, false, 1, 300)});
    f.service.replies["light/getLight/"] = reloaded;
    const bool loaded = requests.contains(QStringLiteral("light/getLight/user_id/8"));

    if (action == "use") {
        // The use and delete buttons of a slot carry the same id, 12 here. The use button comes
        // first in the array and is found first; the check on its text guards that order.
        QAbstractButton* b = buttonWithId({p.source_tig_control_btn.begin(), p.source_tig_control_btn.end()}, 12);
        QVERIFY(b && b->text() == u"使 用");
        b->click();
    } else if (action == "delete") {
        // Index 3 is 2 * 1 + 1, the delete button of the second slot, where 乙 stands.
        QAbstractButton* b = p.source_tig_control_btn[3];
        QCOMPARE(b->property("Tag").toInt(), 12);
        b->click();
        // The message box's "确 定" in mode 11.
        if (!user.isEmpty())
            f.main->deleteLightProgramme();
    } else {
        QAbstractButton* b = buttonWithId({p.source_tig_download.begin(), p.source_tig_download.end()}, 13);
        QVERIFY(b);
        b->click();
    }
    QCOMPARE(f.service.requests, requests);
    QCOMPARE(f.box.shown, messages);
    if (loaded) {
        // The reloaded list is on the page.
        QVERIFY(shown(p).startsWith(QStringLiteral("乙[正在使用] |")));
        QCOMPARE(f.t.state.UsedLightId, QStringLiteral("12"));
        QCOMPARE(menuEntries(f.menu()), (QStringList{"200 模式1", "201 模式2"}));
    } else {
        QCOMPARE(f.t.state.UsedLightId, QStringLiteral("11"));
    }
    // Only a deletion starts the pages again at their first programme.
    QCOMPARE(p.popularOffset(), action == "delete" && loaded ? 0 : 1);
}

void LightLibraryTest::pendingCommandsGoOneByOne_data()
{
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QStringList>("sent");
    const QString a = QStringLiteral("SCD=3,2,10,20,01");
    const QString b = programmeCommand(7);
    QTest::newRow("two") << a + "/" + b << QStringList{a, b};
    QTest::newRow("one") << a << QStringList{a};
    // The text is split at each slash, so a trailing one leaves an empty last part. It is sent
    // like the others and appears in the received commands as an empty string.
    QTest::newRow("a trailing separator sends an empty command last") << a + "/" << QStringList{a, ""};
}

void LightLibraryTest::pendingCommandsGoOneByOne()
{
    QFETCH(QString, pending);
    QFETCH(QStringList, sent);
    LightFixture f;
    f.holdBox();
    const int before = int(f.t.hid.commandsReceived().size());
    QList<qint64> at;   // fake time of each command
    QObject::connect(&f.t.hid, &BoxSimulator::commandReceived, [&](int, const QString&) { at << f.t.clock.tickMs(); });
    f.t.state.PendingCommands = pending;

    // The pauses are measured on the fake clock; without this helper they would never end and the
    // wait below would run into its time limit.
    RunningClock running(f.t.clock);
    f.page().startPendingCommands();
    // The pending text is cleared only when the pause after the last command is over, so the time
    // taken next can be used to check that pause too.
    QTRY_VERIFY_WITH_TIMEOUT(f.t.state.PendingCommands.isEmpty(), 20000);
    const qint64 end = f.t.clock.tickMs();

    QCOMPARE(f.t.hid.commandsReceived().mid(before), sent);
    QCOMPARE(at.size(), sent.size());
    // 400 ms after each command, the last one included.
    for (int i = 1; i < at.size(); ++i)
        QVERIFY2(at[i] - at[i - 1] >= 400, qPrintable(QString::number(at[i] - at[i - 1])));
    QVERIFY(end - at.last() >= 400);
    QVERIFY(!f.page().drivetime->isActive());
    QCOMPARE(f.page().drivetime->interval(), 100);
}

void LightLibraryTest::pendingCommandsWaitForTheBox()
{
    LightFixture f;
    const QString a = QStringLiteral("SCD=3,2,10,20,01");
    const QString b = QStringLiteral("SCD=3,2,30,40,01");
    f.t.state.PendingCommands = a + "/" + b;
    LightLibraryPage& p = f.page();
    p.startPendingCommands();
    // Finding no box, the timer changes from 100 ms to one minute and goes on running; both
    // commands stay pending.
    QTRY_COMPARE_WITH_TIMEOUT(p.drivetime->interval(), 60000, 10000);
    QVERIFY(p.drivetime->isActive());
    QCOMPARE(f.t.state.PendingCommands, a + "/" + b);

    // The box comes 40 s later; the minute's tick finds it.
    f.t.clock.advanceMs(40000);
    f.holdBox();
    // Connecting the box does not send the commands by itself; they wait for the next tick.
    QVERIFY(p.drivetime->isActive());
    const int before = int(f.t.hid.commandsReceived().size());
    // Must run before the tick is called: drivetimeTimer returns only after both commands and
    // their pauses are done, as the checks right after it show.
    RunningClock running(f.t.clock);
    // Calls the minute's tick directly instead of waiting for it.
    p.drivetimeTimer();
    QCOMPARE(f.t.hid.commandsReceived().mid(before), (QStringList{a, b}));
    QVERIFY(f.t.state.PendingCommands.isEmpty());
    QCOMPARE(p.drivetime->interval(), 100);
    QVERIFY(!p.drivetime->isActive());
}

// The pictures are drawn once and then copied: a tile whose picture, state or size changes must show
// the new drawing, never the one kept for the old.
void LightLibraryTest::keptDrawingsFollowPictureStateAndSize()
{
    // All pictures below share this cache, so a drawing kept under too loose a key would be handed
    // to the wrong tile.
    ArtCache art;
    QWidget host;
    host.resize(300, 200);
    auto image = [](QWidget* w) { return w->grab().toImage(); };
    auto freshPicture = [&](const QString& file, QRect at) {
        // Builds a second picture with the wanted file and size from the start, as a reference for
        // one that was changed into that state.
        LightPicture fresh(&host, QStringLiteral("fresh"), art, file, at);
        return image(&fresh);
    };

    LightPicture tile(&host, QStringLiteral("tile"), art, LightArt::kTileHeld, QRect(0, 0, 108, 92));
    const QImage held = image(&tile);
    tile.setPicture(LightArt::kTileNew);
    const QImage fresh = image(&tile);
    // Needed besides the comparison with the reference: both use the same cache, and an old
    // drawing returned to both would make them equal.
    QVERIFY(fresh != held);
    QCOMPARE(fresh, freshPicture(LightArt::kTileNew, QRect(0, 0, 108, 92)));
    tile.resize(64, 64);
    QCOMPARE(image(&tile), freshPicture(LightArt::kTileNew, QRect(0, 0, 64, 64)));

    ModeTile mode(&host, QStringLiteral("mode"), art);
    mode.resize(115, 76);
    const QImage plain = image(&mode);
    mode.setSelected(true);
    const QImage selected = image(&mode);
    QVERIFY(selected != plain);
    mode.setSelected(false);
    // Going back to the earlier state must bring the earlier drawing back exactly, not the
    // selected one.
    QCOMPARE(image(&mode), plain);
    mode.resize(230, 76);
    // A grabbed image is measured in device pixels, so the size has to be multiplied by the
    // screen's ratio.
    QCOMPARE(image(&mode).size(), QSize(230, 76) * mode.devicePixelRatio());

    RingGauge ring(&host, QStringLiteral("ring"), QRect(0, 0, 150, 150));
    const QImage empty = image(&ring);
    ring.setValue(180);
    const QImage half = image(&ring);
    QVERIFY(half != empty);
    ring.setValue(0);
    QCOMPARE(image(&ring), empty);

    // A page that is hidden gives its drawings back.
    LightFixture f;
    f.main->show();
    // Drawing the page fills its store of pictures; without it the count would not show that
    // hiding the page releases anything.
    f.main->grab();
    QVERIFY(f.page().picturesKept() > 0);
    f.main->showPage(PageIndex::Dimming);
    QCOMPARE(f.page().picturesKept(), 0);
    f.main->close();
}
