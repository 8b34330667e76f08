#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 3 of the main window. The eye-health report: the latest result, the period picker, the test and
// report buttons.
// Its controls and handlers come with its own work; the frame calls it only through these.
class ReportPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit ReportPage(TLightSource& main);

    // Opened from the left panel: the first-open pictures and hint, then the logged-out state or the
    // chosen month's report.
    void openFromLeftPanel();
    // Whether the report button ("获取报告") is active, i.e. a monthly report can be fetched now.
    bool reportAvailable() const;
    // With a sender (the user's click) it starts the test; without one (the message box) it fetches
    // and shows the monthly report.
    void report_get_btnClick(QObject* sender);
    // The login's report state: the latest test result (`last_result`) for the state picture, and
    // `is_show` for the two buttons.
    void showLoginReportState(const QString& lastResult, const QString& isShow);
};
