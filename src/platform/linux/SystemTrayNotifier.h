#pragma once

#include "platform/Notifier.h"

class QSystemTrayIcon;

// The notification area through QSystemTrayIcon: an XEmbed tray or a StatusNotifier host, whichever
// the desktop has. Qt's tray reports a left press as a click; both become buttonReleased here.
class SystemTrayNotifier : public Notifier {
    Q_OBJECT
public:
    explicit SystemTrayNotifier(QObject* parent = nullptr);
    ~SystemTrayNotifier() override;

    bool available() const override;
    void showIcon(const QIcon& icon, const QString& hint) override;
    void hideIcon() override;
    void showBalloon(const QString& title, const QString& text, Kind kind, int msecs) override;

private:
    QSystemTrayIcon* icon_;
};
