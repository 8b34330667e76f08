#pragma once

#include <QObject>
#include <QString>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QSequentialAnimationGroup;
struct AppContext;
struct AppState;
class TMain;

// The quick eye exercise: twenty seconds of a fixed light programme on the box while the ball counts
// down and cross-fades from its current picture to the freshest one. It works on the ball window's
// exercise pictures (scroll_img1, scroll_img2), countdown (Process) and bubble (Mess).
class QuickExercise : public QObject {
    Q_OBJECT
public:
    QuickExercise(AppContext& ctx, TMain& ball);

    static constexpr int kSeconds = 20;
    static inline const QString kStart =
        QStringLiteral("SLD=7,6,010100061414000336360003141400033636000314140003,0167,01,01,01");
    static inline const QString kStop = QStringLiteral("SLD=7,0,00000000,0000,00,01");

    void Image1DblClick();                               // start
    void FloatAnimation1Process(double elapsedSeconds);  // each step of the first animation
    void FloatAnimation1Finish();                        // the end, completed or stopped
    void scroll_img1DblClick();                          // stop
    bool running() const { return running_; }

    // Opacity 1 -> 0 on scroll_img1 and 0 -> 1 on scroll_img2, after 0.5 s, over 20 s.
    QPropertyAnimation* FloatAnimation1 = nullptr;
    QPropertyAnimation* FloatAnimation2 = nullptr;

private:
    AppContext& ctx_;
    AppState& st_;
    TMain& ball_;
    QGraphicsOpacityEffect* fade1_ = nullptr;
    QGraphicsOpacityEffect* fade2_ = nullptr;
    QSequentialAnimationGroup* fadeGroup1_ = nullptr;
    QSequentialAnimationGroup* fadeGroup2_ = nullptr;
    bool running_ = false;
};
