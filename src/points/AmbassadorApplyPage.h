#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 12 of the main window. The application form of the ambassador programme.
// Its controls and handlers come with its own work; the frame calls it only through these.
class AmbassadorApplyPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit AmbassadorApplyPage(TLightSource& main);
};
