#pragma once

#include "mainwindow/MainWindowPage.h"

#include <array>

#include <nlohmann/json.hpp>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class ArtButton;
class RectButton;
class SvgPicture;

// Page 14 of the main window, "我的优惠券": the ambassador's coupons three at a time, filtered by
// status and paged one by one, the generation of new ones and the saving of an unused one's picture.
class CouponsPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit CouponsPage(PageHost& host);

    // From the ambassador page: the page with the filter on "全部" (which loads the list only when
    // the filter was elsewhere).
    void openCoupons();
    // Loads the list for the filter's position (the filter's change, and after a generation).
    void jifen_coupon_comboxChange();
    // Fills the three cards from the coupons after the first O.
    void jifen_coupon_img();
    void coupon_tag1Click();   // one back
    void coupon_tag2Click();   // one on
    void jifen_coupon_btn_sendClick();   // "生成"
    void jifen_ds_btn1Click(QPushButton* button);   // a card's save button
    // At logout: the coupons go with the user.
    void forgetUser();

    // Paging: the offset O of the first shown coupon and the total T, kept on the arrows as on the cards.
    int offset() const { return offset_; }
    int total() const { return total_; }
    nlohmann::ordered_json CouponList;

    ArtButton* jifen_coupon_back = nullptr;
    QComboBox* jifen_coupon_combox = nullptr;
    QSpinBox* jifen_SpinBox = nullptr;
    RectButton* jifen_coupon_btn_send = nullptr;
    ArtButton* coupon_tag1 = nullptr;
    ArtButton* coupon_tag2 = nullptr;
    QLabel* jifen_coupon_note = nullptr;
    std::array<SvgPicture*, 3> jifen_coupon_img_{};      // jifen_coupon_img1 … 3
    std::array<QLabel*, 3> jifen_coupon_no{};
    std::array<QLabel*, 3> jifen_coupon_img_value{};     // jifen_coupon_img1_value …
    std::array<QLabel*, 3> jifen_ds_name{};
    std::array<QLabel*, 3> jifen_coupon_img_dvalue{};    // jifen_coupon_img1_dvalue …
    std::array<QPushButton*, 3> jifen_ds_btn{};

private:
    int offset_ = 0;
    int total_ = 0;
};
