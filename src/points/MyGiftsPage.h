#pragma once

#include "mainwindow/MainWindowPage.h"

#include <QPointF>

#include <nlohmann/json.hpp>

class QLabel;
class ArtButton;
class ListView;
class SvgPicture;

// Page 10 of the main window, "积分中心－－我的礼物": the gifts the user holds, as cards three to a row.
// A usable gift's card downloads its picture from its status button and shows its detail from
// "查看详情"; a used or expired gift's card does nothing.
class MyGiftsPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit MyGiftsPage(PageHost& host);

    static inline const QString kTemplate = QStringLiteral("GY5");
    static constexpr int kRowHeight = 400;

    // jifen_center_buycarClick: shows the page and loads the gifts (also from the main window's Timer2,
    // after an exchange).
    void openMyGifts();
    // One of the gifts by its id: its detail page, or its picture saved.
    void jifen_giftlist(const QString& def_id, bool is_download);
    void ListView4MouseDown(QPointF pos);
    void ListView4ItemClickEx(int row, const QString& drawable, QPointF local);
    void jifen_mygift_backClick();
    // The deferred pass over the gift list ListView4 (Timer2 code 3).
    void restyleListView4();
    // At logout: the gifts and their pictures go with the user.
    void forgetUser();

    // The last gifts loaded and their count (MyGiftList).
    nlohmann::ordered_json MyGiftList;
    int myGiftCount = 0;

    ArtButton* jifen_mygift_back = nullptr;
    ListView* ListView4 = nullptr;
    SvgPicture* jifen_mygift_empty = nullptr;
    QLabel* jifen_mygift_memo = nullptr;

private:
    void build(int count);
    bool loading_ = false;   // timers run while pictures download: a load started meanwhile is dropped
};
