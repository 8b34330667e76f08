#pragma once

#include <QList>
#include <QPixmap>

class QWidget;

// The ball menu (TMain_menu) as the ball window uses it. Its elements (Menu_Layout, Model_Show,
// Exit_BG, Layout1, Layout2, login_tag_, login_img_, login_title, Glyph10, ...) are reached through
// widget() and their object names.
class BallMenuPort {
public:
    virtual ~BallMenuPort() = default;

    virtual QWidget* widget() = 0;

    // true: enables the seven mode entries; false: disables them. (The ball shows its Logout picture
    // exactly while they are disabled; TMain::ini_Button does both.)
    virtual void ini_Button(bool connected) = 0;
    // The tile action: opens the main window on the page of tile `tag` (1 to 6).
    virtual void Rectangle1Click(int tag) = 0;
    // The menu's header and icon pictures, from the ball window's picture list.
    virtual void setMenuPictures(const QList<QPixmap>& pictures) = 0;
};
