#pragma once

#include "ball/MenuWindow.h"
#include "core/BallMenuPort.h"

#include <optional>

class ModeEntry;

// The ball menu: opened beside the ball by a right click (Menu_Layout) or by the strip's mode button
// (the mode list Model_Show). It owns the mode choice, the three switches, the transparency and the
// rules that keep it open while the pointer is on it; the rest it hands to the main window.
class TMain_menu : public MenuWindow, public BallMenuPort {
    Q_OBJECT
public:
    TMain_menu(AppContext& ctx, TMain& ball);
    ~TMain_menu() override;

    static constexpr int kEntryHeight = 34;
    static constexpr int kEntries = 7;

    // The mode list
    QWidget* Popup_Layout = nullptr;
    QWidget* Model_Show = nullptr;
    QWidget* Rectangle7 = nullptr;
    ModeEntry* SpeedButton1 = nullptr;
    ModeEntry* SpeedButton2 = nullptr;
    ModeEntry* SpeedButton3 = nullptr;
    ModeEntry* SpeedButton4 = nullptr;
    ModeEntry* SpeedButton5 = nullptr;
    ModeEntry* SpeedButton6 = nullptr;
    ModeEntry* SpeedButton7 = nullptr;
    QList<ModeEntry*> entries() const;

    // The mode choice, bound to all seven entries.
    void SpeedButton1Click(ModeEntry* entry);

    // BallMenuPort
    QWidget* widget() override { return this; }
    void ini_Button(bool connected) override;
    void Rectangle1Click(int tag) override;
    void showAvatar(const QImage& avatar) override { MenuWindow::showAvatar(avatar); }
    void showOptions(const BallOptions& options) override { MenuWindow::showOptions(options); }
    QStringList optionLines() const override { return MenuWindow::optionLines(); }
    void showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points,
                     const QPixmap& crown) override
    {
        MenuWindow::showAccount(nickname, title, points, crown);
    }
    void showPoints(const QString& text) override { MenuWindow::showPoints(text); }
    void showOffline(const QString& caption) override { MenuWindow::showOffline(caption); }
    void setModeEntries(const QList<MenuMode>& modes) override;
    void Glyph8_Click() override;
    void Glyph9_Click() override;
    void Glyph10_Click() override;
    void menu_btn1Click() override;
    void menu_btn3Click() override;
    void menu_btn4Click() override;
    void hideMenuLayout() override
    {
        if (Menu_Layout->isVisible())
            Menu_Layout->hide();
    }
    bool menuLayoutVisible() const override { return Menu_Layout->isVisible(); }
    int menuLayoutHeight() const override { return Menu_Layout->height(); }
    void setMenuLayoutShown(bool shown) override { Menu_Layout->setVisible(shown); }
    void showPanelOnTiles() override;
    void hideExitChoices() override;
    void setLoginBadgeShown(bool shown) override;
    bool modeListShown() const override { return !Model_Show->isHidden(); }
    int modeListHeight() const override { return Model_Show->height(); }
    void setModeListShown(bool shown) override { Model_Show->setVisible(shown); }
    bool offersMode(int id) const override;
    void chooseMode(int id) override;

    void Tray_BClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void pointerOnPanel() override;
    void pointerLeftPanel() override;
    void pointerOnControl() override;
    void rightPressOnPanel() override;
    void renderArtwork(qreal pixelRatio) override;

private:
    void buildModeList();
    ModeEntry* shownEntry(int id) const;
    void updateMask();
    bool showsNothing() const;
    // Flips a switch in both menus and saves the options; returns the switch's new picture index.
    int toggle(QLabel* glyph, std::optional<int> BallOptions::*field);
    void stepTransparency(int by);

};
