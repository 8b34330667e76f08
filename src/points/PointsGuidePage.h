#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 11 of the main window. The points guide and the points records.
// Its controls and handlers come with its own work; the frame calls it only through these.
class PointsGuidePage : public MainWindowPage {
    Q_OBJECT
public:
    explicit PointsGuidePage(TLightSource& main);

    // The deferred pass over the points records ListView6 (Timer2 code 6).
    void restyleListView6();
};
