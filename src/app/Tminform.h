#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QToolButton;
struct AppContext;
struct AppState;
class ArtButton;
class RectButton;
class SelfUpdate;
class SvgPicture;

// The small dialog over the main window that is both the about box and the check for a new version.
// Shown modally; while a download that "立即更新" started runs, it stays open and shows its progress
// under the labels, and closes when the run is over (its close button closes it earlier, and the
// download goes on without it).
class Tminform : public QDialog {
    Q_OBJECT
public:
    Tminform(AppContext& ctx, SelfUpdate& update, QWidget* parent = nullptr);
    ~Tminform() override;

    static constexpr int kWidth = 301;
    static constexpr int kHeight = 470;
    static inline const QString kConfirm = QStringLiteral("确  定");
    static inline const QString kUpdateNow = QStringLiteral("立即更新");

    // The main window's menu entries "检 查 更 新" and "关 于".
    void checkForUpdate();
    void showAbout();

    void minform_update_btnClick();
    void SpeedButton1Click();
    void Close_btnClick() { close(); }
    void Min_BtnClick() { close(); }

    // Named controls
    SvgPicture* minform_about_bg = nullptr;
    QLabel* minform_title = nullptr;
    ArtButton* Min_Btn = nullptr;
    ArtButton* Close_btn = nullptr;
    QWidget* minform_about_layout = nullptr;
    QLabel* minform_about_label2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QWidget* minform_update_layout = nullptr;
    QLabel* minform_update_label1 = nullptr;
    QLabel* minform_update_label2 = nullptr;
    QLabel* minform_update_label3 = nullptr;
    QProgressBar* minform_update_progress = nullptr;
    RectButton* minform_update_btn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;   // FormShow
    void hideEvent(QHideEvent* e) override;   // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showProgress(qint64 received, qint64 total);
    void runEnded();

    AppContext& ctx_;
    AppState& st_;
    SelfUpdate& update_;
    bool showingRun_ = false;   // the run "立即更新" started is shown here
};
