#pragma once

#include "mainwindow/MainWindowPage.h"

#include <QPointF>

class QAbstractButton;
class QLabel;
class ListView;
class SvgPicture;

// Page 7 of the main window, "健眼报告--历史报告": the user's monthly reports as cards, three to a row;
// a card shows its report, its download icon saves it.
class ReportHistoryPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit ReportHistoryPage(PageHost& host);

    static constexpr int kRowHeight = 200;

    // Loads the reports and shows the page.
    void report_historyClick();
    void report_history_backClick();
    // A press in the list: its place, in the list's own coordinates.
    void ListView2MouseDown(QPointF pos);
    // A click on a report: on its card's download icon the save dialog, anywhere else the picture.
    void ListView2ItemClickEx(int row, const QString& drawable, QPointF local);

    // Whether a click at `local` (in the row) on the card `drawable` hits that card's download icon.
    static bool onDownloadIcon(const QString& drawable, QPointF local);

    QAbstractButton* report_history_back = nullptr;
    ListView* ListView2 = nullptr;
    QLabel* report_listview_label = nullptr;
    SvgPicture* report_listview_empty = nullptr;
};
