#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 4 of the main window. System notices and eye-health articles, with the search.
// Its controls and handlers come with its own work; the frame calls it only through these.
class MessagesPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit MessagesPage(TLightSource& main);

    // Opened from the left panel: the templates hidden, no message selected, the system notices loaded.
    void openFromLeftPanel();
    // The deferred pass over the message list ListView1 (Timer2 code 0).
    void restyleListView1();
};
