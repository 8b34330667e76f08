#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;
struct AppContext;
struct AppState;
class PageHost;

// What the account's windows share: a borderless white panel with the blue-green title band (it moves
// the window) and the "Ｘ" button, placed over the main window's page area whenever it is shown, and
// the fields, captions and links they are built of. The title band and the close button are named after
// the window ("<name>_title", "<name>_closebtn"). Escape works like "Ｘ".
class AccountDialog : public QDialog {
    Q_OBJECT
public:
    // `extraStyle` joins the window's one style sheet (rules for controls of that window alone). It is
    // given here because the sheet must be set whole, once: a sheet changed while the window is still
    // being built can leave its children polished by the earlier one.
    AccountDialog(PageHost& host, const QString& name, const QString& title, QSize size, int titleHeight = 44,
                  const QString& extraStyle = QString());

    QWidget* titleBand() const { return band_; }
    QLabel* titleLabel() const { return title_; }
    QToolButton* closeButton() const { return close_; }

    // Centred over the main window's page area (its left panel counts on the left).
    void placeOverMainWindow();

    // Number and code fields take only digits, "-" and "." (typed or pasted); editing keys still work.
    static void setNumberFilter(QLineEdit* edit, bool on);
    // The look of the fields: styleEdit marks an edit as a field, and fieldStyle(), set once on the
    // window or page that holds the fields, gives every marked field its frame and colours. One sheet
    // for the window instead of one per field.
    static void styleEdit(QLineEdit* edit);
    static QString fieldStyle();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* caption(const QString& name, const QString& text, QRect geometry, int px = 14);
    QLineEdit* lineEdit(const QString& name, const QString& prompt, int maxLength, QRect geometry);
    QToolButton* link(const QString& name, const QString& text, QRect geometry);

    PageHost& host_;
    AppContext& ctx_;
    AppState& st_;

private:
    QWidget* band_;
    QLabel* title_;
    QToolButton* close_;
    int titleHeight_;
    QPoint dragOffset_;
    bool followingPointer_ = false;
};
