#include "reports/ReportHistoryPage.h"

ReportHistoryPage::ReportHistoryPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("ReportHistoryPage"), QStringLiteral("健眼报告--历史报告"))
{
}
