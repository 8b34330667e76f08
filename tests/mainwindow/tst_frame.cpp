#include "tst_mainwindow.h"

#include "account/AccountPage.h"
#include "account/CodeDialogs.h"
#include "account/TMessage_Userlogin.h"
#include "account/TMessage_userregister.h"
#include "account/Tuserchange.h"
#include "account/TUserEdit.h"
#include "account/Tuserforget.h"
#include "mainwindow/AgreementPage.h"
#include "messages/HelpPage.h"
#include "messages/MessagesPage.h"
#include "points/GiftDetailPage.h"
#include "points/PointsHomePage.h"
#include "mainwindow/SettingsPage.h"
#include "mainwindow/TMessage_Boxs.h"
#include "MainWindowFixture.h"
#include "messages/TPWrite.h"
#include "reports/TReport.h"
#include "storage/RecordLine.h"
#include "storage/Records.h"
#include "lists/ListView.h"
#include "widgets/ArtButton.h"
#include "widgets/AvatarPicture.h"
#include "widgets/FillButton.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {
QImage leftPicture(int index, QSize size, qreal dpr)
{
    return PictureList::render(QStringLiteral(":/mainwindow/left%1.svg").arg(index), size, dpr).toImage();
}
}

void FrameTest::pageSwitchShowsPageAndRecordsOnlyWhenLoggedIn_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("page");
    QTest::newRow("library") << 1 << 0 << 0;
    QTest::newRow("dimming") << 2 << 2 << 2;
    QTest::newRow("points") << 3 << 4 << 1;
    QTest::newRow("report") << 4 << 6 << 3;
    QTest::newRow("messages") << 5 << 8 << 4;
    QTest::newRow("account") << 6 << 10 << 5;
}

void FrameTest::pageSwitchShowsPageAndRecordsOnlyWhenLoggedIn()
{
    QFETCH(int, tag);
    QFETCH(int, code);
    QFETCH(int, page);
    MainWindowFixture f;
    f.t.state.AdjustSide = "1";
    f->showPage(PageIndex::Help);

    f->source_left1Click(tag);
    QCOMPARE(f->TabControl1->currentIndex(), page);
    QCOMPARE(f.t.state.CurrentPosition, code);
    // (The library page loads the default list while nobody is logged in.)
    QVERIFY(f.service.requests.filter("integral/clickRecord").isEmpty());
    // Opening the dimming page forgets a knob pressed on the last visit.
    QCOMPARE(f.t.state.AdjustSide, QString(code == 2 ? "0" : "1"));

    // The clicked button shows its selected picture, the others their normal one.
    for (int i = 1; i <= 6; ++i) {
        auto* b = f->findChild<QLabel*>(QStringLiteral("source_left%1").arg(i));
        const int normal = b->property("Tag").toInt();
        QVERIFY(b->pixmap().toImage() == leftPicture(i == tag ? normal + 1 : normal, b->size(), b->devicePixelRatioF()));
    }

    f.t.state.UserId = "8";
    f.service.requests.clear();
    f->source_left1Click(tag);
    f->source_left1Click(tag);   // the page already shown counts too
    const QString record = QStringLiteral("integral/clickRecord/user_id/8/position/%1").arg(code);
    // (pages may load their own content as they open)
    QCOMPARE(f.service.requests.filter(QStringLiteral("integral/clickRecord")), (QStringList{record, record}));
    QCOMPARE(f.t.state.LastReply, f.service.defaultReply);
}

void FrameTest::accountPageShowsLayoutAndFigures()
{
    MainWindowFixture f;
    f->source_left1Click(6);
    QVERIFY(!f->accountPage()->my_nologin_layout->isHidden());
    QVERIFY(f->accountPage()->my_login_layout->isHidden());
    f.t.state.UserId = "8";
    f->source_left1Click(6);
    QVERIFY(f->accountPage()->my_nologin_layout->isHidden());
    QVERIFY(!f->accountPage()->my_login_layout->isHidden());

    f.t.state.UseEyeTime = 123;
    f.t.state.MoistEyeTime = 45;
    f.t.state.HealthEyeCount = 6;
    f->eyeini();
    QCOMPARE(f->findChild<QLabel*>("my_use_eye")->text(), QStringLiteral("123"));
    QCOMPARE(f->findChild<QLabel*>("my_protect_eye")->text(), QStringLiteral("45"));
    QCOMPARE(f->findChild<QLabel*>("my_protect_eyetime")->text(), QStringLiteral("6"));
}

void FrameTest::leftPanelOpensUnderThePointerButNotOnHelpPage()
{
    MainWindowFixture f;
    f->showWindow();
    QVERIFY(f->left_panel->isHidden());
    QVERIFY(!f->mask().isEmpty());   // the hidden panel's strip lets the pointer through

    sendEnter(f->left_panel_over);
    QVERIFY(!f->left_panel->isHidden());
    QVERIFY(f->mask().isEmpty());
    f.t.pointer.at = f->TabControl1->mapToGlobal(QPoint(400, 200));
    sendLeave(f->left_panel_over);
    QVERIFY(f->left_panel->isHidden());

    // Leaving the strip onto the panel keeps it.
    sendEnter(f->left_panel_over);
    f.t.pointer.at = f->left_panel->mapToGlobal(QPoint(40, 300));
    sendLeave(f->left_panel_over);
    QVERIFY(!f->left_panel->isHidden());

    f->menu1Click();   // help and feedback
    QCOMPARE(f->TabControl1->currentIndex(), 16);
    QVERIFY(f->left_panel->isHidden());
    for (QWidget* w : {f->left_panel_over, static_cast<QWidget*>(f->source_left3), f->left_panel})
        sendEnter(w);
    QVERIFY(f->left_panel->isHidden());

    f->source_left1Click(1);
    sendEnter(f->left_panel_over);
    QVERIFY(!f->left_panel->isHidden());
}

// Into the page from the panel, or past the strip without its Leave: the panel goes.
void FrameTest::leftPanelHidesOnceThePointerIsOffIt()
{
    MainWindowFixture f;
    f->showWindow();
    QWidget* page = f->TabControl1->currentWidget();
    auto moveOver = [&](QWidget* w, QPoint at) {
        f.t.pointer.at = w->mapToGlobal(at);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(f.t.pointer.at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };

    // Strip -> panel -> page.
    sendEnter(f->left_panel_over);
    moveOver(f->left_panel_bg, QPoint(40, 300));
    sendLeave(f->left_panel_over);
    QVERIFY(!f->left_panel->isHidden());
    moveOver(f->source_left2, QPoint(10, 10));
    QVERIFY(!f->left_panel->isHidden());
    f.t.pointer.at = page->mapToGlobal(QPoint(300, 200));
    sendLeave(f->left_panel);
    QVERIFY(f->left_panel->isHidden());

    // The strip's Leave never comes: the first move over the page away from it hides the panel.
    sendEnter(f->left_panel_over);
    moveOver(f->left_panel_over, QPoint(20, 100));
    QVERIFY(!f->left_panel->isHidden());
    moveOver(page, QPoint(300, 200));
    QVERIFY(f->left_panel->isHidden());

    // The same from the panel; moves of a hidden panel's window change nothing.
    sendEnter(f->left_panel);
    moveOver(f->source_left5, QPoint(10, 10));
    QVERIFY(!f->left_panel->isHidden());
    moveOver(f->Main_title, QPoint(400, 20));
    QVERIFY(f->left_panel->isHidden());
    moveOver(page, QPoint(5, 100));
    QVERIFY(f->left_panel->isHidden());
}

// Every window's close button, the points centre's panels included, reads the full-width "Ｘ" and is
// drawn as one: a glyph a whole em wide, not a narrow Latin letter.
void FrameTest::closeGlyphsAreTheFullWidthX()
{
    MainWindowFixture f;
    f->showWindow();
    f->source_left1Click(3);   // the points centre builds its panels
    TMessage_Boxs box(f.t.ctx, *f.main);
    TMessage_Userlogin login(*f.main);
    TMessage_userregister registration(*f.main, *f->codeDialogs);
    Tuserforget recovery(*f.main, *f->codeDialogs);
    Tuserchange change(*f.main, *f->codeDialogs);
    TUserEdit profile(*f.main);
    TPWrite writing(f.t.ctx, *f.main);
    TReport report(f.t.ctx, *f.main);

    for (QWidget* window : std::initializer_list<QWidget*>{f.main.get(), &box, &login, &registration, &recovery, &change,
                                                           &profile, &writing, &report}) {
        int seen = 0;
        for (QToolButton* b : window->findChildren<QToolButton*>()) {
            if (!b->objectName().contains(QLatin1String("close"), Qt::CaseInsensitive))
                continue;
            ++seen;
            QCOMPARE(b->text(), QStringLiteral("Ｘ"));
            const QFont font = b->font();
            QVERIFY2(QFontMetricsF(font).horizontalAdvance(b->text()) >= 0.95 * font.pixelSize(), qPrintable(b->objectName()));
        }
        QVERIFY2(seen > 0, qPrintable(window->objectName()));
    }
}

// A 40 x 20 avatar (blue sides, red middle) fills each picture round and centred: red to the circle's
// edges, nothing in the corners.
void FrameTest::accountAndPointsAvatarsAreRound()
{
    MainWindowFixture f;
    f.t.windows.main = f.main.get();
    const auto detach = qScopeGuard([&] { f.t.windows.main = nullptr; });
    f.t.state.UserId = "8";
    QImage wide(40, 20, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            wide.setPixel(x, y, qRgb(255, 0, 0));
    f.t.state.AvatarPicture = wide;
    f->source_left1Click(3);   // the points home and its pictures
    f->source_left1Click(6);
    f.ball->ref_img();
    for (const char* name : {"my_user_logo", "jifen_logo", "jifen_logo_login"}) {
        auto* l = f->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(l, name);
        const QImage drawn = l->pixmap().toImage();
        QCOMPARE(l->pixmap().deviceIndependentSize().toSize(), l->size());
        const int w = drawn.width();
        const int h = drawn.height();
        for (const QPoint p : {QPoint(w / 2, h / 2), QPoint(w / 8, h / 2), QPoint(w / 2, h - 1 - h / 8)}) {
            const QColor c = drawn.pixelColor(p);
            QVERIFY2(c.red() > 200 && c.blue() < 60 && c.alpha() > 240, name);
        }
        QCOMPARE(drawn.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(drawn.pixelColor(w - 1, h - 1).alpha(), 0);
    }
}

void FrameTest::sideRuleClosesAndReshowsOncePerCrossing()
{
    MainWindowFixture f;
    f->showWindow();
    // The line lies 100 pixels left of the right edge of the 1920-pixel screen.
    f->move(1830, 200);
    f->source_titleMoveEnd();
    QVERIFY(f->isHidden());
    QVERIFY(f->Timer4->isActive());
    QCOMPARE(f->Timer4->interval(), 10);
    f->Timer4Timer();
    QVERIFY(f->isVisible());
    QCOMPARE(f->pos(), QPoint(1830, 200));

    // Moving about on the same side changes nothing.
    f->move(1850, 300);
    f->source_titleMoveEnd();
    QVERIFY(f->isVisible());
    QVERIFY(!f->Timer4->isActive());

    f->move(1700, 300);
    f->source_titleMoveEnd();
    QVERIFY(f->isHidden());
    f->Timer4Timer();
    QVERIFY(f->isVisible());
    QCOMPARE(f->pos(), QPoint(1700, 300));
    f->source_titleMoveEnd();
    QVERIFY(f->isVisible());
    QVERIFY(!f->Timer4->isActive());
}

void FrameTest::dropDownOpensAfterPressAndClosesAfterLeaving()
{
    MainWindowFixture f;
    f->showWindow();
    QTest::mousePress(f->Menu_Btn, Qt::LeftButton);
    QTest::mouseRelease(f->Menu_Btn, Qt::LeftButton);
    QVERIFY(f->menu->isHidden());
    QVERIFY(f->Timer3->isActive());
    QCOMPARE(f->Timer3->interval(), 200);
    f->Timer3Timer();
    QVERIFY(!f->menu->isHidden());
    QVERIFY(!f->Timer3->isActive());

    sendEnter(f->menu);
    sendEnter(f->menu2);
    QVERIFY(f.t.state.TopMenuHover);
    sendLeave(f->menu2);
    QVERIFY(!f.t.state.TopMenuHover);
    QVERIFY(f->Timer5->isActive());
    QCOMPARE(f->Timer5->interval(), 500);
    sendEnter(f->menu1);   // back within the half second
    f->Timer5Timer();
    QVERIFY(!f->menu->isHidden());
    f->dismissDropDownMenu();   // a click elsewhere while the pointer is on it
    QVERIFY(!f->menu->isHidden());

    sendLeave(f->menu1);
    sendLeave(f->menu);
    f->Timer5Timer();
    QVERIFY(f->menu->isHidden());
    QVERIFY(!f->Timer5->isActive());

    // A press while it is open closes it at once.
    f->Timer3Timer();
    QTest::mousePress(f->Menu_Btn, Qt::LeftButton);
    QVERIFY(f->menu->isHidden());
    QVERIFY(!f->Timer3->isActive());
}

void FrameTest::dimmingCoversPageAreaAndCloseBgClosesPanels()
{
    MainWindowFixture f;
    f->show_bg();
    QVERIFY(!f->LightSource_bg->isHidden());
    QCOMPARE(f->LightSource_bg->geometry(), QRect(0, 0, 855, 570));
    QVERIFY(!f->Menu_Btn->isEnabled());

    f->close_bg();
    sendEnter(f->left_panel_over);
    f->show_bg();
    QCOMPARE(f->LightSource_bg->geometry(), QRect(0, 0, 855, 570));   // the right edge dimmed too
    QVERIFY(f->left_panel->isHidden());

    auto* panel = new QWidget;
    panel->setObjectName("jifen_adduser");
    f->addOverlayPanel(panel);
    panel->show();
    f->Timer3Timer();   // the drop-down open as well
    f->close_bg();
    QVERIFY(panel->isHidden());
    QVERIFY(f->menu->isHidden());
    QVERIFY(f->LightSource_bg->isHidden());
    QVERIFY(f->Menu_Btn->isEnabled());
}

// The frame answers the box's requests by typed calls: the my-gifts pass opens that page, and the
// recovery dialog the frame keeps is the one closed.
void FrameTest::messageBoxFollowUpsReachTheirWindows()
{
    MainWindowFixture f;
    MessageBoxHost& host = *f.main;
    host.startListRestyle(RestyleCode::OpenMyGifts);
    QVERIFY(f->Timer2->isActive());
    QVERIFY(f->currentPage() != PageIndex::MyGifts);
    f->Timer2Timer();
    QCOMPARE(f->currentPage(), PageIndex::MyGifts);

    Tuserforget* recovery = f->codeDialogs->recovery(true);
    recovery->show();
    host.closeRecoveryWindow();
    QVERIFY(recovery->isHidden());
}

void FrameTest::settingsApply_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("entryFails");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("autoStart");
    QTest::addColumn<QString>("entry");
    const QString program = QStringLiteral("/opt/ravossa/ravossa");
    QTest::newRow("off") << false << false << "2:设置成功！" << 0 << QString();
    QTest::newRow("on") << true << false << "2:设置成功！" << 1 << program;
    QTest::newRow("entry cannot be written") << false << true << "2:设置失败！" << 1 << program;
}

void FrameTest::settingsApply()
{
    QFETCH(bool, ticked);
    QFETCH(bool, entryFails);
    QFETCH(QString, shown);
    QFETCH(int, autoStart);
    QFETCH(QString, entry);
    MainWindowFixture f;
    QCOMPARE(f.t.state.AutoStart, 1);   // the first run's choice, with its entry written
    f->source_left7Click();
    QCOMPARE(f->TabControl1->currentIndex(), 6);
    QCheckBox* box = f->findChild<QCheckBox*>("set_setsetup");
    QVERIFY(box->isChecked());

    box->setChecked(ticked);
    f.t.shell.autostartFails = entryFails;
    f.t.state.MessageBoxMode = BoxMode::Plain;
    f->findChild<QAbstractButton*>("set_apply")->click();
    QCOMPARE(f.box.shown, QStringList{shown});
    QCOMPARE(f.t.state.AutoStart, autoStart);
    QCOMPARE(f.t.shell.autostart.value("Qorvex"), entry);
    QCOMPARE(f.ball->records().settingsLines().at(6), QString::number(autoStart));
    if (!entryFails)
        QCOMPARE(f.t.settings.value("iniQorvex_6"), encodeRecordLine(QString::number(autoStart)));

    f->showWindow();
    f->findChild<QAbstractButton*>("set_cancel")->click();
    QVERIFY(f->isHidden());
}

void FrameTest::agreementScrollsWithBarAndWheel()
{
    MainWindowFixture f;
    f->showWindow();
    f->show_bg();
    f->menu4Click();
    QCOMPARE(f->TabControl1->currentIndex(), 9);
    QVERIFY(f->LightSource_bg->isHidden());
    AgreementPage* page = f->agreementPage();
    QVERIFY(page->my_user_agreement_btn->isHidden());
    QVERIFY(page->my_user_agreement_text->text().contains("<b>Ravossa 用户协议与隐私说明</b>"));
    QScrollBar* bar = page->my_user_agreement_scroll;
    QVERIFY2(bar->maximum() > 240, qPrintable(QString::number(bar->maximum())));   // longer than the page

    auto textTop = [&] { return page->my_user_agreement_text->mapTo(page, QPoint(0, 0)).y(); };
    QCOMPARE(textTop(), 26);
    bar->setValue(100);
    QCOMPARE(textTop(), 26 - 100);

    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), page->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page->my_user_agreement_text, &e);
    };
    wheel(-120);   // one notch towards the end: twice the delta
    const int down = qMin(100 + 240, bar->maximum());
    QCOMPARE(bar->value(), down);
    QCOMPARE(textTop(), 26 - down);
    wheel(120);
    QCOMPARE(bar->value(), down - 240);
    wheel(120);
    QCOMPARE(bar->value(), 0);   // not past the top
    QCOMPARE(textTop(), 26);

    // With the agree button the text can be scrolled on to it.
    const int maximum = bar->maximum();
    page->my_user_agreement_btn->show();
    QVERIFY(bar->maximum() > maximum);
}

void FrameTest::agreeButtonReturnsToRegistrationPage()
{
    MainWindowFixture f;
    f.t.state.AgreementReturnTab = 5;
    f->showPage(PageIndex::Agreement);
    f->agreementPage()->my_user_agreement_btn->show();
    f->agreementPage()->my_user_agreement_btn->click();
    QCOMPARE(f->TabControl1->currentIndex(), 5);
    QVERIFY(!f->LightSource_bg->isHidden());   // dimmed under the registration dialog
}

void FrameTest::showCentresPageAreaOnScreen()
{
    MainWindowFixture f;
    f->showWindow();
    // The left panel's width counts on the left: the page area is centred.
    QCOMPARE(f->pos(), QPoint(438, 255));
    f->closeWindow();
    QVERIFY(f.ball->Popup_buttonb);
    QVERIFY(!f.ball->Menu_button);

    f.t.state.UiScaleY = 1.5;
    f->move(0, 0);
    f->showWindow();
    QCOMPARE(f->pos(), QPoint(176, 113));
}

void FrameTest::pagesAreBuiltWhenFirstShown_data()
{
    QTest::addColumn<int>("page");
    for (int i = 0; i < TLightSource::kPageCount; ++i)
        QTest::addRow("page %d", i) << i;
}

// The start builds the library alone (it fills the ball menu); every other page is built when it is
// first shown, in its own place.
void FrameTest::pagesAreBuiltWhenFirstShown()
{
    QFETCH(int, page);
    WindowsRigOptions options;
    options.mainAtStart = true;   // with everything the start tells the main window
    MainWindowFixture f(options);
    const auto built = [&] {
        QList<int> pages;
        for (int i = 0; i < TLightSource::kPageCount; ++i)
            if (f->pageBuilt(PageIndex(i)))
                pages << i;
        return pages;
    };
    QCOMPARE(f->TabControl1->count(), TLightSource::kPageCount);
    QCOMPARE(built(), QList<int>{0});
    QCOMPARE(f->currentPage(), PageIndex::Library);
    f->forgetUser();   // nothing to forget on pages never built
    QVERIFY(!f->reportAvailable());
    QCOMPARE(built(), QList<int>{0});

    f->showWindow();
    f->showPage(PageIndex(page));
    QList<int> expected{0};
    if (page != 0)
        expected << page;
    QCOMPARE(built(), expected);
    QCOMPARE(f->TabControl1->count(), TLightSource::kPageCount);
    QCOMPARE(f->TabControl1->currentIndex(), page);
    QWidget* shown = f->builtPage(PageIndex(page));
    QCOMPARE(f->TabControl1->widget(page), shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->size(), f->TabControl1->size());
    // Away and back: the same page again.
    f->showPage(page == 0 ? PageIndex::Settings : PageIndex::Library);
    f->showPage(PageIndex(page));
    QCOMPARE(f->builtPage(PageIndex(page)), shown);
}

// What a login and the box tell the frame before a page exists reaches the page when it is built.
void FrameTest::pageBuiltLateShowsWhatTheLoginAndTheBoxToldTheFrame()
{
    WindowsRigOptions options;
    options.mainAtStart = true;
    MainWindowFixture f(options);
    f.t.windows.main = f.main.get();
    AppState& st = f.t.state;
    st.UserId = "8";
    st.DeviceSerial = "RV0007";
    st.UseEyeTime = 12;
    st.MoistEyeTime = 3;
    st.HealthEyeCount = 4;
    st.AmbassadorStatus = "1";
    st.AutoStart = 0;
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    st.AvatarPicture = red;
    f->showDevice(st.DeviceSerial);
    f->eyeini();
    f->showAccountLayout(true);
    f->showAmbassadorStatus(st.AmbassadorStatus);
    f->setGiftDownloadTag(1);
    f->setAutoStartChecked(false);
    f.ball->ref_img();
    for (PageIndex page : {PageIndex::Account, PageIndex::PointsHome, PageIndex::GiftDetail, PageIndex::Settings})
        QVERIFY(!f->pageBuilt(page));

    const auto isRed = [](const QLabel* l) {
        const QImage drawn = l->pixmap().toImage();
        return !drawn.isNull() && drawn.pixelColor(drawn.width() / 2, drawn.height() / 2) == QColor(Qt::red);
    };
    f->source_left1Click(6);
    AccountPage* account = f->accountPage();
    QVERIFY(!account->my_login_layout->isHidden());
    QCOMPARE(account->my_drive_id->text(), QStringLiteral("设备编号：RV0007"));
    QVERIFY(!account->my_drive_label->isHidden());
    QVERIFY(account->my_nologin->isHidden());
    QCOMPARE(account->my_use_eye->text(), QStringLiteral("12"));
    QCOMPARE(account->my_protect_eye->text(), QStringLiteral("3"));
    QCOMPARE(account->my_protect_eyetime->text(), QStringLiteral("4"));
    QVERIFY(isRed(account->my_user_logo));

    // The nickname lives nowhere else: it builds the pages it is for.
    f->showAccount(QStringLiteral("小明"), QStringLiteral("双眼迷蒙"));
    QCOMPARE(account->my_user->text(), QStringLiteral("小明"));
    QVERIFY(f->pageBuilt(PageIndex::PointsHome));
    PointsHomePage* home = f->pointsHomePage();
    QCOMPARE(home->jifen_user->text(), QStringLiteral("小明"));
    QCOMPARE(home->jifen_logo_btn->text(), QStringLiteral("眼健康传播大使"));
    QVERIFY(isRed(home->jifen_logo));

    QCOMPARE(f->giftDetailPage()->jifen_down_btn->tag(), 1);
    QVERIFY(!f->settingsPage()->set_setsetup->isChecked());
    f.t.windows.main = nullptr;
}

// After a walk over the pages, closing the window frees the pages that load what they show when
// opened; the page shown, and whatever the user typed, stay for the next opening.
void FrameTest::closingFreesPagesThatLoadAgainAndKeepsWhatTheUserDid()
{
    MainWindowFixture f;
    f->showWindow();
    for (int tag = 1; tag <= 6; ++tag)
        f->source_left1Click(tag);
    f->menu1Click();
    f->menu4Click();
    f->openReportHistory();
    f->openRecords();
    f->source_left1Click(7);
    f->messagesPage()->Message_text->setText(QStringLiteral("护眼"));   // a search word, not searched for
    f->menu1Click();
    f->helpPage()->qu_text->setPlainText(QStringLiteral("灯太亮"));      // the feedback being written
    f->helpPage()->qu_contact->setText(QStringLiteral("13800138000"));
    HelpPage* help = f->helpPage();

    const QPointer<QWidget> dimming = f->builtPage(PageIndex::Dimming);
    const QPointer<QWidget> agreement = f->builtPage(PageIndex::Agreement);
    const QPointer<QWidget> history = f->builtPage(PageIndex::ReportHistory);
    const QPointer<QWidget> guide = f->builtPage(PageIndex::PointsGuide);
    const QPointer<QWidget> account = f->builtPage(PageIndex::Account);
    const QPointer<QWidget> settings = f->builtPage(PageIndex::Settings);
    const QPointer<QWidget> report = f->builtPage(PageIndex::Report);
    QVERIFY(dimming && agreement && history && guide && account && settings && report);
    f->closeWindow();
    QTRY_VERIFY(!dimming && !agreement && !history && !guide && !account && !settings && !report);
    for (PageIndex gone : {PageIndex::Dimming, PageIndex::Agreement, PageIndex::ReportHistory, PageIndex::PointsGuide,
                           PageIndex::Account, PageIndex::Settings, PageIndex::Report})
        QVERIFY(!f->pageBuilt(gone));
    QCOMPARE(f->TabControl1->count(), TLightSource::kPageCount);
    for (PageIndex kept : {PageIndex::Library, PageIndex::PointsHome, PageIndex::Messages})
        QVERIFY(f->pageBuilt(kept));
    QCOMPARE(f->builtPage(PageIndex::Help), help);

    f->showWindow();
    QCOMPARE(f->currentPage(), PageIndex::Help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->qu_text->toPlainText(), QStringLiteral("灯太亮"));
    QCOMPARE(help->qu_contact->text(), QStringLiteral("13800138000"));
    QCOMPARE(f->messagesPage()->Message_text->text(), QStringLiteral("护眼"));
    // A freed page comes back in its place when next opened.
    f->source_left1Click(2);
    QCOMPARE(f->TabControl1->currentIndex(), 2);
    QVERIFY(f->builtPage(PageIndex::Dimming)->isVisible());
}

// The pages that load their list at every opening let it go once left, also when built after the
// start or built again after a close; a look at the agreement from there keeps it.
void FrameTest::listsOfPagesLeftGoAndStayForTheAgreement()
{
    MainWindowFixture f;
    f->showWindow();
    f->showPage(PageIndex::Messages);
    ListView* list = f->messagesPage()->ListView1;
    list->addItem();
    f->showPage(PageIndex::Agreement);
    QCOMPARE(list->count(), 1);
    f->showPage(PageIndex::Messages);
    list->addItem();
    f->showPage(PageIndex::Library);
    QCOMPARE(list->count(), 0);
}
