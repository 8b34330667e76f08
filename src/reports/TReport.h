#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QScrollArea;
class QToolButton;
class RectButton;
class SvgPicture;
class TLightSource;
struct AppContext;

// The picture window with a save button: the monthly report, and the coupon and promotion pictures of
// the points centre. A caller gives it the picture and the name to suggest, then shows it (modally,
// over the dimmed main window) or asks for the save dialog alone.
class TReport : public QDialog {
    Q_OBJECT
public:
    TReport(AppContext& ctx, TLightSource& main);
    ~TReport() override;

    static constexpr int kWidth = 831;
    static constexpr int kHeight = 771;

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setFileName(const QString& name);
    QString fileName() const { return fileName_; }

    // Shows the window and returns once it is closed.
    void showPicture();
    // "另 存 为": the save dialog, then the picture written where the user chose.
    void useredit_commitClick();

    // The name a picture is saved under: the chosen one with ".jpg" after it, unless it contains "jpg"
    // somewhere already.
    static QString saveName(const QString& chosen);
    // Writes the picture under saveName(chosen), in the format its extension names.
    bool saveAs(const QString& chosen) const;
    static bool save(const QImage& picture, const QString& chosen);
    // The save dialog for pictures, proposing `name` in the documents folder: the file chosen, or
    // nothing when the dialog was cancelled.
    static QString askSavePath(QWidget* parent, const QString& documents, const QString& name);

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
    TLightSource& main_;
    QImage picture_;
    QString fileName_;
    QLabel* viewerPicture_ = nullptr;
};
