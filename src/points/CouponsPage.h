#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 14 of the main window. The user's coupons, three cards to a page.
// Its controls and handlers come with its own work; the frame calls it only through these.
class CouponsPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit CouponsPage(TLightSource& main);
};
