#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 8 of the main window. The visual-fatigue test: fifteen questions with their answers.
// Its controls and handlers come with its own work; the frame calls it only through these.
class FatigueTestPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit FatigueTestPage(TLightSource& main);

    // Submits the answers the user confirmed in the message box.
    void useredit_submit();
};
