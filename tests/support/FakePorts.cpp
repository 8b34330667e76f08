#include "FakePorts.h"

#include <QLabel>

QWidget* makeNamedWindow(const QString& name, const QStringList& children)
{
    auto* w = new QWidget(nullptr, Qt::Tool);
    w->setObjectName(name);
    w->resize(220, 413);
    for (const QString& c : children) {
        auto* child = new QWidget(w);
        child->setObjectName(c);
        child->resize(100, 34);
    }
    return w;
}

FakeMainWindow::FakeMainWindow() : window(makeNamedWindow(QStringLiteral("TLightSource"), {QStringLiteral("my_nologin")}))
{
    for (const char* name : {"my_drive_label", "my_drive_id"}) {
        auto* l = new QLabel(window);
        l->setObjectName(QString::fromLatin1(name));
    }
}
FakeMainWindow::~FakeMainWindow() { delete window; }

FakeBallMenu::FakeBallMenu()
    : window(makeNamedWindow(QStringLiteral("TMain_menu"),
                             {QStringLiteral("Menu_Layout"), QStringLiteral("Model_Show"), QStringLiteral("Exit_BG"),
                              QStringLiteral("Layout1"), QStringLiteral("Layout2"), QStringLiteral("login_tag_"),
                              QStringLiteral("login_img_")}))
{
}
FakeBallMenu::~FakeBallMenu() { delete window; }

FakeTrayMenu::FakeTrayMenu() : window(makeNamedWindow(QStringLiteral("TControl"), {})) {}
FakeTrayMenu::~FakeTrayMenu() { delete window; }
