#pragma once

#include "platform/Notifier.h"

class QSystemTrayIcon;

// The notification area through QSystemTrayIcon: an XEmbed tray or a StatusNotifier host, whichever
// the desktop has. Qt's tray reports a left press as a click; both become buttonReleased here.
//
// Making the icon asks the session bus for a StatusNotifier host (and for the notification service its
// balloons use), and those calls wait for their answers; so the icon is made in connectToDesktop(),
// which the start calls once the ball is on the screen, not when this object is made.
class SystemTrayNotifier : public Notifier {
    Q_OBJECT
public:
    explicit SystemTrayNotifier(QObject* parent = nullptr);
    ~SystemTrayNotifier() override;

    // Makes the icon and says ready(); a second call does nothing.
    void connectToDesktop() override;

    bool isReady() const override { return icon_ != nullptr; }
    bool available() const override;
    void showIcon(const QIcon& icon, const QString& hint) override;
    void hideIcon() override;
    void showBalloon(const QString& title, const QString& text, Kind kind, int msecs) override;

private:
    QSystemTrayIcon* icon_ = nullptr;
};
