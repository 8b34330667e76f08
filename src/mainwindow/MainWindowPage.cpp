/*
 * Sets up what the pages share: a fixed-size child of the host's page stack. Host and context are
 * kept as references, so both must outlive the page, and the stack must exist before it.
 */
#include "mainwindow/MainWindowPage.h"

#include "mainwindow/PageHost.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QStackedWidget>

MainWindowPage::MainWindowPage(PageHost& host, const QString& name, const QString& title, bool titleAsHeading)
    : QWidget(host.pageStack()), host_(host), ctx_(host.context())
{
    setObjectName(name);
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    if (titleAsHeading && !title.isEmpty())
        heading_ = makeLabel(this, name + QStringLiteral("_heading"), title, 18, QRect(60, 26, 600, 30),
                             Qt::AlignLeft | Qt::AlignVCenter, palette::text);
}
