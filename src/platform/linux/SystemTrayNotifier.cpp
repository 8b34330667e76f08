/*
 * Turns activations of one QSystemTrayIcon into the Notifier's signals and hands icons, hints and
 * balloons to it. Until connectToDesktop() has made the icon, showIcon(), hideIcon() and
 * showBalloon() do nothing and remember nothing, so a caller has to wait for ready(). The icon
 * stays invisible until showIcon().
 */
#include "platform/linux/SystemTrayNotifier.h"

#include <QCursor>
#include <QSystemTrayIcon>

SystemTrayNotifier::SystemTrayNotifier(QObject* parent) : Notifier(parent) {}

SystemTrayNotifier::~SystemTrayNotifier() = default;

void SystemTrayNotifier::connectToDesktop()
{
    if (icon_)
        return;
    // The parent owns the icon and deletes it, so the destructor has nothing to do.
    icon_ = new QSystemTrayIcon(this);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger: emit buttonReleased(Qt::LeftButton, QCursor::pos()); break;
        case QSystemTrayIcon::Context: emit buttonReleased(Qt::RightButton, QCursor::pos()); break;
        case QSystemTrayIcon::MiddleClick: emit buttonReleased(Qt::MiddleButton, QCursor::pos()); break;
        case QSystemTrayIcon::DoubleClick: emit doubleClicked(); break;
        default: break;
        }
    });
    emit ready();
}

// Asked anew on each call, since a tray can come or go while the icon exists.
bool SystemTrayNotifier::available() const { return icon_ && QSystemTrayIcon::isSystemTrayAvailable(); }

void SystemTrayNotifier::showIcon(const QIcon& icon, const QString& hint)
{
    if (!icon_)
        return;
    icon_->setIcon(icon);
    icon_->setToolTip(hint);
    icon_->show();
}

void SystemTrayNotifier::hideIcon()
{
    if (icon_)
        icon_->hide();
}

void SystemTrayNotifier::showBalloon(const QString& title, const QString& text, Kind kind, int msecs)
{
    if (!icon_)
        return;
    icon_->showMessage(title, text, kind == Kind::Warning ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information,
                       msecs);
}
