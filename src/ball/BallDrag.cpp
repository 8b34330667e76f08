/*
 * Moves the ball window with the pointer and docks it at the right screen edge. startDrag records
 * the press, dragTo turns it into a move once the pointer has gone far enough, and endDrag forgets
 * it. Timer7Timer works from the window's position alone, and Image2MouseEnter swaps the docked
 * picture back.
 */
#include "ball/BallDrag.h"

#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/Guard.h"
#include "core/MakeTimer.h"
#include "core/Windows.h"
#include "platform/ScreenInfo.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <cmath>

BallDrag::BallDrag(AppContext& ctx, TMain& ball) : QObject(&ball), ctx_(ctx), st_(ctx.state), ball_(ball)
{
    Timer7 = makeTimer(this, "Timer7", 300, false, &BallDrag::Timer7Timer);
}

// The window system moves the window where it can; elsewhere the window follows the pointer.
void BallDrag::startDrag(QPoint globalPos)
{
    pressGlobal_ = globalPos;
    followingPointer_ = false;
}

void BallDrag::dragTo(QPoint globalPos)
{
    if (!pressGlobal_)
        return;
    if (!followingPointer_) {
        if ((globalPos - *pressGlobal_).manhattanLength() < QApplication::startDragDistance())
            return;
        // Once the window system has taken over, the press is dropped, so later dragTo calls
        // return at once instead of moving the window too.
        if (ball_.windowHandle() && ball_.windowHandle()->startSystemMove()) {
            pressGlobal_.reset();
            return;
        }
        followingPointer_ = true;
        // Press at (500, 300), window at (480, 290): the offset is (20, 10), and a pointer at
        // (515, 300) puts the window at (495, 290).
        dragOffset_ = *pressGlobal_ - ball_.pos();
    }
    ball_.move(globalPos - dragOffset_);
}

void BallDrag::endDrag()
{
    pressGlobal_.reset();
    followingPointer_ = false;
}

void BallDrag::Timer7Timer()
{
    guarded("BallDrag.Timer7Timer", [&] {
        const double s = st_.UiScaleY;
        const QSize screen = ctx_.screen.size();
        int top = ball_.y();
        // At scale 1, with a screen 1080 high and a taskbar of 40, the lowest top is 1080 - 81 -
        // 40 = 959.
        if (top + 81 * s + st_.TaskbarHeight >= screen.height())
            top = int(std::lround(screen.height() - 81 * s - st_.TaskbarHeight));
        if (top <= 0)
            top = 0;
        ball_.move(ball_.x(), top);
        // A ball 100 wide at scale 1 on a screen 1920 wide docks at 1835, so 15 of it lie beyond
        // the edge.
        const int dockLeft = screen.width() - int(std::lround(ball_.width() * s)) + 15;
        if (ball_.x() >= dockLeft && ball_.autoEdge()) {
            ball_.move(dockLeft, ball_.y());
            ball_.Popup_Layout->hide();
            if (!st_.MenuByRightClick)
                if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
                    menu->widget()->close();
            Timer7->stop();
            ball_.Timer1->stop();
            // Without this a button still held would let the next dragTo pull the docked tab away
            // again.
            endDrag();
            ball_.Image2->setPixmap(ball_.ImageList3.at(st_.BallFrame));
            ball_.Image1->hide();
            ball_.Logout->hide();
            ball_.Image2->show();
        }
    });
}

void BallDrag::Image2MouseEnter()
{
    guarded("BallDrag.Image2MouseEnter", [&] {
        Timer7->stop();
        ball_.Image1->show();
        ball_.Image2->hide();
        ball_.Popup_Layout->show();
    });
}
