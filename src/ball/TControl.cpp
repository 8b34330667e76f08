/*
 * Supplies what the shared menu window leaves open for the tray variant: its measurements, its
 * pictures and its actions. The tiles lead to pages of the main window, the tray entry brings the
 * ball back, and the settings actions are passed on to the ball menu through its port. popupAt
 * prepares the header and page before it places and shows the window.
 */
#include "ball/TControl.h"

#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/Windows.h"
#include "platform/ScreenInfo.h"
#include "widgets/PictureList.h"

#include <QLabel>
#include <cmath>

TControl::TControl(AppContext& ctx, TMain& ball)
    : MenuWindow(ctx, ball,
                 Look{QSize(225, 382), QSize(225, 382), QPoint(2, 2), 0.3, true, true, QStringLiteral("0积分"),
                      QStringLiteral("桌面状态")})
{
    setObjectName(QStringLiteral("TControl"));
    setWindowTitle(QStringLiteral("控制界面"));
    const QSize screen = ctx.screen.size();
    // Only a starting place; popupAt moves the window before showing it.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

TControl::~TControl() = default;

void TControl::renderArtwork(qreal dpr)
{
    Menu_BG->setPixmap(PictureList::render(QStringLiteral(":/menu/menuBg.svg"), Menu_BG->size(), dpr));
    // The two background pictures carry the tile, bottom bar and settings labels.
    Layout1->setPixmap(PictureList::render(QStringLiteral(":/menu/controlTiles.svg"), Layout1->size(), dpr));
    Layout2->setPixmap(PictureList::render(QStringLiteral(":/menu/controlSettings.svg"), Layout2->size(), dpr));
}

void TControl::showEvent(QShowEvent* e)
{
    // Exit choices left open the last time would otherwise still be there when the menu shows
    // again.
    Exit_BG->hide();
    MenuWindow::showEvent(e);
}

void TControl::popupAt(QPoint pointer)
{
    guarded("TControl.popupAt", [&] {
        const bool loggedIn = !st_.UserId.isEmpty();
        login_tag_->setVisible(loggedIn);
        login_img_->setVisible(loggedIn);
        // The menu opens on the tiles, even if it was closed on the settings page.
        Layout1->show();
        Layout2->hide();
        const double s = st_.UiScaleY;
        // A tray in the screen's corner would put the corner 20 pixels past the pointer off the screen.
        const QSize screen = ctx_.screen.size();
        // The menu's right edge lands 20 pixels past the pointer: at scale 1 and width 225, a
        // pointer at x = 1900 gives left = 1695. On a screen 1920 wide that is also the largest
        // value the clamp below lets through, so x = 1910 gives 1695 too. The inner qMax keeps the
        // bounds in order on a screen smaller than the menu.
        const int left = int(std::ceil(pointer.x() - (width() - 20) * s));
        const int top = int(std::ceil(pointer.y() - (height() - 20) * s));
        move(qBound(0, left, qMax(0, screen.width() - width())), qBound(0, top, qMax(0, screen.height() - height())));
        show();
    });
}

// The page opens first; then the tray menu goes away and the main window shows undimmed.
void TControl::Rectangle1Click(int tag)
{
    guarded("TControl.Rectangle1Click", [&] {
        // Asks for the window to be created if need be; without one the menu still closes.
        MainWindowPort* mw = mainWindow(true);
        if (mw)
            mw->source_left1Click(tag);
        close();
        if (mw) {
            mw->close_bg();
            mw->showWindow();
        }
    });
}

// Back from the tray: the ball shows again.
void TControl::Tray_BClick()
{
    guarded("TControl.Tray_BClick", [&] {
        ball_.show();
        close();
    });
}

namespace {
// Calls a port method on the ball menu, asking for the menu to be created first, and does nothing
// if there is none. A call through a member pointer still dispatches virtually, so it reaches the
// ball menu's own handler.
template <class Handler>
void onBallMenu(Windows& windows, Handler handler)
{
    if (BallMenuPort* menu = windows.ballMenu(true))
        (menu->*handler)();
}
}

void TControl::Glyph8_Click() { onBallMenu(ctx_.windows, &BallMenuPort::Glyph8_Click); }
void TControl::Glyph9_Click() { onBallMenu(ctx_.windows, &BallMenuPort::Glyph9_Click); }
void TControl::Glyph10_Click() { onBallMenu(ctx_.windows, &BallMenuPort::Glyph10_Click); }
void TControl::menu_btn1Click() { onBallMenu(ctx_.windows, &BallMenuPort::menu_btn1Click); }
void TControl::menu_btn3Click() { onBallMenu(ctx_.windows, &BallMenuPort::menu_btn3Click); }
void TControl::menu_btn4Click() { onBallMenu(ctx_.windows, &BallMenuPort::menu_btn4Click); }
