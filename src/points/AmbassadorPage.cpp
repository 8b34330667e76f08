#include "points/AmbassadorPage.h"

AmbassadorPage::AmbassadorPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("AmbassadorPage"), QStringLiteral("眼健康大使"))
{
}

void AmbassadorPage::savePromotionCode() {}

void AmbassadorPage::showPromotionCode() {}

void AmbassadorPage::showLoginAmbassador(const LoginAmbassador& values) { loginValues = values; }

void AmbassadorPage::restyleListView8() {}
