#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <optional>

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

    // The header's account. At a login: the nickname, the title with its crown (drawn for this window's
    // pixel ratio) and the points line. At the logout no title comes: the invitation to log in and the
    // points placeholder show, and the title and the crown keep what they show (they are hidden while
    // nobody is logged in).
    virtual void showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points,
                             const QPixmap& crown) = 0;

    // The header's points line (login_jifen_), e.g. "5860积分".
    virtual void showPoints(const QString& text) = 0;
};
