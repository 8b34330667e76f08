#pragma once

#include "mainwindow/MainWindowPage.h"

class QPushButton;
class QScrollArea;
class ArtButton;
class ListView;
class SvgPicture;

// Page 11 of the main window, "积分中心-积分攻略": two tabs, the user's points records (ListView6) and
// the guide to earning points, a fixed picture.
class PointsGuidePage : public MainWindowPage {
    Q_OBJECT
public:
    explicit PointsGuidePage(PageHost& host);

    static inline const QString kTemplate = QStringLiteral("GY7");
    static constexpr int kRowHeight = 37;

    // The home's jifen_crown_tagClick: loads the records, then shows the page on its records tab.
    void openRecords();
    void jifen_jilu_tagClick();     // the records tab
    void jifen_gonlue_tagClick();   // the guide tab
    // The deferred pass over the points records ListView6 (Timer2 code 6).
    void restyleListView6();
    // At logout: the records go with the user.
    void forgetUser();

    bool recordsTabSelected() const;

    ArtButton* jifen_guide_back = nullptr;   // back to the home
    QPushButton* jifen_jilu_tag = nullptr;   // "积 分 记 录"
    QPushButton* jifen_gonlue_tag = nullptr; // "积 分 攻 略"
    QWidget* jifen_jilu = nullptr;           // the records: header and list
    ListView* ListView6 = nullptr;
    QScrollArea* jifen_gonlue = nullptr;     // the guide picture's viewer

private:
    void selectTab(bool records);
};
