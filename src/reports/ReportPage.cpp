#include "reports/ReportPage.h"

ReportPage::ReportPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("ReportPage"), QStringLiteral("健眼报告"))
{
}

void ReportPage::openFromLeftPanel() {}

bool ReportPage::reportAvailable() const
{
    return false;
}

void ReportPage::report_get_btnClick(QObject* sender)
{
    (void)sender;
}

void ReportPage::showLoginReportState(const QString& lastResult, const QString& isShow)
{
    (void)lastResult;
    (void)isShow;
}
