#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 11 of the main window. The points guide and the points records.
// Its controls and handlers come with its own work; the frame calls it only through these.
class PointsGuidePage : public MainWindowPage {
    Q_OBJECT
public:
    explicit PointsGuidePage(TLightSource& main);
};
