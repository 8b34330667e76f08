#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QTimer;
struct AppContext;
struct AppState;
class TMain;

// Moving the ball window and docking it: the drag that follows a held button, the screen-edge check
// (Timer7) that keeps the ball off the taskbar and docks it as a tab at the right edge, and the undock
// when the pointer enters the tab.
class BallDrag : public QObject {
    Q_OBJECT
public:
    BallDrag(AppContext& ctx, TMain& ball);

    QTimer* Timer7 = nullptr;   // screen-edge check while a button is held, 300 ms

    // A button went down at `globalPos`; the window moves once the pointer has moved a little with the
    // button held, so that clicks and double clicks stay clicks.
    void startDrag(QPoint globalPos);
    void dragTo(QPoint globalPos);
    void endDrag();
    bool pressed() const { return pressGlobal_.has_value(); }

    void Timer7Timer();         // screen-edge check and docking
    void Image2MouseEnter();    // undocking

private:
    AppContext& ctx_;
    AppState& st_;
    TMain& ball_;
    std::optional<QPoint> pressGlobal_;   // a button is down on the ball and may start a drag
    QPoint dragOffset_;                   // pointer position within the window while following it
    bool followingPointer_ = false;
};
