#pragma once

#include "ball/MenuWindow.h"
#include "core/TrayMenuPort.h"

// The tray menu: the ball menu's header, tiles and settings, opened from the tray icon. Its settings
// handlers are the ball menu's, so both menus share one behaviour and one state.
class TControl : public MenuWindow, public TrayMenuPort {
    Q_OBJECT
public:
    TControl(AppContext& ctx, TMain& ball);
    ~TControl() override;

    void Rectangle1Click(int tag) override;
    void Tray_BClick() override;
    void Glyph8_Click() override;
    void Glyph9_Click() override;
    void Glyph10_Click() override;
    void menu_btn1Click() override;
    void menu_btn3Click() override;
    void menu_btn4Click() override;

    // TrayMenuPort
    QWidget* widget() override { return this; }
    void popupAt(QPoint pointer) override;
    void showAvatar(const QImage& avatar) override { MenuWindow::showAvatar(avatar); }
    void showOptions(const BallOptions& options) override { MenuWindow::showOptions(options); }
    void showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points,
                     const QPixmap& crown) override
    {
        MenuWindow::showAccount(nickname, title, points, crown);
    }
    void showPoints(const QString& text) override { MenuWindow::showPoints(text); }

protected:
    void showEvent(QShowEvent* e) override;
    void renderArtwork(qreal pixelRatio) override;

};
