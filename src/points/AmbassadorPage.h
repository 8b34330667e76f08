#pragma once

#include "account/LoginFigures.h"
#include "mainwindow/MainWindowPage.h"

#include <QImage>

class QLabel;
class QLineEdit;
class ListView;
class OverlayPanel;
class RectButton;
class TileButton;

// Page 13 of the main window, "眼健康大使": the ambassador's figures from the login and six buttons:
// the promotion detail, the personal promotion code, the coupons, the poster, the withdrawal of light
// coins and their rules. Three of them open panels over the dimmed window.
class AmbassadorPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit AmbassadorPage(PageHost& host);

    static inline const QString kTemplate = QStringLiteral("GY9");
    static constexpr int kRowHeight = 40;

    // What the login shows here; the two addresses become the buttons' tag texts, so a login that gave
    // none has them fetched again on the next click.
    void showLoginAmbassador(const LoginAmbassador& values);
    // At logout: nothing of the user stays for the next one (figures, addresses, pictures, the detail).
    void forgetUser();

    void ds_mxClick();      // the promotion detail panel
    void dx_btn1Click();    // the promotion code, then the choice in the message box (mode 9)
    // Puts the promotion code into the picture window; saves it at once unless the message box's mode
    // is 0 ("查  看" sets it so), which shows the window instead.
    void dx_btn1Btn();
    void dx_btn2Click();    // the coupons
    void dx_btn3Click();    // the poster
    void ds_txClick();      // the withdrawal panel
    void jifen_tixian_btnClick();   // "提 交"
    void ds_memoClick();    // the rules panel

    // "下  载" and "查  看" of the message box.
    void savePromotionCode();
    void showPromotionCode();
    // The deferred pass over the promotion detail ListView8 (Timer2 code 7).
    void restyleListView8();

    const QImage& promotionCode() const { return promotionCode_; }
    const QImage& poster() const { return poster_; }

    QLabel* ds_nickname = nullptr;
    QLabel* ds_ex_count = nullptr;
    QLabel* ds_light_coin = nullptr;
    TileButton* ds_mx = nullptr;
    TileButton* dx_btn1 = nullptr;
    TileButton* dx_btn2 = nullptr;
    TileButton* dx_btn3 = nullptr;
    TileButton* ds_tx = nullptr;
    TileButton* ds_memo = nullptr;

    OverlayPanel* jifen_mydetail = nullptr;
    ListView* ListView8 = nullptr;
    OverlayPanel* jifen_tixian = nullptr;
    QLineEdit* jifen_tixian_edit = nullptr;
    QLabel* jifen_tixian_value = nullptr;
    RectButton* jifen_tixian_btn = nullptr;
    OverlayPanel* jifen_rule = nullptr;

private:
    void buildDetailPanel();
    void buildWithdrawalPanel();
    void buildRulesPanel();
    // The address on `button`, or when it has none the one the service gives for `action` (then kept on
    // the button); empty when there is none to be had.
    QString pictureAddress(TileButton* button, const QString& action);
    // Downloads `address` into `kept`; a failed download leaves `kept` empty and answers false.
    bool fetchPicture(const QString& address, QImage& kept);

    QImage promotionCode_;
    QImage poster_;
};
