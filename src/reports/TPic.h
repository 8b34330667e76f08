#pragma once

#include <QDialog>

class QImage;
class QLabel;
class PageHost;
struct AppContext;

// A picture shown as large as the window allows, over the dimmed main window; a click on it closes
// the window.
class TPic : public QDialog {
    Q_OBJECT
public:
    TPic(AppContext& ctx, PageHost& host);
    ~TPic() override;

    static constexpr int kWidth = 500;
    static constexpr int kHeight = 833;

    // Shows `picture` and returns once the window is closed.
    void showPicture(const QImage& picture);

    QLabel* pic_image = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
    PageHost& host_;
};
