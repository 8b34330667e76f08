#include "points/AmbassadorApplyPage.h"

AmbassadorApplyPage::AmbassadorApplyPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("AmbassadorApplyPage"), QStringLiteral("眼健康申请"))
{
}
