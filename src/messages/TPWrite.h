#pragma once

#include "core/WritingDialogPort.h"

#include <QDialog>
#include <array>

class OptionButton;
class QLabel;
class QToolButton;
class RectButton;
class SvgPicture;
class PageHost;
struct AppContext;

// "光源优化", the light feedback window opened from the ball: the user rates the light's brightness,
// colour temperature and speed of change, each on five steps, and sends the rating with the mode that
// plays. Its result page's "确  定" logs in again, so that commands the service has for the box come
// with the reply.
class TPWrite : public QDialog, public WritingDialogPort {
    Q_OBJECT
public:
    TPWrite(AppContext& ctx, PageHost& host);
    ~TPWrite() override;

    static constexpr int kWidth = 542;
    static constexpr int kHeight = 447;
    static constexpr int kRows = 3;
    static constexpr int kOptions = 5;

    // WritingDialogPort: modal, on the selection page.
    QWidget* widget() override { return this; }
    void execFirstLayout() override;

    // Every show: centred over the main window, the middle option of each row chosen.
    void FormShow();
    // Any of the fifteen options: the one chosen of its row.
    void Rectangle1Click(OptionButton* clicked);
    void qu_postClick();
    void pw_okClick();
    void pw_closebtnClick();

    // The number (1 … 15) of the option chosen in `row` (0 … 2); 0 when none is.
    int chosenIn(int row) const;
    OptionButton* option(int number) const { return options_[size_t(number - 1)]; }

    SvgPicture* pw_title = nullptr;
    QLabel* pw_title_label = nullptr;
    QToolButton* pw_closebtn = nullptr;
    QWidget* Layout1 = nullptr;   // the choice
    RectButton* qu_post = nullptr;
    QWidget* Layout2 = nullptr;   // the result
    QLabel* pw_logo = nullptr;
    QLabel* pw_text = nullptr;
    QLabel* pw_memo = nullptr;
    RectButton* pw_ok = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void showResult(bool sent);

    AppContext& ctx_;
    PageHost& host_;
    std::array<OptionButton*, kRows * kOptions> options_{};
};
