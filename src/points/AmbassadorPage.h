#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 13 of the main window. The ambassador's page: promotion code, poster, coupons and light coins.
// Its controls and handlers come with its own work; the frame calls it only through these.
class AmbassadorPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit AmbassadorPage(TLightSource& main);

    // Saves the personal promotion code picture ("下  载" in the message box).
    void savePromotionCode();
    // Shows the personal promotion code picture in the picture window ("查  看").
    void showPromotionCode();
    // The deferred pass over the promotion detail ListView8 (Timer2 code 7).
    void restyleListView8();
};
