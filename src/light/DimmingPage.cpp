#include "light/DimmingPage.h"

#include "app/AppContext.h"
#include "app/AppState.h"

DimmingPage::DimmingPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("DimmingPage"), QStringLiteral("调光"))
{
}

void DimmingPage::openFromLeftPanel()
{
    ctx_.state.AdjustSide = QStringLiteral("0");
}

void DimmingPage::placeKnobs() {}
