#pragma once

#include <QObject>

// The gift exchange: the home's slots and their paging, the exchange button's checks, the exchange and
// its answers, the detail page, its link and the download.
class GiftExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void threeGiftsPageByOne();
    void exchangeButtonChecksInOrder_data();
    void exchangeButtonChecksInOrder();
    void exchangeOutcomes_data();
    void exchangeOutcomes();
    void confirmedExchangeOffersMyGifts();
    void slotPictureOpensTheDetail();
    void rulePiecesBecomeGreyLines_data();
    void rulePiecesBecomeGreyLines();
    void productLinkOpensOnlyWebAddresses_data();
    void productLinkOpensOnlyWebAddresses();
    void giftBagDownloadSavesAndRecords_data();
    void giftBagDownloadSavesAndRecords();
    void giftBagNameCannotSteerTheSaveDialog_data();
    void giftBagNameCannotSteerTheSaveDialog();
    void downloadWithoutThePictureSaysSo_data();
    void downloadWithoutThePictureSaysSo();
};

// My gifts: the cards three to a row, the empty note, and what a click on a card does by its place.
class MyGiftsTest : public QObject {
    Q_OBJECT
private slots:
    void fourGiftsInTwoRows();
    void noGiftsShowTheNote();
    void cardClicksByPlace_data();
    void cardClicksByPlace();
};
