#pragma once

#include "account/AccountDialog.h"

#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class PasswordEdit;
class RectButton;
class RegionList;

// The profile window: the logged-in user's account data shown (display layout) and edited (edit
// layout), saved with one request, with the avatar upload and the region choice from the region list
// document. The login fills it; it is made on first need and kept for the whole run.
class TUserEdit : public AccountDialog {
    Q_OBJECT
public:
    explicit TUserEdit(PageHost& host);

    static constexpr int kWidth = 855;
    static constexpr int kHeight = 709;

    // "完善账号信息": shows the window modally, in its display layout.
    void showModally();

    // What the login writes, each into its edit field and its display label.
    void showAccount(const QString& nickname, const QString& account, const QString& title, const QString& mobile);
    void showPassword(const QString& password);
    void showSex(bool male);
    // The year list is rebuilt (1950 to `currentYear` - 6) with `year` selected, and hidden.
    void showBirthYear(const QString& year, int currentYear);
    void showBirthMonth(const QString& year, int month);   // 1 to 12
    void showEyeStatus(const QString& text);
    void showRegion(const QString& text);
    void showMail(const QString& mail);

    QString mobile() const;
    QString password() const;
    void setMobile(const QString& mobile);       // the phone change's new number
    void setPassword(const QString& password);   // the recovery's new password
    bool editing() const;                        // the edit layout is shown

    // Handlers
    void useredit_editClick();                   // "修改"
    void useredit_commitClick();                 // "确 定"
    void useredit_logoClick();                   // the avatar upload (edit layout only)
    void useredit_birth_yearClick();             // opens the year list
    void useredit_birth_year_rectClick(int row); // a year picked
    void useredit_eye_editClick();               // opens the eye panel
    void useredit_eye_checkChange(int box);      // 0 to 5
    void useredit_year_rectClick();              // opens the province list
    void useredit_yearClick(int row);            // a province picked
    void useredit_monthChange(int index);        // a city picked
    void useredit_sexChange(QCheckBox* box);
    void useredit_tel_btnClick();                // "更 换"
    void useredit_pwd_btnClick();                // "修 改"
    void hidePopups();                           // the three pop-up lists

    // Picks the avatar file; the file dialog unless a test puts something else here.
    std::function<QString(QWidget* parent)> chooseAvatarFile;

    // Region lists (the ambassador application takes its choices from them too)
    const RegionList& regions() const { return regions_; }
    void loadProvinces();
    void loadCities(int province);
    void loadDistricts(int city);
    // The codes beside the four lists of names (the requests carry the names only).
    QStringList CouRegCode, StateCode, CityCode, RegionCode;

    // Named controls
    QWidget* useredit_titlebg = nullptr;
    QLabel* useredit_logo = nullptr;
    RectButton* useredit_editpic = nullptr;     // "修 改 图 片"
    RectButton* useredit_commit = nullptr;      // "确 定", both layouts

    QWidget* useredit_info_layout = nullptr;
    QLabel* useredit_nickname = nullptr;
    QLabel* useredit_username = nullptr;
    QLabel* useredit_iden = nullptr;
    QLabel* useredit_tel = nullptr;
    QLabel* useredit_pwd = nullptr;
    QLabel* useredit_sex = nullptr;
    QLabel* useredit_birth = nullptr;
    QLabel* useredit_eye = nullptr;
    QLabel* useredit_area = nullptr;
    QLabel* useredit_email = nullptr;
    RectButton* useredit_edit = nullptr;        // "修改"

    QWidget* useredit_edit_layout = nullptr;
    QLineEdit* useredit_nickname_edit = nullptr;
    QLabel* useredit_username_edit = nullptr;
    QLabel* useredit_iden_edit = nullptr;
    QLineEdit* useredit_tel_edit = nullptr;
    RectButton* useredit_tel_btn = nullptr;     // "更 换"
    PasswordEdit* useredit_pwd_edit = nullptr;
    RectButton* useredit_pwd_btn = nullptr;     // "修 改"
    QCheckBox* useredit_sex_boy = nullptr;
    QCheckBox* useredit_sex_girl = nullptr;
    QPushButton* useredit_birth_year = nullptr; // the box that opens the year list
    QLabel* useredit_birth_year_ = nullptr;
    QListWidget* useredit_birth_year_rect = nullptr;
    QComboBox* useredit_birth_month = nullptr;
    QPushButton* useredit_eye_edit = nullptr;   // the box that opens the eye panel
    QLabel* useredit_eye_edit_ = nullptr;
    QWidget* useredit_eye_rect = nullptr;
    std::array<QCheckBox*, 6> useredit_eye_check{};
    QComboBox* useredit_country = nullptr;      // hidden
    QPushButton* useredit_year_rect = nullptr;  // the box that opens the province list
    QLabel* useredit_year_ = nullptr;
    QListWidget* useredit_year = nullptr;       // provinces
    QComboBox* useredit_month = nullptr;        // cities
    QComboBox* useredit_day = nullptr;          // districts
    QLineEdit* useredit_email_edit = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDisplayLayout();
    void buildEditLayout();
    void showDisplayLayout();
    void applyEyeBoxes(const std::array<bool, 6>& ticked);
    void selectRegion();
    QPushButton* popupBox(QWidget* parent, const QString& name, QRect geometry, QLabel** text, const QString& textName);

    const RegionList& regions_;
    bool provincesAreCities_ = false;   // a country without provinces lists its cities there

public:
    // The avatar refresh: the user's picture cut round on useredit_logo; a null one shows the default.
    void showAvatar(const QImage& avatar);
};
