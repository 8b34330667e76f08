// Timings of the main window's lists:
//   ravossa-listbench [runs]      (run with QT_QPA_PLATFORM=offscreen, or on a display)
// For three lists, the fatigue test (template GY4), the report history (GY3, three cards a row) and a
// dense list of small rows, it fills 1,000 items the way the pages do (update begun, items added with
// their data, the template applied, the update ended, the view laid out) while the list's page is
// hidden, shows the page and paints one screenful through the window's paint path, again and again,
// and after scrolling by a screen; it prints the median and the slowest of `runs` (default 20). The
// first paint, which draws the artwork at its shown size and lays out the texts for the first time,
// is printed apart.
//
//   ravossa-listbench --memory [items]   (default 100000)
// Resident memory around lists filled from the service: a local service answers the points records
// and the notices with `items` entries each (notices as many as fit the reply cap), the pages load them
// through the real HTTP client, and VmRSS is printed after each step: both lists loaded, the pages
// left, the main window closed.

#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "LocalService.h"
#include "mainwindow/TLightSource.h"
#include "messages/MessagesPage.h"
#include "platform/linux/CurlHttpClient.h"
#include "points/PointsGuidePage.h"
#include "reports/FatigueTestPage.h"
#include "reports/ReportHistoryPage.h"
#include "service/ServiceClient.h"
#include "TestContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures time(int runs, const std::function<void()>& body)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        body();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.last()};
}

QString cardText(int i) { return QStringLiteral("本月累计用眼%1小时，护眼%2小时，快速健眼%3次，视疲劳状况良好，请继续保持。").arg(i % 300).arg(i % 97).arg(i % 41); }

void fillTest(ListView& list)
{
    list.clear();
    ListUpdate update(list);
    for (int i = 0; i < 1000; ++i) {
        ListItem& item = list.addItem();
        item.setText(u"Text01", QStringLiteral("%1. 您是否感到眼睛干涩、发痒或有异物感？").arg(i + 1));
        item.setText(u"Text02", QStringLiteral("*"));
        static const char* const answers[] = {"从不", "偶尔", "有时", "经常", "总是"};
        for (int k = 0; k < 5; ++k) {
            item.setText(ListItem::textName(k + 3), QString::fromUtf8(answers[k]));
            item.setPicture(ListItem::imageName(k + 1),
                            ItemPicture::svg(k == i % 5 ? QStringLiteral(":/reports/tickOn.svg") : QStringLiteral(":/reports/tickOff.svg")));
        }
        list.applyTemplate(item, QStringLiteral("GY4"));
    }
}

void fillHistory(ListView& list)
{
    static const QString cards[] = {QStringLiteral(":/reports/cardBlue.svg"), QStringLiteral(":/reports/cardGreen.svg"),
                                    QStringLiteral(":/reports/cardOrange.svg")};
    list.clear();
    ListUpdate update(list);
    for (int i = 0; i < 1000; ++i) {
        ListItem& row = list.addItem();
        const QString url = QStringLiteral("http://127.0.0.1/r%1.png").arg(i);
        for (int c = 1; c <= 3; ++c) {
            auto name = [](const char* stem, int n) { return stem[0] == 'T' ? ListItem::textName(n) : ListItem::imageName(n); };
            row.setText(name("Text", 3 * c - 2), QStringLiteral("20%1年%2月").arg(20 + i / 12).arg(i % 12 + 1));
            row.setText(name("Text", 3 * c - 1), cardText(i * 3 + c));
            row.setText(name("Text", 3 * c), QStringLiteral("良好"));
            row.setPicture(name("Image", 3 * c - 2), ItemPicture::svg(cards[c - 1]));
            row.setPicture(name("Image", 3 * c - 1), ItemPicture::svg(QStringLiteral(":/reports/resultIcon.svg")));
            row.setPicture(name("Image", 3 * c), ItemPicture::svg(QStringLiteral(":/reports/download.svg")));
            for (int n = 3 * c - 2; n <= 3 * c; ++n) {
                row.setTagText(name("Text", n), url);
                row.setTagText(name("Image", n), url);
            }
        }
        list.applyTemplate(row, QStringLiteral("GY3"));
    }
}

// Small rows like a record list: a date, a text, a figure, a badge.
void fillDense(ListView& list)
{
    list.clear();
    ListUpdate update(list);
    for (int i = 0; i < 1000; ++i) {
        ListItem& item = list.addItem();
        item.setText(u"Text01", QStringLiteral("2026-03-%1 09:%2").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
        item.setText(u"Text02", QStringLiteral("完成快速健眼第%1次").arg(i + 1));
        item.setText(u"Text03", QStringLiteral("+%1").arg(i % 20 + 1));
        item.setText(u"TextButton01", QStringLiteral("查看"));
        list.applyTemplate(item, QStringLiteral("GYB"));
    }
}

ListView* denseList(QWidget* parent)
{
    auto* list = new ListView(parent, QStringLiteral("ListViewB"), QRect(30, 20, 780, 444));
    auto* t = new ItemTemplate(list, QStringLiteral("GYB"), 37);
    t->addPicture(QStringLiteral("Image01"), QRect(10, 8, 20, 20), QStringLiteral(":/reports/resultIcon.svg"));
    t->addText(QStringLiteral("Text01"), QRect(40, 0, 160, 37), 13, QColor(0x8A, 0x96, 0xA3));
    t->addText(QStringLiteral("Text02"), QRect(210, 0, 360, 37), 14, QColor(0x32, 0x32, 0x32), Qt::AlignLeft | Qt::AlignVCenter, false,
               Qt::ElideRight);
    t->addText(QStringLiteral("Text03"), QRect(580, 0, 80, 37), 15, QColor(0x11, 0x7A, 0xF2), Qt::AlignRight | Qt::AlignVCenter);
    t->addButton(QStringLiteral("TextButton01"), QRect(680, 6, 70, 25), QStringLiteral("查看"), QColor(0x0F, 0xB1, 0xEE));
    t->addPicture(QStringLiteral("Image02"), QRect(10, 36, 760, 1), QStringLiteral(":/reports/divider.svg"));
    return list;
}

void report(const char* what, const Figures& fill, double firstPaint, const Figures& paint, const Figures& scrolled, int shown)
{
    std::printf("%-16s fill 1000: median %6.2f ms, slowest %6.2f ms | screenful of %d items painted: first %5.2f ms, "
                "again median %5.2f ms, slowest %5.2f ms | scrolled a screen and painted: median %5.2f ms, slowest %5.2f ms\n",
                what, fill.median, fill.worst, shown, firstPaint, paint.median, paint.worst, scrolled.median, scrolled.worst);
}

// The list is filled while its page is hidden, as the pages do it, and painted through the window's
// own paint path (the backing store, then the screen) when its page is shown: the first paint is the
// first this list ever gets, with none of its pictures drawn and none of its texts laid out yet.
void bench(const char* what, TLightSource& main, int page, ListView& list, const std::function<void(ListView&)>& fill, int runs)
{
    main.showPage(PageIndex::Library);
    QApplication::processEvents();
    const Figures filled = time(runs, [&] {
        fill(list);
        list.doItemsLayout();
    });
    // The page around the list is painted first, so that the first paint is the list's own.
    list.hide();
    main.showPage(PageIndex(page));
    main.repaint();
    list.show();
    list.doItemsLayout();
    const double first = time(1, [&] { list.viewport()->repaint(); }).median;
    const Figures painted = time(runs, [&] { list.viewport()->repaint(); });
    QScrollBar* bar = list.verticalScrollBar();
    const int screen = list.viewport()->height();
    const Figures scrolled = time(runs, [&] {
        bar->setValue(bar->value() + screen > bar->maximum() ? 0 : bar->value() + screen);
        list.viewport()->repaint();
    });
    bar->setValue(0);
    const int top = list.indexAt(QPoint(1, 1)).row();
    const int bottom = list.indexAt(QPoint(1, list.viewport()->height() - 1)).row();
    report(what, filled, first, painted, scrolled, bottom - top + 1);
    QApplication::processEvents();
}

// VmRSS, or with `field` "VmHWM:" the peak so far, in MB.
double residentMb(const char* field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// A reply envelope of `count` list entries, as many as fit `cap` bytes.
QByteArray listReply(const char* key, int count, qint64 cap, const std::function<QByteArray(int)>& entry)
{
    QByteArray items;
    int n = 0;
    const QByteArray head = "{\"error_code\":0,\"msg\":\"ok\",\"data\":{\"count\":";
    for (; n < count; ++n) {
        const QByteArray e = (n ? "," : "") + entry(n);
        if (head.size() + 16 + qstrlen(key) + items.size() + e.size() + 8 > cap)
            break;
        items += e;
    }
    return head + QByteArray::number(n) + ",\"" + key + "\":[" + items + "]}}";
}

int memoryRun(int items)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    LocalService web;
    const QByteArray records = listReply("list", items, kServiceReplyCap, [](int i) {
        return QByteArray(R"({"name":"x","integral":")") + QByteArray::number(i % 100) + R"(","date":"1"})";
    });
    const QByteArray notices = listReply("info", items, kServiceReplyCap, [](int i) {
        return QByteArray(R"({"title":"","content":"n)") + QByteArray::number(i) + R"(","type":1,"issue_time":""})";
    });
    web.reply(QStringLiteral("integral/getIntegralDetail/*"), {records});
    web.reply(QStringLiteral("message/getMessage/*"), {notices});

    TestContext t;
    CurlHttpClient http;
    ServiceClient service(http, web.serviceUrl(), t.waits, t.clock);
    t.ctx.service = &service;
    auto main = std::make_unique<TLightSource>(t.ctx, nullptr);
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        std::fprintf(stderr, "listbench: the window was not shown\n");
    QApplication::processEvents();
    const double base = residentMb();
    auto step = [&](const char* what, ListView& a, ListView& b) {
        QApplication::processEvents();
        const double mb = residentMb();
        std::printf("%-30s VmRSS %7.1f MB (%+6.1f MB), peak %7.1f MB | records list %d items, notices list %d items\n", what, mb,
                    mb - base, residentMb("VmHWM:"), a.count(), b.count());
    };
    ListView& recordsList = *main->pointsGuidePage()->ListView6;
    ListView& noticesList = *main->messagesPage()->ListView1;
    std::printf("replies: records %s (%lld bytes), notices %s (%lld bytes)\n",
                records.mid(records.indexOf("count") + 7, 6).constData(), qint64(records.size()),
                notices.mid(notices.indexOf("count") + 7, 6).constData(), qint64(notices.size()));
    step("main window shown", recordsList, noticesList);
    main->pointsGuidePage()->openRecords();
    step("points records loaded", recordsList, noticesList);
    main->messagesPage()->openFromLeftPanel();
    main->showPage(PageIndex::Messages);
    step("notices loaded", recordsList, noticesList);
    for (int i = 0; i < 5; ++i) {
        main->pointsGuidePage()->openRecords();
        main->messagesPage()->openFromLeftPanel();
        main->showPage(PageIndex::Messages);
    }
    step("both loaded five more times", recordsList, noticesList);
    main->showPage(PageIndex::Library);
    step("pages left", recordsList, noticesList);
    main->close();
    step("main window closed", recordsList, noticesList);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--memory")
        return memoryRun(argc > 2 ? qMax(1, std::atoi(argv[2])) : 100000);
    const int runs = argc > 1 ? qMax(3, std::atoi(argv[1])) : 20;
    TestContext t;
    TLightSource main(t.ctx, nullptr);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        std::fprintf(stderr, "listbench: the window was not shown; paint figures may be off\n");

    // The report history first: its first paint is the process's first of a list.
    bench("report history", main, 7, *main.reportHistoryPage()->ListView2, fillHistory, runs);
    bench("fatigue test", main, 8, *main.fatigueTestPage()->ListView3, fillTest, runs);
    ListView* dense = denseList(main.reportHistoryPage());
    main.reportHistoryPage()->ListView2->hide();
    dense->show();
    bench("dense rows", main, 7, *dense, fillDense, runs);
    return 0;
}
