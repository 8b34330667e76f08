#include "mainwindow/MainWindowPage.h"

#include "widgets/PageControls.h"
#include "mainwindow/TLightSource.h"

#include <QLabel>
#include <QStackedWidget>

MainWindowPage::MainWindowPage(TLightSource& main, const QString& name, const QString& title, bool titleAsHeading)
    : QWidget(main.TabControl1), main_(main), ctx_(main.context())
{
    setObjectName(name);
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    if (titleAsHeading && !title.isEmpty())
        heading_ = makeLabel(this, name + QStringLiteral("_heading"), title, 18, QRect(60, 26, 600, 30),
                             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#323232"));
}
