#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 10 of the main window. The user's gifts, three to a row.
// Its controls and handlers come with its own work; the frame calls it only through these.
class MyGiftsPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit MyGiftsPage(TLightSource& main);

    // Opens the page and loads the gifts (from the main window's Timer2, after an exchange).
    void openMyGifts();
    // The deferred pass over the gift list ListView4 (Timer2 code 3).
    void restyleListView4();
};
