/*
 * Drives the ball window through its mouse and timer handlers and checks widget geometry,
 * visibility, pictures and the calls recorded by fake windows. Each test builds a fixture that
 * owns a test context, a fake menu, a fake main window and the ball itself. Timer handlers are
 * called by hand, so no test waits for real time to pass. Tests and ball share the context's
 * state: a test writes the user id, serial, scale or taskbar height first, then calls the handler
 * that reads it. Tables feed the edge and caption tests, one row per run.
 */
#include "tst_ball.h"

#include "ball/TMain.h"
#include "FakePorts.h"
#include "storage/Records.h"
#include "storage/UsageAccounting.h"
#include "TestContext.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {
// A ball after its deferred start, at the lower right of a 1920 x 1080 screen.
struct Ball {
    // Declaration order matters: members are destroyed in reverse, so the ball goes first, while
    // the context it was built from and the fake windows the context points to still exist.
    TestContext t;
    FakeBallMenu menu;
    FakeMainWindow main;
    std::unique_ptr<TMain> ball;

    explicit Ball(bool withWindows = true)
    {
        // The window pointers are filled in before the ball is constructed, so it finds them
        // during construction and deferred start. Passing false leaves them as the context set
        // them.
        if (withWindows) {
            t.windows.menu = &menu;
            t.windows.main = &main;
        }
        ball = std::make_unique<TMain>(t.ctx);
        // Runs the deferred start directly instead of waiting for the timer, so a test begins with
        // a ball that has already started.
        ball->Timer9Timer();
    }
    TMain* operator->() { return ball.get(); }
};

// QPixmap has no equality operator, so both pictures are converted to QImage, whose comparison
// looks at size and pixel content.
bool samePicture(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }
}

void BallTest::widensUnderThePointerKeepingItsRightEdge()
{
    Ball b;
    // The right edge is the fixed point: going from 93 to 265 wide must move the left edge 172
    // pixels to the left, and collapsing must move it back.
    const int right = b->Image1->geometry().right();
    b->Image1MouseEnter();
    QVERIFY(b.t.state.BallExpanded);
    QCOMPARE(b->Image1->size(), QSize(265, 79));
    QCOMPARE(b->Image1->geometry().right(), right);
    // isHidden reports only a widget's own hidden flag, so these checks work even if the ball
    // window is not on screen; isVisible would also need every ancestor to be shown.
    QVERIFY(!b->Popup_Layout->isHidden());
    QVERIFY(b->Logo_Layout->isHidden());

    b->Image1MouseLeave();
    // Leaving only arms the timer and the strip stays wide until the handler runs. That delay is
    // what allows a return to cancel the collapse.
    QVERIFY(b->Timer1->isActive());
    b->Timer1Timer();
    QVERIFY(!b.t.state.BallExpanded);
    QCOMPARE(b->Image1->size(), QSize(93, 79));
    QCOMPARE(b->Image1->geometry().right(), right);
    QVERIFY(b->Popup_Layout->isHidden());

    // Coming back within the 200 ms keeps the strip.
    b->Image1MouseEnter();
    b->Image1MouseLeave();
    b->Image1MouseEnter();
    QVERIFY(!b->Timer1->isActive());
    QVERIFY(b.t.state.BallExpanded);
}

void BallTest::openMenuKeepsTheBallAsItIs()
{
    Ball b;
    b.menu.window->show();
    b->Image1MouseEnter();
    QVERIFY(!b.t.state.BallExpanded);   // no widening while the menu is open

    b.menu.window->hide();
    b->Image1MouseEnter();
    QVERIFY(b.t.state.BallExpanded);
    b.menu.window->show();
    b->Image1MouseLeave();
    // Leaving with the menu open sets this flag, and the timer handler called next must then leave
    // the strip expanded.
    QVERIFY(b->Popup_buttonb);
    b->Timer1Timer();
    QVERIFY(b.t.state.BallExpanded);    // nor collapsing while the pointer may be on its way to it
}

void BallTest::edgeCheckClampsAndDocks_data()
{
    QTest::addColumn<bool>("autoEdge");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<bool>("docked");
    // Screen 1920 x 1080, taskbar 40. Bottom: 1080 - 81 s - 40; dock: 1920 - Round(584 s) + 15.
    QTest::newRow("onto the taskbar") << true << 96.0 << QPoint(600, 1000) << QPoint(600, 959) << false;
    QTest::newRow("above the screen") << true << 96.0 << QPoint(600, -30) << QPoint(600, 0) << false;
    QTest::newRow("free") << true << 96.0 << QPoint(600, 500) << QPoint(600, 500) << false;
    QTest::newRow("past the edge, docks") << true << 96.0 << QPoint(1400, 500) << QPoint(1351, 500) << true;
    // The dock line itself counts as docked: 1920 - 584 + 15 = 1351, so a ball already there docks
    // without moving.
    QTest::newRow("at the dock line") << true << 96.0 << QPoint(1351, 500) << QPoint(1351, 500) << true;
    QTest::newRow("auto edge off") << false << 96.0 << QPoint(1400, 500) << QPoint(1400, 500) << false;
    // With s = 1.5 the bottom is 1080 - 121.5 - 40 = 918.5, expected as 919; the dock line in the
    // next row is 1920 - 876 + 15 = 1059.
    QTest::newRow("144 dpi bottom") << true << 144.0 << QPoint(100, 1000) << QPoint(100, 919) << false;
    QTest::newRow("144 dpi dock") << true << 144.0 << QPoint(1200, 300) << QPoint(1059, 300) << true;
}

void BallTest::edgeCheckClampsAndDocks()
{
    // QFETCH finds a column by name and type, so these declarations must match the addColumn calls
    // of the data function.
    QFETCH(bool, autoEdge);
    QFETCH(double, dpi);
    QFETCH(QPoint, start);
    QFETCH(QPoint, expected);
    QFETCH(bool, docked);
    Ball b;
    b.t.state.UiScaleY = dpi / 96;
    b.t.state.TaskbarHeight = 40;
    // Only the second value differs between the cases: "18" turns the automatic edge on, "17"
    // turns it off.
    b->records().save_record({"17", autoEdge ? "18" : "17", "18", "0"});
    b->move(start);
    // Started by hand so that the later check means something: docking must stop this timer, while
    // a ball that stays free must keep it running.
    b->Timer7->start();
    b->Timer7Timer();
    QCOMPARE(b->pos(), expected);
    QCOMPARE(!b->Image2->isHidden(), docked);
    QCOMPARE(b->Image1->isHidden(), docked);
    QCOMPARE(b->Timer7->isActive(), !docked);
    if (docked) {
        b->Image2MouseEnter();
        QVERIFY(!b->Image1->isHidden());
        QVERIFY(b->Image2->isHidden());
        QCOMPARE(b->pos(), expected);   // undocking keeps the place
    }
}

void BallTest::framePictureFollowsBallFrame()
{
    Ball b;
    // The frame is a zero-based index, so 7 selects the picture named ball8. Comparing with index
    // 6 as well catches a shift by one.
    b.t.state.BallFrame = 7;
    b->ShowCollapsedBall();
    QVERIFY(samePicture(b->Image1->pixmap(), QPixmap(b->ImageList1.at(7))));
    QVERIFY(!samePicture(b->Image1->pixmap(), b->ImageList1.at(6)));
    // picture "8" of the artwork
    QVERIFY(samePicture(b->ImageList1.at(7), PictureList::render(":/ball/ball8.svg", QSize(93, 79),
                                                                 b->devicePixelRatioF())));
    // The expanded strip uses the same index in two lists: ImageList2 with a user id, ImageList5
    // without one, where the login button also shows.
    b.t.state.UserId = "5";
    b->ShowExpandedBall();
    QVERIFY(samePicture(b->Image1->pixmap(), b->ImageList2.at(7)));
    QVERIFY(b->img_logo->isHidden());
    b.t.state.UserId.clear();
    b->ShowExpandedBall();
    QVERIFY(samePicture(b->Image1->pixmap(), b->ImageList5.at(7)));
    QVERIFY(!b->img_logo->isHidden());
}

void BallTest::stripShowsMessageLinesOrHours_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shownCaption");
    QTest::addColumn<QString>("line1");   // empty: the hour lines show
    QTest::addColumn<QString>("line2");
    QTest::newRow("box off") << "SN1" << "选择模式启动光盒" << "选择模式启动光盒" << "光盒处于关闭状态，请选择模" << "式，开始润眼";
    QTest::newRow("static light") << "SN1" << "静态调光模式" << "静态调光模式" << "静态光源无润眼效果，请尽快" << "下拉或到光源库选择润眼模式";
    QTest::newRow("a mode") << "SN1" << "综合工作者" << "综合工作者" << "" << "";
    QTest::newRow("markup shown as written") << "SN1" << "<img src=x>综合" << "<img src=x>综合" << "" << "";
    QTest::newRow("no box") << "" << "选择模式启动光盒" << "请连接后选择" << "" << "";
}

void BallTest::stripShowsMessageLinesOrHours()
{
    QFETCH(QString, serial);
    QFETCH(QString, caption);
    QFETCH(QString, shownCaption);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    Ball b;
    // Serial and caption must be set before the strip is expanded, because that call picks the
    // texts. With an empty serial the caption is replaced by the request to connect.
    b.t.state.DeviceSerial = serial;
    b->Model_Select->setText(caption);
    b->ShowExpandedBall();
    QCOMPARE(b->Model_Select->text(), shownCaption);
    // Captions and messages may come from the box or the service: none is read as markup.
    for (QLabel* l : {b->Model_Select, b->Work_s, b->Eye_s, b->Work_h, b->Eye_h, b->Ch, b->Eh, b->Mess1, b->Mess2})
        QCOMPARE(l->textFormat(), Qt::PlainText);
    // An empty first line in the table stands for the hour display. Message labels and hour
    // widgets exclude each other, so both groups are checked against this one flag.
    const bool message = !line1.isEmpty();
    QCOMPARE(!b->Work_s->isHidden(), message);
    QCOMPARE(!b->Eye_s->isHidden(), message);
    for (QWidget* w : QList<QWidget*>{b->Work, b->Eye, b->Work_t, b->Eye_t, b->Work_h, b->Eye_h})
        QCOMPARE(!w->isHidden(), !message);
    if (message) {
        QCOMPARE(b->Work_s->text(), line1);
        QCOMPARE(b->Eye_s->text(), line2);
    }
    QVERIFY(b->Logout->isHidden());
}

void BallTest::loginButtonClickOpensLoginHoldOnlyDrags()
{
    Ball b;
    b->Image1MouseEnter();
    b->img_logoMouseDown(Qt::LeftButton);
    QVERIFY(b.t.state.LogoPressed);
    QVERIFY(b->Timer14->isActive());
    b->img_logoMouseUp(Qt::LeftButton);   // released within 400 ms: a click
    // The timer handler decides between click and drag: if the button is already up when it runs,
    // the login opens; if it is still held, nothing opens.
    b->Timer14Timer();
    QCOMPARE(b.t.state.LoginPosition, 12);
    QCOMPARE(b.menu.calls.filter("Rectangle1Click"), QStringList{"Rectangle1Click(1)"});
    QCOMPARE(b.main.calls.count("userlgoinClick"), 1);

    // Cleared so that the 12 left by the click cannot hide a second login; the call count must
    // likewise stay at 1.
    b.t.state.LoginPosition = 0;
    b->img_logoMouseDown(Qt::LeftButton);
    b->Timer14Timer();                    // still held after 400 ms: a drag
    b->img_logoMouseUp(Qt::LeftButton);
    QCOMPARE(b.t.state.LoginPosition, 0);
    QCOMPARE(b.main.calls.count("userlgoinClick"), 1);

    // Logged in, the button is not a login button.
    b.t.state.UserId = "9";
    b->img_logoMouseDown(Qt::LeftButton);
    QVERIFY(!b->Timer14->isActive());
}

void BallTest::rightClickOpensTheMenuBesideTheBall()
{
    Ball b;
    // The sizes are fixed here because the expected positions are calculated from them: left is
    // 1136 + 584 - 220 - 46.5 = 1453.5.
    b.menu.window->resize(220, 413);
    b.menu.window->findChild<QWidget*>("Menu_Layout")->resize(220, 377);
    b->move(1136, 400);
    b.t.state.UserId = "3";
    b->Image1MouseDown(Qt::RightButton);
    QVERIFY(b.t.state.MenuByRightClick);
    QVERIFY(b->Timer11->isActive());
    QVERIFY(!b.menu.window->findChild<QWidget*>("login_tag_")->isHidden());
    b->Image1MouseUp();
    b->Timer11Timer();
    QVERIFY(b.menu.window->isVisible());
    QVERIFY(b->Menu_button);
    QVERIFY(!b.t.state.MenuByRightClick);
    // room below: top = ball top + 40; left = ball left + 584 - 220 - 93 / 2
    QCOMPARE(b.menu.window->pos(), QPoint(1454, 440));   // Round(1453.5)

    // Near the bottom it opens above: top = Round(ball top - 413 + (117 div 3) x 2.2)
    b.menu.window->hide();
    b->move(1136, 800);
    b->Image1MouseDown(Qt::RightButton);
    // No mouse release comes before this call: the handler places the menu either way. Opening
    // below would start at 840 and run past the 1080 screen height, so it goes above, at 473.
    b->Timer11Timer();
    QCOMPARE(b.menu.window->pos().y(), 800 - 413 + 86);
}

void BallTest::modeListButtonTogglesTheListBesideTheBall()
{
    Ball b;
    b.t.state.TaskbarHeight = 40;
    QWidget* layout = b.menu.window->findChild<QWidget*>("Menu_Layout");
    QWidget* list = b.menu.window->findChild<QWidget*>("Model_Show");
    layout->resize(220, 377);
    list->resize(220, 250);
    list->hide();
    b->move(1136, 400);

    b->Popup_ButtonClick();
    QVERIFY(b.menu.window->isVisible());
    // The menu and the mode list live in the same window, so opening the list must hide the menu
    // part.
    QVERIFY(layout->isHidden());
    QVERIFY(!list->isHidden());
    QVERIFY(b->Popup_buttonb);
    // room below: top = ball top + 30; left = ball left + 584 - 220 - 34
    QCOMPARE(b.menu.window->pos(), QPoint(1466, 430));

    b->Popup_ButtonClick();   // the second click folds the list away
    QVERIFY(list->isHidden());
    QVERIFY(!b->Popup_buttonb);

    // Near the bottom the list opens above the strip: top = ball top - (250 - 8)
    b->move(1136, 800);
    // Below the strip the list would span 830 to 1080, but the taskbar leaves only 1040, so it
    // opens above at 558.
    b->Popup_ButtonClick();
    QVERIFY(!list->isHidden());
    QCOMPARE(b.menu.window->pos(), QPoint(1466, 800 - 242));
}

void BallTest::writingButtonOpensTheDialogOnlyWhenLoggedIn()
{
    Ball b;
    FakeWritingDialog dialog;
    b.t.windows.writing = &dialog;
    QWidget* list = b.menu.window->findChild<QWidget*>("Model_Show");
    b->Image1MouseEnter();
    b->logo_writeClick();
    QCOMPARE(dialog.shown, 0);
    QVERIFY(b.t.state.BallExpanded);

    // Logged in: the mode list folds away, the strip collapses, then the dialog shows.
    b.t.state.UserId = "4";
    // Shown explicitly so that finding it hidden afterwards proves that the click folded it away.
    list->show();
    b->logo_writeClick();
    QCOMPARE(dialog.shown, 1);
    QVERIFY(list->isHidden());
    QVERIFY(!b->Popup_buttonb);
    QVERIFY(!b.t.state.BallExpanded);
    QCOMPARE(b->Image1->size(), QSize(93, 79));
}

void BallTest::menuHidesAfterThePointerLeftIt()
{
    Ball b;
    QWidget* layout = b.menu.window->findChild<QWidget*>("Menu_Layout");
    layout->show();
    b->Timer2->start();
    b->Menu_button = true;   // the pointer is on the menu
    // While the pointer is on the menu the handler stops its timer and hides nothing; once the
    // flag is cleared, the same call hides the layout.
    b->Timer2Timer();
    QVERIFY(!b->Timer2->isActive());
    QVERIFY(!layout->isHidden());

    b->Menu_button = false;
    b->Timer2Timer();
    QVERIFY(layout->isHidden());
}
