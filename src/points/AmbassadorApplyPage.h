#pragma once

#include "mainwindow/MainWindowPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RectButton;
class RegionList;

// Page 12 of the main window, "眼健康申请": the application to become an eye-health ambassador. The
// address is chosen from the same region list as the profile's (its provinces, a province's cities, a
// city's areas), in the form's own lists, so that choosing here leaves the profile's choice alone.
class AmbassadorApplyPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit AmbassadorApplyPage(PageHost& host);

    // The form with its fields emptied and nothing chosen.
    void openForm();

    void useredit_year_rectClick();        // opens or closes the province list
    void closeRegionList();                // the province list closed, the form as it was
    void useredit_yearClick(int row);      // a province chosen
    void useredit_monthChange(int index);  // a city chosen
    void jifen_apply_btnClick();           // "提交申请"

    QLineEdit* jifen_apply_realname = nullptr;
    QLineEdit* jifen_apply_tel = nullptr;
    QLineEdit* jifen_apply_occupate = nullptr;
    QLineEdit* jifen_apply_position = nullptr;
    QPushButton* useredit_year_rect = nullptr;   // the province field
    QLabel* useredit_year_ = nullptr;            // the province chosen
    QListWidget* useredit_year = nullptr;        // the provinces, shown from the field
    QComboBox* useredit_month = nullptr;         // cities
    QComboBox* useredit_day = nullptr;           // areas
    QLineEdit* jifen_apply_address = nullptr;
    RectButton* jifen_apply_btn = nullptr;
    QLabel* jifen_apply_note = nullptr;          // hint "贡献金可提现"

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    const RegionList& regions() const;

    bool provincesAreCities_ = false;   // a country whose list names its cities: no cities or areas then
};
