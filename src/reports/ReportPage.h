#pragma once

#include "mainwindow/MainWindowPage.h"
#include "widgets/PictureList.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class RectButton;
class StateButton;
class SvgPicture;

// Page 3 of the main window, "健眼报告": the result of the last visual-fatigue test, the buttons that
// start the test and fetch the monthly report, the way to the history, and the usage figures of a
// chosen period.
class ReportPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit ReportPage(PageHost& host);

    // The periods of the picker, by position; the service counts them from 1.
    static const QStringList& periods();

    // Opened from the left panel: the hint on the first opening, then the logged-out state, or the
    // chosen period's figures.
    void openFromLeftPanel();
    // Shows or hides the period list.
    void report_btnClick();
    // Chooses the period at `position` and loads its figures.
    void report_listItemClick(int position);
    // Starts the test; `sender` is the pressed button, which must be active.
    void report_check_btnClick(QObject* sender);
    // With a sender (the user's click) it starts the test; without one (the message box's "获取报告") it
    // fetches the monthly report and shows it.
    void report_get_btnClick(QObject* sender);
    // Whether the report button ("获取报告") is active, i.e. a monthly report can be fetched now.
    bool reportAvailable() const;

    // The login's report state: the latest test result (`last_result`, as its text form) for the state
    // picture, and `is_show` for the two buttons.
    void showLoginReportState(const QString& lastResult, const QString& isShow);
    // Levels 0 … 3 change the state picture, given as plain text or as a value's text form (2 or "2");
    // any other text leaves it as it is.
    void setResultLevel(const QString& lastResult);
    int resultLevel() const { return level_; }
    // "1": the report can be fetched and the test not started; anything else the other way round.
    void setReportAvailability(const QString& isShow);

    SvgPicture* report_bg = nullptr;
    QLabel* report_state = nullptr;
    QLabel* report_state_text = nullptr;
    QLabel* report_state_info = nullptr;
    StateButton* report_check_btn = nullptr;   // "开始检测"
    StateButton* report_get_btn = nullptr;     // "获取报告"
    RectButton* report_history = nullptr;      // "历史报告"
    SvgPicture* report_tag = nullptr;          // the tip icon
    QPushButton* report_btn = nullptr;         // the chosen period
    QListWidget* report_list = nullptr;
    QLabel* report_use_eye = nullptr;
    QLabel* report_protect_eye = nullptr;
    QLabel* report_protect_eyetime = nullptr;

private:
    void showLoggedOutState();
    void showLoggedInTexts();

    PictureList levels_;
    int level_ = 0;
    bool opened_ = false;
};
