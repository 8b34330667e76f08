#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 16 of the main window. Help questions and answers, and the problem feedback form.
// Its controls and handlers come with its own work; the frame calls it only through these.
class HelpPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit HelpPage(TLightSource& main);

    // Shows the questions-and-answers tab.
    void showAnswerTab();
    // The deferred pass over the help list ListView9 (Timer2 code 8).
    void restyleListView9();
};
