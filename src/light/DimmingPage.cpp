/*
 * Lets the user drag two knobs for brightness and colour and sends the result to the box.
 * eventFilter turns a knob's mouse events into the named handlers, which go through press, move
 * and release; knob index 0 is brightness and 1 is colour. top_ holds the places that a drag
 * changes and that Timer1Timer reads when the delay ends, so the command carries the state of that
 * moment. AdjustSide in the shared AppState takes the last pressed knob from press to the report
 * sent to the service.
 */
#include "light/DimmingPage.h"

#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "device/BoxLink.h"
#include "light/DimmingRules.h"
#include "mainwindow/PageHost.h"
#include "service/RequestText.h"
#include "service/Service.h"

#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace {
constexpr int kKnobX[2] = {186, 613};
constexpr int kKnobWidth = 29;
constexpr int kKnobHeight = 30;
constexpr double kHalfKnob = 15;
}  // namespace

DimmingPage::DimmingPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("DimmingPage"), QStringLiteral("调光"), false),
      top_{Dimming::kMiddle, Dimming::kMiddle}
{
    control_3_1 = new LightPicture(this, QStringLiteral("control_3_1"), art_, LightArt::kDimmingNotice, QRect(0, 0, 855, 178));
    control_3_2 = new LightPicture(this, QStringLiteral("control_3_2"), art_, LightArt::kDimmingScales, QRect(0, 177, 855, 342));
    control_3_3_L = new LightPicture(this, QStringLiteral("control_3_3_L"), art_, LightArt::kKnob, QRect());
    control_3_3_R = new LightPicture(this, QStringLiteral("control_3_3_R"), art_, LightArt::kKnob, QRect());
    knobs_[0] = control_3_3_L;
    knobs_[1] = control_3_3_R;
    // The knobs were created with an empty rectangle, so placeKnob gives them their first size and
    // place. They were created after the scales, which keeps them on top.
    for (int k = 0; k < 2; ++k) {
        knobs_[k]->setCursor(Qt::SizeVerCursor);
        knobs_[k]->installEventFilter(this);
        placeKnob(k, top_[k]);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kSendDelayMs);
    connect(Timer1, &QTimer::timeout, this, &DimmingPage::Timer1Timer);
}

void DimmingPage::openFromLeftPanel()
{
    // "0" makes Timer1Timer skip the report to the service until press sets "1" or "2".
    ctx_.state.AdjustSide = QStringLiteral("0");
}

void DimmingPage::placeKnob(int knob, double top)
{
    // The exact place is kept beside the rounded widget position. 337.5 is drawn at 338 but still
    // reads as brightness 35; computed from 338 it would be 34.
    top_[knob] = top;
    knobs_[knob]->setGeometry(kKnobX[knob], int(std::lround(top)), kKnobWidth, kKnobHeight);
}

void DimmingPage::placeKnobs()
{
    guarded("DimmingPage.placeKnobs", [&] {
        const TMain* ball = host_.ball();
        if (!ball)
            return;
        const BoxLink& box = *ball->link;
        const Dimming::KnobPlaces at = Dimming::knobPlaces(box.IWater_mode, box.IWater_LTemp, box.IWater_RTemp);
        placeKnob(0, at.brightness);
        placeKnob(1, at.colour);
    });
}

// ---------------------------------------------------------------------------------------------------
// The knobs

void DimmingPage::press(int knob)
{
    dragging(knob) = true;
    ctx_.state.AdjustSide = knob == 0 ? QStringLiteral("1") : QStringLiteral("2");
}

void DimmingPage::move(int knob, double yInKnob)
{
    // yInKnob is measured inside the knob, so its distance from the centre is how far the knob
    // must travel: top 300 with the pointer at 20 gives 300 + 20 - 15 = 305. Results are clamped
    // to 220 and 455, and the range test still accepts both ends on the next move.
    if (!dragging(knob) || top_[knob] < Dimming::kTop || top_[knob] > Dimming::kBottom)
        return;
    placeKnob(knob, Dimming::clampKnob(top_[knob] + yInKnob - kHalfKnob));
}

// One command per release: a release while the send is pending does not put it off.
void DimmingPage::release(int knob, bool byLeaving)
{
    // The flag is cleared before the tests, so a Leave after a normal release finds the knob not
    // held and starts nothing, while leaving with the knob held counts as a release. Returning
    // while Timer1 runs loses no setting, since the places are read when it fires.
    const bool wasHeld = dragging(knob);
    dragging(knob) = false;
    if ((byLeaving && !wasHeld) || Timer1->isActive())
        return;
    Timer1->start();
}

void DimmingPage::control_3_3_LMouseDown() { guarded("DimmingPage.control_3_3_LMouseDown", [&] { press(0); }); }
void DimmingPage::control_3_3_LMouseMove(double y) { guarded("DimmingPage.control_3_3_LMouseMove", [&] { move(0, y); }); }
void DimmingPage::control_3_3_LMouseUp() { guarded("DimmingPage.control_3_3_LMouseUp", [&] { release(0, false); }); }
void DimmingPage::control_3_3_LMouseLeave() { guarded("DimmingPage.control_3_3_LMouseLeave", [&] { release(0, true); }); }
void DimmingPage::control_3_3_RMouseDown() { guarded("DimmingPage.control_3_3_RMouseDown", [&] { press(1); }); }
void DimmingPage::control_3_3_RMouseMove(double y) { guarded("DimmingPage.control_3_3_RMouseMove", [&] { move(1, y); }); }
void DimmingPage::control_3_3_RMouseUp() { guarded("DimmingPage.control_3_3_RMouseUp", [&] { release(1, false); }); }
void DimmingPage::control_3_3_RMouseLeave() { guarded("DimmingPage.control_3_3_RMouseLeave", [&] { release(1, true); }); }

bool DimmingPage::eventFilter(QObject* watched, QEvent* event)
{
    const int knob = watched == control_3_3_L ? 0 : watched == control_3_3_R ? 1 : -1;
    if (knob < 0)
        return MainWindowPage::eventFilter(watched, event);
    const bool left = knob == 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Another button is swallowed without starting a drag, so moves made with it end at the
        // dragging test in move.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            left ? control_3_3_LMouseDown() : control_3_3_RMouseDown();
        return true;
    case QEvent::MouseMove: {
        const double y = static_cast<QMouseEvent*>(event)->position().y();
        left ? control_3_3_LMouseMove(y) : control_3_3_RMouseMove(y);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            left ? control_3_3_LMouseUp() : control_3_3_RMouseUp();
        return true;
    case QEvent::Leave:
        left ? control_3_3_LMouseLeave() : control_3_3_RMouseLeave();
        break;
    default:
        break;
    }
    return MainWindowPage::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------
// Sending

void DimmingPage::Timer1Timer()
{
    // This handler is public: when it is called directly, stopping first cancels a pending send
    // that would repeat the command.
    Timer1->stop();
    guarded("DimmingPage.Timer1Timer", [&] {
        AppState& st = ctx_.state;
        TMain* ball = host_.ball();
        const int brightness = Dimming::brightnessFromKnob(top_[0]);
        const int colour = Dimming::colourFromKnob(top_[1]);
        // A missing ball and a failed send end alike: the notice is shown, and this handler
        // returns before touching ModeIndex or the caption and before saving.
        if (!ball || !ball->sendmess(Dimming::staticLightCommand(brightness, colour))) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("您的设备未连接\r请将设备连接电脑"));
            return;
        }
        st.ModeIndex = QStringLiteral("0");
        // The report needs a user id, a pressed knob and a service. It names one knob, with colour
        // for side "2" and brightness otherwise, although the command above carried both values.
        if (!st.UserId.isEmpty() && st.AdjustSide != u"0" && ctx_.service)
            st.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("message/getAdjustList"))
                                                        .add(QStringLiteral("user_id"), st.UserId)
                                                        .add(QStringLiteral("type"), st.AdjustSide)
                                                        .add(QStringLiteral("num"), st.AdjustSide == u"2" ? colour : brightness));
        ball->setModeCaption(QStringLiteral("静态调光模式"));
        st.ModeIndex = QStringLiteral("0");
        ball->Save_ini();
    });
}
