#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 15 of the main window. One gift in detail, with its exchange.
// Its controls and handlers come with its own work; the frame calls it only through these.
class GiftDetailPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit GiftDetailPage(TLightSource& main);

    // Exchanges the gift the user confirmed in the message box.
    void exchangeGift();

    // The tag of the download button jifen_down_btn: the login sets it to 1. The page keeps it until
    // the button is built.
    void setDownloadTag(int tag) { downloadTag = tag; }
    int downloadTag = 0;
};
