#pragma once

#include <QImage>
#include <QPoint>

class QWidget;
struct BallOptions;

// The tray menu (TControl). Its elements share the ball menu's names.
class TrayMenuPort {
public:
    virtual ~TrayMenuPort() = default;
    virtual QWidget* widget() = 0;

    // Opens the menu with its lower right corner just past `pointer` (screen pixels), on its first
    // page, with the login badge only while a user is logged in.
    virtual void popupAt(QPoint pointer) = 0;
    // The header's avatar; a null image shows the default picture.
    virtual void showAvatar(const QImage& avatar) = 0;
    // Shows the switch pictures and the transparency that `options` holds; the others stay.
    virtual void showOptions(const BallOptions& options) = 0;
};
