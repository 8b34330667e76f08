#include "tst_mainwindow.h"

#include "MainLoop.h"
#include "mainwindow/MessageBoxHost.h"
#include "mainwindow/TMessage_Boxs.h"
#include "MainWindowFixture.h"
#include "widgets/ArtButton.h"
#include "widgets/RectButton.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// A main window that records what the box asks of it, noting whether the box was still open then.
class RecordingHost : public MessageBoxHost {
public:
    QWidget* widget() override { return &window; }
    int leftPanelWidth() const override { return leftPanel; }
    void show_bg() override { note("show_bg"); }
    void close_bg() override { note("close_bg"); }
    void showPage(PageIndex page) override { note(QStringLiteral("showPage(%1)").arg(int(page))); }
    void delay(int msecs) override
    {
        note(QStringLiteral("delay(%1)").arg(msecs));
        if (onDelay)
            onDelay();
    }
    void startListRestyle(RestyleCode code) override { note(QStringLiteral("startListRestyle(%1)").arg(int(code))); }
    bool reportAvailable() const override { return reportReady; }
    void fetchReport() override { note("fetchReport"); }
    void submitFatigueTest() override { note("submitFatigueTest"); }
    void exchangeGift() override
    {
        note("exchangeGift");
        if (onExchange)
            onExchange();
    }
    void quitRank() override { note("quitRank"); }
    void openRankingRules() override { note("openRankingRules"); }
    void savePromotionCode() override { note("savePromotionCode"); }
    void showPromotionCode() override { note("showPromotionCode"); }
    void deleteLightProgramme() override { note("deleteLightProgramme"); }
    void userlgoinClick() override { note("userlgoinClick"); }
    void closeRecoveryWindow() override { note("closeRecoveryWindow"); }

    void note(const QString& call) { calls << (box && box->isVisible() ? call + " (open)" : call); }

    QWidget window;
    int leftPanel = 0;
    QWidget* box = nullptr;
    QStringList calls;
    bool reportReady = false;
    std::function<void()> onExchange;
    std::function<void()> onDelay;
};

struct Box {
    TestContext t;
    RecordingHost host;
    TMessage_Boxs box{t.ctx, host};
    Box() { host.box = &box; }

    // Shows a message in `mode`; `answer` runs once the box waits for the user. A box that is still open
    // after the answer (the test's fault) is closed after a generous ceiling, so a failure cannot hang.
    void show(int mode, const std::function<void()>& answer, const QString& text = QStringLiteral("文本"))
    {
        t.state.MessageBoxMode = BoxMode(mode);
        QTimer::singleShot(0, &box, answer);
        QTimer::singleShot(20000, &box, [this] { box.hide(); });
        box.showMessage(BoxMode(mode), text);
    }
};

QAbstractButton* button(TMessage_Boxs& box, const QString& which)
{
    if (which == "ok")
        return box.Message_Box_btn;
    if (which == "second")
        return box.Message_reportbtn;
    if (which == "third")
        return box.change_pwd_cancel_btn;
    return box.Message_Box_closebtn;
}

}  // namespace

void MessageBoxTest::plainModesKeepOrRemoveDimming_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("dimmedAfter");
    QTest::newRow("0 ok") << 0 << "ok" << true;
    QTest::newRow("0 x") << 0 << "x" << true;
    QTest::newRow("2 ok") << 2 << "ok" << false;
    QTest::newRow("2 x") << 2 << "x" << false;
    QTest::newRow("unknown 10 ok") << 10 << "ok" << true;
    QTest::newRow("unknown -1 x") << -1 << "x" << true;
}

// Against the real main window: an input refused inside a friends panel keeps panel and dimming; a
// notice takes both away.
void MessageBoxTest::plainModesKeepOrRemoveDimming()
{
    QFETCH(int, mode);
    QFETCH(QString, clicked);
    QFETCH(bool, dimmedAfter);
    MainWindowFixture f;
    TMessage_Boxs box(f.t.ctx, *f.main);
    auto* panel = new QWidget;
    panel->setObjectName("jifen_adduser");
    f->addOverlayPanel(panel);
    panel->show();
    f->show_bg();

    f.t.state.MessageBoxMode = BoxMode(mode);
    bool shownModal = false;
    QTimer::singleShot(0, &box, [&] {
        shownModal = QApplication::activeModalWidget() == &box;
        button(box, clicked)->click();
    });
    box.showMessage(BoxMode(mode), "手机号码不能为空！");
    QVERIFY(shownModal);
    QVERIFY(box.isHidden());
    QCOMPARE(!f->LightSource_bg->isHidden(), dimmedAfter);
    QCOMPARE(!panel->isHidden(), dimmedAfter);
    QCOMPARE(f->Menu_Btn->isEnabled(), !dimmedAfter);
}

void MessageBoxTest::setUpPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("visible");   // buttons shown, with their captions
    QTest::addColumn<bool>("leftAligned");      // and the rules link
    QTest::newRow("0") << 0 << QStringList{"ok 确 定"} << false;
    QTest::newRow("4") << 4 << QStringList{"ok 确 定"} << false;
    QTest::newRow("7") << 7 << QStringList{"second 查看礼物", "third 确  定"} << false;
    QTest::newRow("8") << 8 << QStringList{"ok 确 定"} << true;
    QTest::newRow("9") << 9 << QStringList{"second 查  看", "third 下  载"} << false;
}

void MessageBoxTest::setUpPerMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, visible);
    QFETCH(bool, leftAligned);
    Box b;
    // A mode with other buttons before: the set-up leaves nothing of it behind.
    b.show(9, [&] { b.box.Message_Box_closebtn->click(); });

    QStringList seen;
    bool link = false;
    Qt::Alignment alignment;
    QString text;
    b.show(mode, [&] {
        for (const char* which : {"ok", "second", "third"})
            if (auto* r = static_cast<RectButton*>(button(b.box, which)); !r->isHidden())
                seen << QStringLiteral("%1 %2").arg(which, r->label()->text());
        link = !b.box.jifen_panhanbtn->isHidden();
        alignment = b.box.Message_label->alignment();
        text = b.box.Message_label->text();
        b.box.Message_Box_closebtn->click();
    }, "<b>不是标记</b>");
    QCOMPARE(seen, visible);
    QCOMPARE(link, leftAligned);
    QCOMPARE(bool(alignment & Qt::AlignLeft), leftAligned);
    QCOMPARE(text, QStringLiteral("<b>不是标记</b>"));
    QCOMPARE(b.box.Message_label->textFormat(), Qt::PlainText);
}

void MessageBoxTest::reportQuestionTurnsIntoReportPrompt_data()
{
    QTest::addColumn<bool>("reportReady");
    QTest::addColumn<QString>("secondClick");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("no report") << false << QString() << QStringList{"show_bg", "close_bg (open)", "showPage(3) (open)"};
    QTest::newRow("report, not now") << true << "third" << QStringList{"show_bg", "close_bg (open)", "showPage(3) (open)"};
    QTest::newRow("report, fetch") << true << "second" << QStringList{"show_bg", "close_bg (open)", "fetchReport"};
}

void MessageBoxTest::reportQuestionTurnsIntoReportPrompt()
{
    QFETCH(bool, reportReady);
    QFETCH(QString, secondClick);
    QFETCH(QStringList, calls);
    Box b;
    b.host.reportReady = reportReady;
    bool stayedOpen = false;
    QString prompt;
    QStringList captions;
    int modeAfterFirst = -1;
    b.show(4, [&] {
        b.box.Message_Box_btn->click();
        stayedOpen = b.box.isVisible();
        prompt = b.box.Message_label->text();
        modeAfterFirst = int(b.t.state.MessageBoxMode);
        for (const char* which : {"ok", "second", "third"})
            if (auto* r = static_cast<RectButton*>(button(b.box, which)); !r->isHidden())
                captions << r->label()->text();
        if (!secondClick.isEmpty())
            button(b.box, secondClick)->click();
    }, "您的视疲劳程度为轻度");
    QCOMPARE(stayedOpen, reportReady);
    if (reportReady) {
        QCOMPARE(prompt, QStringLiteral("可获取健眼报告"));
        QCOMPARE(captions, (QStringList{"获取报告", "暂不获取"}));
        QCOMPARE(modeAfterFirst, 3);
    }
    QVERIFY(b.box.isHidden());
    QCOMPARE(b.host.calls, calls);
    // Reset for the next message: only OK.
    QVERIFY(!b.box.Message_Box_btn->isHidden());
    QVERIFY(b.box.Message_reportbtn->isHidden());
    QVERIFY(b.box.change_pwd_cancel_btn->isHidden());
}

void MessageBoxTest::leaveRankingDismissKeepsPanelConfirmPausesThenActs()
{
    Box b;
    b.show(8, [&] { b.box.Message_Box_closebtn->click(); }, "确定要退出排行榜吗？");
    QCOMPARE(b.host.calls, QStringList{"show_bg"});   // no undimming, nothing sent

    b.host.calls.clear();
    b.show(8, [&] { b.box.Message_Box_btn->click(); });
    // Closed first, then the pause, then the leave.
    QCOMPARE(b.host.calls, (QStringList{"show_bg", "delay(100)", "quitRank"}));

    b.host.calls.clear();
    b.show(8, [&] { b.box.jifen_panhanbtn->click(); });
    QCOMPARE(b.host.calls, (QStringList{"show_bg", "openRankingRules"}));
}

void MessageBoxTest::choiceModesActByButton_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("modeAfter");
    // The promotion code: view it, save it, or neither.
    QTest::newRow("9 view") << 9 << "second" << QStringList{"show_bg", "close_bg", "showPromotionCode"} << 0;
    QTest::newRow("9 save") << 9 << "third" << QStringList{"show_bg", "savePromotionCode (open)", "close_bg (open)"} << 9;
    QTest::newRow("9 x") << 9 << "x" << QStringList{"show_bg", "close_bg (open)"} << 9;
    // An exchanged gift: to my gifts (through Timer2, after the box has closed), or just close.
    QTest::newRow("7 my gifts") << 7 << "second" << QStringList{"show_bg", "close_bg (open)", "startListRestyle(9)"} << 7;
    QTest::newRow("7 ok") << 7 << "third" << QStringList{"show_bg", "close_bg (open)"} << 7;
}

void MessageBoxTest::choiceModesActByButton()
{
    QFETCH(int, mode);
    QFETCH(QString, clicked);
    QFETCH(QStringList, calls);
    QFETCH(int, modeAfter);
    Box b;
    b.show(mode, [&] { button(b.box, clicked)->click(); });
    QVERIFY(b.box.isHidden());
    QCOMPARE(b.host.calls, calls);
    QCOMPARE(int(b.t.state.MessageBoxMode), modeAfter);
}

// An exchange confirmed in mode 6 answers with its own message: the same box shows it while the first
// click is still being handled, and both showings end.
void MessageBoxTest::followUpShowsItsMessageInTheSameBox()
{
    Box b;
    QString followUpText;
    b.host.onExchange = [&] {
        b.show(7, [&] {
            followUpText = b.box.isVisible() ? b.box.Message_label->text() : QString();
            b.box.change_pwd_cancel_btn->click();
        }, "恭喜您，已兑换成功！");
    };
    b.show(6, [&] { b.box.Message_Box_btn->click(); }, "确定兑换吗？");
    QCOMPARE(followUpText, QStringLiteral("恭喜您，已兑换成功！"));
    QCOMPARE(b.host.calls, (QStringList{"show_bg", "delay(100)", "exchangeGift", "show_bg", "close_bg (open)"}));
    QVERIFY(b.box.isHidden());
    QVERIFY(!QApplication::activeModalWidget());
}

void MessageBoxTest::boxCentresOverPageArea()
{
    Box b;
    b.host.leftPanel = 95;
    b.host.window.setGeometry(100, 50, 950, 570);
    QPoint at;
    b.show(0, [&] {
        at = b.box.pos();
        b.box.Message_Box_btn->click();
    });
    // 100 + (95 + 950 - 274) / 2 and 50 + (570 - 186) / 2
    QCOMPARE(at, QPoint(486, 242));
}

// The box's wait is a loop of its own: the box may be freed during it, or the program may quit, and
// the handler that showed it then touches nothing and goes no further.
void MessageBoxTest::freedOrQuitDuringItsWaitTheBoxLetsGo()
{
    {
        TestContext t;
        RecordingHost host;
        auto* box = new TMessage_Boxs(t.ctx, host);
        QTimer::singleShot(0, &host.window, [&] { delete box; });
        QTimer::singleShot(20000, box, [box] { box->hide(); });
        box->showMessage(BoxMode::Plain, QStringLiteral("文本"));   // returns once freed; under ASan any touch shows
    }

    // A confirmed exchange whose pause is cut by a quit does not start.
    Box b;
    b.host.onDelay = [&] { b.t.waits.quit(); };
    b.show(6, [&] { button(b.box, "ok")->click(); });
    QCOMPARE(b.host.calls, (QStringList{"show_bg", "delay(100)"}));

    // Once quitting, a box is not shown at all.
    b.host.calls.clear();
    b.show(0, [] {});
    QVERIFY(b.box.isHidden());
    QCOMPARE(b.host.calls, QStringList());
    letQuitGo();
}
