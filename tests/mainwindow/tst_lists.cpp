#include "tst_mainwindow.h"

#include "lists/ItemDelegate.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "MainWindowFixture.h"
#include "reports/ReportHistoryPage.h"
#include "widgets/PageControls.h"
#include "widgets/SvgPicture.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

// A window with one list and the template "GYT": a nested container (at 10,4) holding Text01, a hidden
// Text02, a background picture Image01, a small Image02 and a button.
struct Lists {
    QWidget window;
    ListView* list = new ListView(&window, "ListViewT", QRect(0, 0, 400, 300));
    ItemTemplate* tmpl = new ItemTemplate(list, "GYT", 60, QMargins(2, 3, 4, 5));
    QWidget* box = new QWidget(tmpl);
    QLabel* text01;
    QLabel* text02;
    SvgPicture* image01;
    SvgPicture* image02;
    QPushButton* button;

    Lists()
    {
        window.resize(400, 300);
        box->setGeometry(10, 4, 300, 50);
        text01 = tmpl->addText("Text01", QRect(20, 6, 200, 22), 17, QColor("#123456"), Qt::AlignRight | Qt::AlignBottom, true,
                               Qt::ElideRight, box);
        text02 = tmpl->addText("Text02", QRect(0, 30, 100, 20), 12, Qt::black);
        text02->hide();
        image01 = tmpl->addPicture("Image01", QRect(0, 0, 400, 60), ":/reports/cardBlue.svg");
        image02 = tmpl->addPicture("Image02", QRect(350, 10, 20, 20), ":/reports/tickOff.svg");
        button = tmpl->addButton("TextButton01", QRect(300, 30, 80, 24), "模板", QColor("#FF0000"), Qt::AlignLeft);
    }
    ListItem& add(const QString& prefix, const QString& ownPicture = QString())
    {
        ListItem& item = list->addItem();
        item.setText(u"Text01", "一");
        item.setText(u"Text02", "二");
        if (!ownPicture.isEmpty())
            item.setPicture(u"Image01", ItemPicture::svg(ownPicture));
        list->applyTemplate(item, prefix);
        return item;
    }
};

QRectF rectOf(const ListItem& item, const char* name) { return item.drawable(QString::fromLatin1(name))->rect; }
bool visibleIn(const ListItem& item, const char* name) { return item.drawable(QString::fromLatin1(name))->visible; }

}  // namespace

void ListTest::templateGivesPlaceVisibilityAndLook()
{
    Lists l;
    {
        ListUpdate update(*l.list);
        l.add("GYT");
        l.add("GYT", ":/reports/cardGreen.svg");
        l.add("GYT");
        QCOMPARE(l.list->model()->rowCount(), 0);   // nothing shown before the update ends
    }
    QCOMPARE(l.list->model()->rowCount(), 3);

    for (int row = 0; row < 3; ++row) {
        const ListItem& item = l.list->item(row);
        QCOMPARE(item.height, 60);
        QCOMPARE(item.style, QString("GYT"));
        QVERIFY(visibleIn(item, "Text01"));
        QVERIFY(!visibleIn(item, "Text02"));   // hidden in the template, hidden in every item
        QVERIFY(visibleIn(item, "Image01"));
        QVERIFY(!visibleIn(item, "Text03"));   // no template child: the default
        QCOMPARE(rectOf(item, "Text01"), QRectF(30, 10, 200, 22));   // the container's place added
        QCOMPARE(rectOf(item, "TextButton01"), QRectF(300, 30, 80, 24));
        QCOMPARE(item.text(u"Text01"), QString("一"));   // the template's texts are previews only
    }
    const ItemDrawable& text = *l.list->item(0).drawable(u"Text01");
    QCOMPARE(text.fontPx, 17);
    QCOMPARE(text.colour, QColor("#123456"));
    QCOMPARE(text.alignment, Qt::AlignRight | Qt::AlignBottom);
    QVERIFY(text.wordWrap);
    QCOMPARE(text.trimming, Qt::ElideRight);
    const ItemDrawable& button = *l.list->item(0).drawable(u"TextButton01");
    QCOMPARE(button.tint, QColor("#FF0000"));
    QCOMPARE(button.alignment, Qt::AlignLeft);
    QVERIFY(button.value.isEmpty());   // a button's caption comes with the later pass
    // The template's picture goes where an item has none of its own.
    QCOMPARE(l.list->item(0).picture(u"Image01").file, QString(":/reports/cardBlue.svg"));
    QCOMPARE(l.list->item(1).picture(u"Image01").file, QString(":/reports/cardGreen.svg"));
    QCOMPARE(l.list->itemSpacing(), QMargins());   // the loader takes it from the template
}

void ListTest::prefixWithoutTemplateKeepsDefaults()
{
    Lists l;
    ListItem& item = l.add("GYX");
    QCOMPARE(item.height, ListItem::kDefaultHeight);
    QVERIFY(item.style.isEmpty());
    for (int i = 0; i < ListItem::kDrawables; ++i)
        QVERIFY2(!item.at(i).visible, qPrintable(ListItem::drawableName(i)));
    QCOMPARE(l.list->model()->rowCount(), 1);   // outside an update an item shows at once
}

// The deferred pass copies places, visibility, looks and captions again, keeps the items' data and
// pictures, and leaves drawables without a template child alone.
void ListTest::restyleCopiesTemplateAgain()
{
    Lists l;
    ListItem& item = l.add("GYT");
    item.at(ListItem::drawableIndex(u"Text05")).visible = true;   // a page's own change
    l.text02->show();
    l.text01->move(40, 6);
    l.text01->setFont(pixelFont(l.text01->font(), 21));
    l.image01->hide();
    l.tmpl->resize(400, 70);

    l.list->restyle();
    QVERIFY(visibleIn(item, "Text02"));
    QVERIFY(!visibleIn(item, "Image01"));
    QVERIFY(visibleIn(item, "Text05"));
    QCOMPARE(rectOf(item, "Text01"), QRectF(50, 10, 200, 22));
    QCOMPARE(item.drawable(u"Text01")->fontPx, 21);
    QCOMPARE(item.height, 70);
    QCOMPARE(item.text(u"Text01"), QString("一"));
    QCOMPARE(item.picture(u"Image01").file, QString(":/reports/cardBlue.svg"));
    QCOMPARE(item.text(u"TextButton01"), QString("模板"));
}

// The report history filled while its page is not on screen: after the main window's Timer2 pass and
// once shown, rows stand 200 apart and every card sits where its template child does.
void ListTest::listFilledWhileHiddenHasGeometryAfterDeferredPass()
{
    MainWindowFixture f;
    f.t.state.UserId = "7";
    QString info;
    for (int k = 1; k <= 4; ++k)
        info += QStringLiteral(R"(%1{"date":"2025-%2","content":"c%2","report_url":"http://x/%2.png","report_result":"良好"})")
                    .arg(k > 1 ? "," : "")
                    .arg(k);
    f.service.replies["report/getMyReport"] = QStringLiteral(R"({"error_code":0,"data":{"count":4,"info":[%1]}})").arg(info);
    f->showPage(PageIndex::Library);
    f->reportHistoryPage()->report_historyClick();
    ListView* list = f->reportHistoryPage()->ListView2;
    QVERIFY(!list->isVisible());
    QVERIFY(f->Timer2->isActive());
    QCOMPARE(int(f->Timer2Tag), 2);
    f->Timer2Timer();

    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->visualRect(list->model()->index(1, 0)).top(), ReportHistoryPage::kRowHeight);
    ItemTemplate* tmpl = list->findTemplate("GY3");
    QVERIFY(tmpl);
    for (const char* name : {"Image01", "Image04", "Image07", "Text08", "Image09"}) {
        auto* child = tmpl->findChild<QWidget*>(QStringLiteral("GY3") + name);
        QCOMPARE(rectOf(list->item(0), name), QRectF(child->geometry()));
        QCOMPARE(list->item(0).height, ReportHistoryPage::kRowHeight);
    }
}

void ListTest::clickReportsHitDrawableAndPlace()
{
    Lists l;
    for (int i = 0; i < 8; ++i)
        l.add("GYT");
    l.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l.window));
    l.list->doItemsLayout();
    QSignalSpy clicks(l.list, &ListView::itemClickEx);
    QSignalSpy downs(l.list, &ListView::mouseDown);
    QWidget* vp = l.list->viewport();
    const int rowStep = 60;   // no spacing set

    // On the text of row 1 the background picture answers: pictures come first.
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(35, rowStep + 15));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks[0][0].toInt(), 1);
    QCOMPARE(clicks[0][1].toString(), QString("Image01"));
    QCOMPARE(clicks[0][2].toPointF(), QPointF(35, 15));
    QCOMPARE(downs[0][0].toPointF(), QPointF(35, rowStep + 15));
    // Without the background the text itself, and where nothing is drawn no drawable.
    l.list->item(2).at(ListItem::drawableIndex(u"Image01")).visible = false;
    l.list->itemChanged(2);
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(35, 2 * rowStep + 15));
    QCOMPARE(clicks[1][1].toString(), QString("Text01"));
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(5, 2 * rowStep + 55));
    QCOMPARE(clicks[2][0].toInt(), 2);
    QCOMPARE(clicks[2][1].toString(), QString());
    // Pressed on one item, released on another: no click.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(35, 15));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(35, rowStep + 15));
    QCOMPARE(clicks.size(), 3);
    // A scrolled list reports the place in the item.
    l.list->verticalScrollBar()->setValue(100);
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(355, 30));   // content y 130: row 2, y 10
    QCOMPARE(clicks[3][0].toInt(), 2);
    QCOMPARE(clicks[3][2].toPointF(), QPointF(355, 10));
    QCOMPARE(clicks[3][1].toString(), QString("Image02"));
}

void ListTest::longRepliesKeepTheNewestEntries_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<long long>("count");
    QTest::addColumn<long long>("present");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    const int newestFirst = int(ReplyOrder::NewestFirst);
    const int oldestFirst = int(ReplyOrder::OldestFirst);
    QTest::newRow("short, newest first") << newestFirst << 5LL << 5LL << 0 << 5;
    QTest::newRow("long, newest first: the first ones") << newestFirst << 100000LL << 100000LL << 0 << kListLimit;
    // A count past the array still runs into the missing entry, as a short list does.
    QTest::newRow("count past the array, newest first") << newestFirst << 1000LL << 10LL << 0 << kListLimit;
    QTest::newRow("negative count") << newestFirst << -3LL << 4LL << 0 << 0;
    QTest::newRow("short, oldest first") << oldestFirst << 4LL << 4LL << 0 << 4;
    QTest::newRow("long, oldest first: the last ones") << oldestFirst << 1000LL << 1000LL << 1000 - kListLimit << 1000;
    QTest::newRow("count past the array, oldest first") << oldestFirst << 5000LL << 400LL << 400 - kListLimit << 400;
    QTest::newRow("count short of the array, oldest first") << oldestFirst << 350LL << 900LL << 350 - kListLimit << 350;
    QTest::newRow("huge count, oldest first") << oldestFirst << (1LL << 40) << 3LL << 0 << 3;
}

void ListTest::longRepliesKeepTheNewestEntries()
{
    QFETCH(int, order);
    QFETCH(long long, count);
    QFETCH(long long, present);
    const KeptEntries kept = keptEntries(count, present, ReplyOrder(order));
    QTEST(kept.first, "first");
    QTEST(kept.end, "end");
}

void ListTest::listOfALeftPageLetsItsItemsGo()
{
    QStackedWidget pages;
    auto* page = new QWidget;
    auto* box = new QWidget(page);   // the list sits deeper than the page itself
    auto* freed = new ListView(box, "ListViewF", QRect(0, 0, 200, 100));
    auto* kept = new ListView(page, "ListViewK", QRect(0, 100, 200, 100));
    auto* returning = new QWidget;   // goes back to the page it came from, as it stood
    pages.addWidget(page);
    pages.addWidget(new QWidget);
    pages.addWidget(returning);
    freed->freeWhenPageLeft(&pages, pages.indexOf(returning));
    for (int i = 0; i < 3; ++i) {
        freed->addItem();
        kept->addItem();
    }
    box->hide();   // a part of the page hidden is not the page left
    QCOMPARE(freed->count(), 3);
    pages.setCurrentWidget(returning);
    pages.setCurrentIndex(0);
    QCOMPARE(freed->count(), 3);

    pages.setCurrentIndex(1);
    QCOMPARE(freed->count(), 0);
    QCOMPARE(freed->model()->rowCount(), 0);
    QCOMPARE(kept->count(), 3);
    pages.setCurrentIndex(0);
    freed->addItem();
    QCOMPARE(freed->model()->rowCount(), 1);
}

void ListTest::longReportHistoryKeepsTheLatestMonths()
{
    MainWindowFixture f;
    f.t.state.UserId = "7";
    // The history comes oldest first, and says it holds more than it sends.
    QStringList info;
    for (int k = 0; k < 400; ++k)
        info << QStringLiteral(R"({"date":"m%1","content":"c","report_url":"http://x/%1.png","report_result":"良好"})").arg(k);
    f.service.replies["report/getMyReport"] =
        QStringLiteral(R"({"error_code":0,"data":{"count":1000,"info":[%1]}})").arg(info.join(u','));
    f->reportHistoryPage()->report_historyClick();

    ListView* list = f->reportHistoryPage()->ListView2;
    QCOMPARE(list->count(), kListLimit / 3);   // three reports a row
    QCOMPARE(list->item(0).text(u"Text01"), QStringLiteral("m%1").arg(400 - kListLimit));
    QCOMPARE(list->item(list->count() - 1).text(u"Text07"), QString("m399"));
    QCOMPARE(list->item(list->count() - 1).tagText(u"Image09"), QString("http://x/399.png"));

    // The page is opened only through this list, so leaving it lets the list go.
    f->showPage(PageIndex::Report);
    QCOMPARE(list->count(), 0);
}

// Texts are laid out once and kept: an item whose texts change, or a list whose font changes, must
// paint what it holds now, exactly as a list that never showed the old texts.
void ListTest::paintedTextsFollowTheirItems()
{
    struct Painted {
        QWidget window;
        ListView* list = new ListView(&window, "ListViewP", QRect(0, 0, 400, 120));
        Painted(const QString& wrapped, const QString& line, const QString& caption)
        {
            auto* t = new ItemTemplate(list, "GYP", 100);
            t->addText("Text01", QRect(10, 4, 200, 44), 13, Qt::black, Qt::AlignLeft | Qt::AlignTop, true, Qt::ElideRight);
            t->addText("Text02", QRect(10, 56, 150, 20), 14, Qt::darkBlue, Qt::AlignRight | Qt::AlignVCenter, false, Qt::ElideRight);
            t->addButton("TextButton01", QRect(250, 60, 80, 24), "模板", QColor("#0FB1EE"));
            ListItem& item = list->addItem();
            list->applyTemplate(item, "GYP");
            set(wrapped, line, caption);
        }
        void set(const QString& wrapped, const QString& line, const QString& caption)
        {
            ListItem& item = list->item(0);
            item.setText(u"Text01", wrapped);
            item.setText(u"Text02", line);
            item.drawable(u"TextButton01")->value = caption;
            list->itemChanged(0);
        }
        QImage image()
        {
            QImage img(400, 100, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            QPainter p(&img);
            static_cast<ItemDelegate*>(list->itemDelegate())->paintItem(p, list->item(0), QPointF(0, 0));
            return img;
        }
    };
    const QString longText = QStringLiteral("本月累计用眼一百二十小时，护眼八十小时，快速健眼三十次，视疲劳状况良好，请继续保持。") .repeated(2);
    Painted shown(longText, QStringLiteral("2026年3月"), QStringLiteral("查看"));
    const QImage before = shown.image();
    shown.set(QStringLiteral("视疲劳状况一般，请注意休息。") + longText, QStringLiteral("2026年4月的报告"), QStringLiteral("下载"));
    const QImage after = shown.image();
    QVERIFY(after != before);
    QCOMPARE(after, Painted(QStringLiteral("视疲劳状况一般，请注意休息。") + longText, QStringLiteral("2026年4月的报告"),
                            QStringLiteral("下载")).image());

    QFont larger = shown.list->font();
    larger.setFamily(QStringLiteral("Noto Sans CJK SC"));
    shown.list->setFont(larger);
    Painted fresh(QStringLiteral("视疲劳状况一般，请注意休息。") + longText, QStringLiteral("2026年4月的报告"), QStringLiteral("下载"));
    fresh.list->setFont(larger);
    QCOMPARE(shown.image(), fresh.image());
}
