#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 2 of the main window. Manual dimming: the brightness and colour knobs on their scales.
// Its controls and handlers come with its own work; the frame calls it only through these.
class DimmingPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit DimmingPage(TLightSource& main);

    // Opened from the left panel: no knob has been pressed on this visit yet.
    void openFromLeftPanel();
    // Puts the knobs where the box's last status says, on every show and resize of the main window.
    void placeKnobs();
};
