#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
struct BallOptions;

// One mode of the programme in use, as the ball menu's mode list holds it.
struct MenuMode {
    int id = 0;
    QString name;
    QString command;   // the device command that plays the mode
};

// The ball menu (TMain_menu) as the other windows use it. widget() is the window itself (to show,
// close and place it); its parts are reached through the calls below.
class BallMenuPort {
public:
    virtual ~BallMenuPort() = default;

    virtual QWidget* widget() = 0;

    // true: enables the seven mode entries; false: disables them. (The ball shows its Logout picture
    // exactly while they are disabled; TMain::ini_Button does both.)
    virtual void ini_Button(bool connected) = 0;
    // The tile action: opens the main window on the page of tile `tag` (1 to 6).
    virtual void Rectangle1Click(int tag) = 0;

    // The header's avatar; a null image shows the default picture.
    virtual void showAvatar(const QImage& avatar) = 0;
    // Shows the switch pictures and the transparency that `options` holds; the others stay.
    virtual void showOptions(const BallOptions& options) = 0;
    // The four ball options lines as the menu shows them: the three switch pictures, the transparency.
    virtual QStringList optionLines() const = 0;
    // The mode list: the first seven of `modes`, the other entries hidden, the list as tall as its entries.
    virtual void setModeEntries(const QList<MenuMode>& modes) = 0;

    // The settings handlers the tray menu shares.
    virtual void Glyph8_Click() = 0;     // hide the ball
    virtual void Glyph9_Click() = 0;     // dock at the screen edge
    virtual void Glyph10_Click() = 0;    // double Ctrl starts the exercise
    virtual void menu_btn1Click() = 0;   // feedback
    virtual void menu_btn3Click() = 0;   // transparency down
    virtual void menu_btn4Click() = 0;   // transparency up
    // Hides the menu's panel (Menu_Layout) when it is shown.
    virtual void hideMenuLayout() = 0;

    // The panel (Menu_Layout): the header, the tiles and the settings page.
    // On screen: shown, in a menu window that is shown.
    virtual bool menuLayoutVisible() const = 0;
    virtual int menuLayoutHeight() const = 0;
    virtual void setMenuLayoutShown(bool shown) = 0;
    // The panel shown on its tiles (Layout1), the settings page (Layout2) put away.
    virtual void showPanelOnTiles() = 0;
    // The exit choices (Exit_BG) put away.
    virtual void hideExitChoices() = 0;
    // The title and its crown (login_tag_, login_img_), shown only while somebody is logged in.
    virtual void setLoginBadgeShown(bool shown) = 0;

    // The mode list (Model_Show). Shown: not hidden, whether the window is on screen or not.
    virtual bool modeListShown() const = 0;
    virtual int modeListHeight() const = 0;
    virtual void setModeListShown(bool shown) = 0;

    // The header's account. At a login: the nickname, the title with its crown (drawn for this window's
    // pixel ratio) and the points line. At the logout no title comes: the invitation to log in and the
    // points placeholder show, and the title and the crown keep what they show (they are hidden while
    // nobody is logged in).
    virtual void showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points,
                             const QPixmap& crown) = 0;

    // The header's points line (login_jifen_), e.g. "5860积分".
    virtual void showPoints(const QString& text) = 0;
    // The header's offline caption; empty hides it.
    virtual void showOffline(const QString& caption) { (void)caption; }

    // Whether a shown entry of the mode list plays mode `id`; chooseMode clicks that entry as the user
    // would (nothing when there is none).
    virtual bool offersMode(int id) const = 0;
    virtual void chooseMode(int id) = 0;
};
