#include "light/LightLibraryPage.h"

LightLibraryPage::LightLibraryPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("LightLibraryPage"), QStringLiteral("光源库"))
{
}

void LightLibraryPage::openFromLeftPanel() {}

void LightLibraryPage::renderBuiltInList() {}

void LightLibraryPage::MESSAGEThread() {}

void LightLibraryPage::delsource() {}

void LightLibraryPage::startPendingCommands() {}
