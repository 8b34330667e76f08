#pragma once

#include "light/LightArt.h"
#include "mainwindow/MainWindowPage.h"

class QTimer;

// Page 2 of the main window, "调光": the box's brightness and colour set by hand with two knobs on
// their scales. Letting go of a knob sends one static-light command 200 ms later; the box then plays
// no programme, which the ball shows as "静态调光模式".
class DimmingPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit DimmingPage(PageHost& host);

    // Opened from the left panel: no knob has been pressed on this visit yet.
    void openFromLeftPanel();
    // Puts the knobs where the box's last status says, on every show and resize of the main window.
    void placeKnobs();

    // The knobs' handlers; `yInKnob` is the pointer's height inside the knob.
    void control_3_3_LMouseDown();
    void control_3_3_LMouseMove(double yInKnob);
    void control_3_3_LMouseUp();
    void control_3_3_LMouseLeave();
    void control_3_3_RMouseDown();
    void control_3_3_RMouseMove(double yInKnob);
    void control_3_3_RMouseUp();
    void control_3_3_RMouseLeave();
    void Timer1Timer();   // sends the setting

    // A knob's place: its top edge in page coordinates, 220 (top) ... 455 (bottom).
    double brightnessKnob() const { return top_[0]; }
    double colourKnob() const { return top_[1]; }
    void setBrightnessKnob(double top) { placeKnob(0, top); }
    void setColourKnob(double top) { placeKnob(1, top); }

    static constexpr int kSendDelayMs = 200;

    LightPicture* control_3_1 = nullptr;     // the notice
    LightPicture* control_3_2 = nullptr;     // the two scales
    LightPicture* control_3_3_L = nullptr;   // brightness knob
    LightPicture* control_3_3_R = nullptr;   // colour knob
    QTimer* Timer1 = nullptr;
    bool BrightnessDragging = false;
    bool TemperatureDragging = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(int knob);
    void move(int knob, double yInKnob);
    void release(int knob, bool byLeaving);
    void placeKnob(int knob, double top);
    bool& dragging(int knob) { return knob == 0 ? BrightnessDragging : TemperatureDragging; }

    ArtCache art_;
    double top_[2];
    LightPicture* knobs_[2];
};
