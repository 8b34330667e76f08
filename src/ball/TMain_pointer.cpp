// The ball under the pointer: hovering widens it, a press drags it or opens a menu, and the event
// filter hands each control's events to its handler.
#include "ball/TMain.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/TrayMenuPort.h"
#include "core/Windows.h"
#include "core/WritingDialogPort.h"
#include "platform/ScreenInfo.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>
#include <QTimer>
#include <cmath>


// Image1 moves left by kStripShift as it widens and keeps its y. The BallExpanded flag set here
// stops Image1MouseEnter from expanding twice and tells collapseStrip that there is a width to
// restore.
void TMain::expandBall()
{
    ShowExpandedBall();
    Image1->setGeometry(kBallX - kStripShift, Image1->y(), kStripWidth, kBallHeight);
    st_.BallExpanded = true;
    Logo_Layout->hide();
    Popup_Layout->show();
}

// The geometry and flags are reset only if the strip was expanded, so a repeated call leaves
// Image1 alone; Popup_Layout is hidden either way.
void TMain::collapseStrip()
{
    if (st_.BallExpanded) {
        Image1->setGeometry(kBallX, Image1->y(), kCollapsedWidth, kBallHeight);
        st_.BallExpanded = false;
        Popup_buttonb = false;
    }
    Popup_Layout->hide();
}

// Also runs when the pointer enters img_logo or Logout. Popup_buttonb is the flag that holds the
// strip open: Timer1Timer gives up when it finds it set.
void TMain::Image1MouseEnter()
{
    guarded("TMain.Image1MouseEnter", [&] {
        Popup_buttonb = true;
        // A running Timer11 means a right press is about to open the menu, so the ball must stay
        // collapsed until Timer11Timer has placed it.
        if (Timer11->isActive())
            return;
        Menu_button = ballMenuVisible();
        // Cancels the collapse that an earlier leave may have started.
        Timer1->stop();
        if (!st_.BallExpanded && !Menu_button)
            expandBall();
    });
}

// Menu_button is only raised here, never cleared, so a move cannot undo what keeps the menu open
// in Timer2Timer. The stored position lets Image1MouseLeave tell which edge the pointer crossed.
void TMain::Image1MouseMove(QPoint posInImage1)
{
    if (ballMenuVisible())
        Menu_button = true;
    Popup_buttonb = true;
    lastPointerInImage1_ = posInImage1;
}

void TMain::Image1MouseLeave()
{
    guarded("TMain.Image1MouseLeave", [&] {
        // With the ball menu visible the flag stays set, so the Timer1 started next will not
        // collapse the strip or close the menu.
        Popup_buttonb = ballMenuVisible();
        Timer1->start();
        // Left by the left, top or bottom edge: look at the screen edges at once.
        if (lastPointerInImage1_) {
            const QPoint p = *lastPointerInImage1_;
            // A last position of (5, 40) or (60, 74) counts as an edge and (60, 40) does not.
            // After a press the position is empty, and drag moves do not refill it, so leaving
            // straight after a drag skips this check.
            if (p.x() < 10 || p.y() <= 7 || p.y() >= 74)
                Timer7Timer();
        }
    });
}

// Reaching a strip control before Timer1 fires raises the flag again, which keeps the strip open
// although Image1 has been left.
void TMain::Popup_ButtonMouseEnter() { Popup_buttonb = true; }

void TMain::FormMouseMove() { Popup_buttonb = true; }

void TMain::LogoutMouseMove()
{
    if (BallMenuPort* menu = ctx_.windows.ballMenu(false); menu && menu->menuLayoutVisible())
        Menu_button = true;
    Popup_buttonb = true;
}

// Collapses the strip and closes the ball menu unless Popup_buttonb is set. Image1MouseDown and
// logo_writeClick call it directly to collapse at once, and must clear the flag first or it would
// return without doing anything.
void TMain::Timer1Timer()
{
    guarded("TMain.Timer1Timer", [&] {
        Timer1->stop();
        if (Popup_buttonb)
            return;
        ShowCollapsedBall();
        collapseStrip();
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            menu->widget()->close();
    });
}

// Either main button collapses the ball through Timer1Timer; a right press then leaves it to
// Timer11 to open the menu. Presses on Logout, and those img_logoMouseDown passes on, come here
// too.
void TMain::Image1MouseDown(Qt::MouseButton button)
{
    guarded("TMain.Image1MouseDown", [&] {
        // Runs from press to release: Image1MouseUp stops it, or eventFilter does when a move
        // arrives with no button held.
        Timer7->start();
        lastPointerInImage1_.reset();
        drag->startDrag(QCursor::pos());
        BallMenuPort* menu = ctx_.windows.ballMenu(false);
        if (menu) {
            menu->hideExitChoices();
            menu->setModeListShown(false);
        }
        Popup_buttonb = false;
        if (TrayMenuPort* tray = ctx_.windows.trayMenu(false))
            tray->widget()->close();
        if (button == Qt::LeftButton) {
            if (menu)
                menu->setMenuLayoutShown(false);
            Menu_button = false;
            Timer1Timer();
        } else if (button == Qt::RightButton) {
            Popup_buttonb = false;
            st_.MenuByRightClick = true;
            Timer1Timer();
            // Started after Timer1Timer, which closes any open ball menu, so Timer11Timer shows it
            // afresh at the ball's present position.
            Timer11->start();
            if (menu)
                menu->setLoginBadgeShown(loggedIn());
        }
    });
}

void TMain::Image1MouseUp()
{
    Timer7->stop();
    drag->endDrag();
}

// Places the ball menu beside the ball: below it when there is room, otherwise above it.
void TMain::placeBallMenu(double belowOffset, double aboveLift, double rightInset)
{
    BallMenuPort* menu = ctx_.windows.ballMenu(false);
    if (!menu)
        return;
    const double s = st_.UiScaleY;
    QWidget* w = menu->widget();
    const double menuHeight = menu->menuLayoutHeight();
    // At scale 1, a menu 300 high, a ball window 100 high at y 500 and a taskbar of 40 give 300 +
    // 500 + 40 + 50 = 890, which fits a screen 1080 high. At y 700 the sum is 1090 and the menu
    // goes above.
    const bool roomBelow = std::lround(menuHeight * s) + y() + st_.TaskbarHeight + height() / 2 < ctx_.screen.size().height();
    // belowOffset is scaled here, but aboveLift is used as it comes, so callers must pass it
    // already scaled.
    const long top = roomBelow ? std::lround(y() + belowOffset * s) : std::lround(y() - aboveLift);
    // Lines up the right edges, less the inset: at scale 1, x 1000, ball width 200, menu width 150
    // and inset 34 give a left of 1016.
    const long left = std::lround(x() + width() * s - w->width() * s - rightInset * s);
    w->move(int(left), int(top));
}

void TMain::Timer11Timer()
{
    guarded("TMain.Timer11Timer", [&] {
        Timer11->stop();
        BallMenuPort* menu = ctx_.windows.ballMenu(false);
        if (!menu)
            return;
        const double s = st_.UiScaleY;
        QWidget* w = menu->widget();
        // height() / 3 is an integer division: a ball window 100 high gives 33 * 2.2 = 72.6, so at
        // scale 1 a menu 300 high is lifted by 227.4.
        placeBallMenu(40, w->height() * s - s * ((height() / 3) * 2.2), Image1->width() / 2.0);
        menu->showPanelOnTiles();
        w->show();
        Menu_button = true;
        st_.MenuByRightClick = false;
        Image1->setGeometry(kBallX, Image1->y(), kCollapsedWidth, kBallHeight);
        ShowCollapsedBall();
    });
}

// Toggles the mode list. Menu_Layout is hidden first, so the list does not appear together with
// the right-click panel.
void TMain::Popup_ButtonClick()
{
    guarded("TMain.Popup_ButtonClick", [&] {
        BallMenuPort* menu = ctx_.windows.ballMenu(false);
        if (!menu)
            return;
        const double s = st_.UiScaleY;
        QWidget* w = menu->widget();
        w->show();
        menu->setMenuLayoutShown(false);
        placeBallMenu(30, menu->modeListHeight() * s - 8 * s, 34);
        menu->setModeListShown(!menu->modeListShown());
        // An open list holds the strip open; closing it lets the next Timer1 collapse the strip.
        Popup_buttonb = menu->modeListShown();
    });
}

// Hides the right-click panel unless the pointer handlers have set Menu_button by the time the
// timer fires.
void TMain::Timer2Timer()
{
    Timer2->stop();
    if (!Menu_button)
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            menu->setMenuLayoutShown(false);
}

// A left press may be a click or a drag, so it starts both: Image1MouseDown begins the drag, while
// Timer14 later checks LogoPressed. Released by then, it was a click and leads to the login; still
// held, it was a drag.
void TMain::img_logoMouseDown(Qt::MouseButton button)
{
    guarded("TMain.img_logoMouseDown", [&] {
        const bool quiet = !loggedIn() && scroll_img1->isHidden() && Mess->isHidden();
        if (button == Qt::LeftButton && quiet) {
            st_.LogoPressed = true;
            Timer14->start();
            Image1MouseDown(Qt::LeftButton);
        } else if (button == Qt::RightButton) {
            Image1MouseDown(Qt::RightButton);
        }
    });
}

// Clearing LogoPressed is what makes Timer14Timer see a click. Image1MouseUp runs for every
// button, so Timer7 and the drag end in each case.
void TMain::img_logoMouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && !loggedIn() && scroll_img1->isHidden() && Mess->isHidden())
        st_.LogoPressed = false;
    Image1MouseUp();
}

void TMain::Timer14Timer()
{
    guarded("TMain.Timer14Timer", [&] {
        Timer14->stop();
        if (st_.LogoPressed)
            return;   // held down: it was a drag
        st_.LoginPosition = 12;
        if (BallMenuPort* menu = ctx_.windows.ballMenu(true))
            menu->Rectangle1Click(1);
        if (MainWindowPort* mw = ctx_.windows.mainWindow(true))
            mw->userlgoinClick();
    });
}

void TMain::logo_writeClick()
{
    guarded("TMain.logo_writeClick", [&] {
        if (!loggedIn())
            return;
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            menu->setModeListShown(false);
        WritingDialogPort* dialog = ctx_.windows.writingDialog(true);
        Popup_buttonb = false;
        // The flag was cleared just above, so this folds the strip and closes the ball menu before
        // the dialog is run.
        Timer1Timer();
        if (dialog)
            dialog->execFirstLayout();
    });
}

// ---------------------------------------------------------------------------------------------------
// Events

bool TMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    // Only the four mouse types are mouse events; every use below sits behind a test of one of them.
    auto* mouse = isMouse ? static_cast<QMouseEvent*>(event) : nullptr;

    // These pictures make up the window mask, so a change in their place, size or visibility must
    // rebuild it. Returning false lets the widget handle the event as well.
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize) {
        if (watched == Image1 || watched == Image2 || watched == Mess || watched == scroll_img1 || watched == Logout)
            updateMask();
        return false;
    }

    // A drag in progress follows the pointer whichever control it started on.
    if (type == QEvent::MouseMove && drag->pressed() && (mouse->buttons() & (Qt::LeftButton | Qt::RightButton))) {
        drag->dragTo(mouse->globalPosition().toPoint());
        return false;
    }
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton && Timer7->isActive() && !drag->pressed()) {
        // The window system's move has ended without telling us about the release.
        Timer7->stop();
    }

    if (watched == Image1) {
        switch (type) {
        case QEvent::Enter: Image1MouseEnter(); break;
        case QEvent::Leave: Image1MouseLeave(); break;
        case QEvent::MouseMove: Image1MouseMove(mouse->position().toPoint()); break;
        case QEvent::MouseButtonPress: Image1MouseDown(mouse->button()); break;
        case QEvent::MouseButtonRelease: Image1MouseUp(); break;
        case QEvent::MouseButtonDblClick:
            if (mouse->button() == Qt::LeftButton)
                Image1DblClick();
            break;
        default: break;
        }
    } else if (watched == img_logo) {
        switch (type) {
        case QEvent::Enter: Image1MouseEnter(); break;
        // Returning true keeps the event from the label and its parents, so one press is not
        // handled twice.
        case QEvent::MouseButtonPress: img_logoMouseDown(mouse->button()); return true;
        case QEvent::MouseButtonRelease: img_logoMouseUp(mouse->button()); return true;
        case QEvent::MouseButtonDblClick: return true;
        default: break;
        }
    } else if (watched == Logout) {
        switch (type) {
        case QEvent::Enter: Image1MouseEnter(); break;
        case QEvent::MouseMove: LogoutMouseMove(); break;
        case QEvent::MouseButtonPress: Image1MouseDown(mouse->button()); break;
        case QEvent::MouseButtonRelease: Image1MouseUp(); break;
        default: break;
        }
    } else if (watched == Image2) {
        if (type == QEvent::Enter)
            Image2MouseEnter();
    } else if (watched == Popup_Button || watched == Work_t || watched == Eye_t || watched == logo_write) {
        if (type == QEvent::Enter)
            Popup_ButtonMouseEnter();
        // Qt sends the release to the control that was pressed, even if the pointer has since
        // moved off it, so the rect test lets the user cancel a click by releasing elsewhere.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
            if (watched == Popup_Button)
                Popup_ButtonClick();
            else if (watched == logo_write)
                logo_writeClick();
        }
        // A press on these is theirs: it neither drags nor collapses the strip.
        if (isMouse && (watched == Popup_Button || watched == logo_write))
            return true;
    } else if (watched == scroll_img1 || watched == scroll_img2) {
        // Single clicks and presses on the exercise pictures do nothing.
        if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
            scroll_img1DblClick();
        return isMouse;
    }
    return false;
}

void TMain::mouseMoveEvent(QMouseEvent* e)
{
    FormMouseMove();
    QWidget::mouseMoveEvent(e);
}

// Only the visible pictures take the pointer: the transparent rest of the window lets clicks through to
// whatever lies beneath.
void TMain::updateMask()
{
    QRegion region;
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2), static_cast<QWidget*>(Mess),
                       static_cast<QWidget*>(scroll_img1), static_cast<QWidget*>(Logout)})
        if (!w->isHidden())
            region += QRect(w->mapTo(this, QPoint(0, 0)), w->size());
    if (region.isEmpty())
        region = QRect(0, 0, 1, 1);   // an empty mask would mean no mask at all
    setMask(region);
}
