#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QScrollArea;
class QToolButton;
class RectButton;
class SvgPicture;
class PageHost;
struct AppContext;

// The picture window with a save button: the monthly report, and the coupon and promotion pictures of
// the points centre. A caller gives it the picture and the name to suggest, then shows it (modally,
// over the dimmed main window) or asks for the save dialog alone.
class TReport : public QDialog {
    Q_OBJECT
public:
    TReport(AppContext& ctx, PageHost& host);
    ~TReport() override;

    static constexpr int kWidth = 831;
    static constexpr int kHeight = 771;

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setFileName(const QString& name);
    QString fileName() const { return fileName_; }

    // Shows the window and returns once it is closed.
    void showPicture();
    // "另 存 为": the save dialog, then the picture written as JPEG where the user chose; a missing
    // picture or a failed write is told in the message box.
    void useredit_commitClick();

    SvgPicture* report_title = nullptr;
    QLabel* report_title_label = nullptr;
    QToolButton* report_closebtn = nullptr;
    QScrollArea* report_bginfo = nullptr;
    RectButton* useredit_commit = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void showInViewer();

    AppContext& ctx_;
    PageHost& host_;
    QImage picture_;
    QString fileName_;
    QLabel* viewerPicture_ = nullptr;
};
