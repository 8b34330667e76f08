#include "reports/FatigueTestPage.h"

FatigueTestPage::FatigueTestPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("FatigueTestPage"), QStringLiteral("视疲劳检测"))
{
}

void FatigueTestPage::useredit_submit() {}
