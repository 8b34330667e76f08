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
    // These two are made as QLabel here, since showDevice() looks them up as QLabel and would get
    // null for a plain QWidget.
    for (const char* name : {"my_drive_label", "my_drive_id"}) {
        auto* l = new QLabel(window);
        l->setObjectName(QString::fromLatin1(name));
    }
}
FakeMainWindow::~FakeMainWindow() { delete window; }

void FakeMainWindow::showDevice(const QString& serial)
{
    auto* label = window->findChild<QLabel*>(QStringLiteral("my_drive_label"));
    auto* id = window->findChild<QLabel*>(QStringLiteral("my_drive_id"));
    auto* nologin = window->findChild<QWidget*>(QStringLiteral("my_nologin"));
    if (!serial.isEmpty()) {
        label->setText(QStringLiteral("设备已连接"));
        id->setText(QStringLiteral("设备编号：") + serial);
    } else {
        // The other label keeps its earlier text and is merely hidden below.
        id->setText(QStringLiteral("设备未连接"));
    }
    label->setVisible(!serial.isEmpty());
    id->setVisible(!serial.isEmpty());
    nologin->setVisible(serial.isEmpty());
}

// A test that gives the window a left panel gets its width; without one, the real window's.
int FakeMainWindow::leftPanelWidth() const
{
    const QWidget* panel = window->findChild<QWidget*>(QStringLiteral("left_panel"));
    return panel ? panel->width() : 95;
}

FakeBallMenu::FakeBallMenu()
    : window(makeNamedWindow(QStringLiteral("TMain_menu"),
                             {QStringLiteral("Menu_Layout"), QStringLiteral("Model_Show"), QStringLiteral("Exit_BG"),
                              QStringLiteral("Layout1"), QStringLiteral("Layout2"), QStringLiteral("login_tag_"),
                              QStringLiteral("login_img_")}))
{
}
FakeBallMenu::~FakeBallMenu() { delete window; }

// Gives null for a name the constructor did not list; the callers here use the result unchecked.
QWidget* FakeBallMenu::part(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }

void FakeBallMenu::hideMenuLayout()
{
    // isVisible() also needs the menu window itself to be shown, so inside a hidden window this
    // does nothing.
    if (QWidget* layout = part("Menu_Layout"); layout->isVisible())
        layout->hide();
}

void FakeBallMenu::showPanelOnTiles()
{
    part("Layout1")->show();
    part("Layout2")->hide();
    part("Menu_Layout")->show();
}

void FakeBallMenu::setLoginBadgeShown(bool shown)
{
    part("login_tag_")->setVisible(shown);
    part("login_img_")->setVisible(shown);
}

FakeTrayMenu::FakeTrayMenu() : window(makeNamedWindow(QStringLiteral("TControl"), {})) {}
FakeTrayMenu::~FakeTrayMenu() { delete window; }
