#pragma once

#include "mainwindow/MainWindowPage.h"
#include "mainwindow/PageIndex.h"

#include <nlohmann/json.hpp>

#include <functional>

class QLabel;
class QScrollArea;
class QPushButton;
class ArtButton;
class FillButton;
class SlotPicture;
class SvgPicture;

// Page 15 of the main window: one gift in detail — a gift of the home to exchange, a gift the user
// holds, or the gift bag — with its picture, prices, rules and product link, and the exchange or the
// download of its picture.
//
// It also keeps what the exchange and the downloads remember between clicks, and runs the exchange
// buttons of the home and of this page.
class GiftDetailPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit GiftDetailPage(PageHost& host);

    // A gift awaiting the user's confirmation.
    struct Exchange {
        int giftId = 0;
        QString cost;
        QString couponId;
    };

    // The exchange buttons (jifen_center_buy1, jifen_center_buy2 and jifen_get_btn): refusals, the
    // confirmation or, after a click on a slot picture, the gift's detail.
    void jifen_center_buy1Click(FillButton* button);
    // Exchanges the gift the user confirmed in the message box (jifen_exchange).
    void exchangeGift();

    // The page for the gift bag (the reply's data) and for one of the user's gifts. A download from
    // the user's gifts is recorded with the gift's own id and the type of a gift, "5".
    void showGiftBag(const nlohmann::ordered_json& data);
    void showMyGift(const nlohmann::ordered_json& gift);
    // Saves one of the user's gifts without showing it: its picture, named after the gift.
    void downloadMyGift(const nlohmann::ordered_json& gift);
    // Saves the picture for saving under a name the user chooses and records the download once the
    // file is written; without the picture it says so.
    void jifen_down_btnClick();
    void jifen_div_backClick();
    void jifen_div_pic_urlClick();   // the shown picture, full size
    void fgLinkedLabel1Click();

    // What the next download record names: the gift's id and its type (the gift bag's, a coupon's or
    // an ambassador's picture are recorded with the id "0").
    void setDownloadRecord(const QString& giftId, const QString& type);
    // The tag of the download button: the login sets it to 1.
    void setDownloadTag(int tag);
    // At logout: a gift's pictures (a held gift's voucher among them) do not stay for the next user.
    void forgetUser();

    // Where the download goes: the save dialog over `parent` proposing the plain file name `name` in
    // `documents`, giving the file chosen or nothing when cancelled (a test answers it itself).
    std::function<QString(QWidget* parent, const QString& documents, const QString& name)> chooseSavePath;

    // State between clicks
    bool SkipGiftDetail = true;     // false: the next exchange click opens the detail page
    Exchange PendingExchange;
    QString DetailGiftId;           // sent with the download record
    QString DetailType;
    PageIndex DetailReturnPage = PageIndex::PointsHome;   // where the back arrow goes

    // Named controls
    ArtButton* jifen_div_back = nullptr;
    SlotPicture* jifen_div_pic_url = nullptr;      // the shown picture
    SlotPicture* jifen_div_detail_url = nullptr;   // the picture for saving, never shown
    QLabel* jifen_div_name = nullptr;
    SvgPicture* jifen_div_price_icon = nullptr;
    QLabel* jifen_div_price = nullptr;
    QLabel* jifen_div_oleprice = nullptr;
    SvgPicture* jifen_div_rule_icon = nullptr;
    QLabel* jifen_div_rule = nullptr;
    SvgPicture* jifen_div_date_icon = nullptr;
    QLabel* jifen_div_date = nullptr;
    FillButton* jifen_get_btn = nullptr;           // "兑 换"
    FillButton* jifen_down_btn = nullptr;          // "下 载"
    QScrollArea* jifen_div_text_scroll = nullptr;
    QLabel* jifen_div_text = nullptr;              // the description and the rules, formatted
    QPushButton* fgLinkedLabel1 = nullptr;         // the product's page

private:
    // What one of the three kinds of gift puts on the page.
    struct Content {
        QString name, price, formerPrice, condition, expire;
        bool exchange = false;      // "兑 换" with the gift; else "下 载"
        bool dated = true;          // the validity is shown
        QString description, secondLine, rule;
        QString link;
        QString savedPicture, shownPicture;
        int giftId = 0;
        QString couponId, cost;
    };
    void openGift(int giftId);
    void fill(const Content& c);
    void placePrices();

    QString link_;
};
