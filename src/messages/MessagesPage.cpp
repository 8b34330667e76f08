#include "messages/MessagesPage.h"

MessagesPage::MessagesPage(TLightSource& main)
    : MainWindowPage(main, QStringLiteral("MessagesPage"), QStringLiteral("消息"))
{
}

void MessagesPage::openFromLeftPanel() {}

void MessagesPage::restyleListView1() {}
