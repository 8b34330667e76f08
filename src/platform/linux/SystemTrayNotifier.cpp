#include "platform/linux/SystemTrayNotifier.h"

#include <QCursor>
#include <QSystemTrayIcon>

SystemTrayNotifier::SystemTrayNotifier(QObject* parent) : Notifier(parent), icon_(new QSystemTrayIcon(this))
{
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger: emit buttonReleased(Qt::LeftButton, QCursor::pos()); break;
        case QSystemTrayIcon::Context: emit buttonReleased(Qt::RightButton, QCursor::pos()); break;
        case QSystemTrayIcon::MiddleClick: emit buttonReleased(Qt::MiddleButton, QCursor::pos()); break;
        case QSystemTrayIcon::DoubleClick: emit doubleClicked(); break;
        default: break;
        }
    });
}

SystemTrayNotifier::~SystemTrayNotifier() = default;

bool SystemTrayNotifier::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void SystemTrayNotifier::showIcon(const QIcon& icon, const QString& hint)
{
    icon_->setIcon(icon);
    icon_->setToolTip(hint);
    icon_->show();
}

void SystemTrayNotifier::hideIcon() { icon_->hide(); }

void SystemTrayNotifier::showBalloon(const QString& title, const QString& text, Kind kind, int msecs)
{
    icon_->showMessage(title, text, kind == Kind::Warning ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information,
                       msecs);
}
