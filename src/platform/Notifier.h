#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

// The program's icon in the desktop's notification area (the tray), its clicks and its balloons.
// Where the desktop has no such area, available() is false: the icon is not seen and balloons are
// not shown, so the program says what it has to say another way.
class Notifier : public QObject {
    Q_OBJECT
public:
    enum class Kind { Information, Warning };

    explicit Notifier(QObject* parent = nullptr) : QObject(parent) {}
    ~Notifier() override = default;

    // Whether the icon's look-ups on the desktop are done. Making them waits on the desktop's services,
    // so the start asks for them (connectToDesktop) after the ball's first frame; ready() comes once
    // they are done. Until then available() says nothing yet.
    virtual bool isReady() const { return true; }
    virtual void connectToDesktop() {}
    virtual bool available() const = 0;
    virtual void showIcon(const QIcon& icon, const QString& hint) = 0;
    virtual void hideIcon() = 0;
    virtual void showBalloon(const QString& title, const QString& text, Kind kind, int msecs) = 0;

signals:
    // A button was let go on the icon (some trays report the press instead); `pointer` in screen pixels.
    void buttonReleased(Qt::MouseButton button, QPoint pointer);
    void doubleClicked();
    void ready();
};
