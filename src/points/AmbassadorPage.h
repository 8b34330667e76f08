#pragma once

#include "mainwindow/MainWindowPage.h"

// The ambassador figures of the login reply.
struct LoginAmbassador {
    QString nickname;    // ds_nickname
    QString exCount;     // ds_ex_count
    QString lightCoin;   // ds_light_coin and the withdrawal balance jifen_tixian_value
    QString selfUrl;     // the promotion code picture, tag text of dx_btn1
    QString posterUrl;   // the poster picture, tag text of dx_btn3
};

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

    // What the login writes here; the page keeps it until it is built to show it in the labels and
    // button tags named above.
    void showLoginAmbassador(const LoginAmbassador& values);
    LoginAmbassador loginValues;
    // The deferred pass over the promotion detail ListView8 (Timer2 code 7).
    void restyleListView8();
};
