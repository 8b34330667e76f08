#include "messages/HelpPage.h"

HelpPage::HelpPage(TLightSource& main) : MainWindowPage(main, QStringLiteral("HelpPage"), QString()) {}

void HelpPage::showAnswerTab() {}

void HelpPage::restyleListView9() {}
