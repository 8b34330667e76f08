#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QLabel;
class MenuRect;
struct AppContext;
struct AppState;
struct BallOptions;
class MainWindowPort;
class TMain;

// What the ball menu (TMain_menu) and the tray menu (TControl) share: a borderless, translucent,
// always-on-top window with the header, the six tiles, the bottom bar with the exit choices and the
// settings page. The two differ in size, in their hover strength, in whether the tile and settings
// labels are drawn into their background pictures, and in some actions.
//
// The pictures are drawn from our artwork the first time the window is shown, so that making the
// window at start costs no rendering.
class MenuWindow : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QSize size;               // client size
        QSize panel;              // Menu_Layout
        QPoint offset;            // where the 220 x 377 content starts in the window
        double hoverOpacity;      // the highlight of a rectangle under the pointer
        bool hoverGlyphs;         // the switch areas and the nickname's cover light up too
        bool labelsInPicture;     // tile, bottom bar and settings labels are part of the background pictures
        QString pointsText;       // login_jifen_ at first
        QString trayText;         // Tray_B
    };

    static constexpr int kPanelWidth = 220;
    static constexpr int kPanelHeight = 377;

    MenuWindow(AppContext& ctx, TMain& ball, const Look& look);

    // Named controls (each has its name as objectName)
    QWidget* ScaledLayout1 = nullptr;
    QWidget* Menu_Layout = nullptr;
    QLabel* Menu_BG = nullptr;
    QLabel* login_title = nullptr;       // avatar
    QLabel* login_title_ = nullptr;      // nickname, or the invitation to log in
    QLabel* login_jifen_ = nullptr;      // points
    QLabel* login_tag_ = nullptr;        // title
    QLabel* login_img_ = nullptr;        // crown
    QLabel* login_offline_ = nullptr;    // "离线 · …" while the kept programme list is in use
    MenuRect* Glyphtitle_label = nullptr;
    QLabel* Layout1 = nullptr;           // tiles and bottom bar
    MenuRect* Rectangle1 = nullptr;      // tiles, told apart by their tag (the page they open)
    MenuRect* Rectangle2 = nullptr;
    MenuRect* Rectangle3 = nullptr;
    MenuRect* Rectangle4 = nullptr;
    MenuRect* Rectangle5 = nullptr;
    MenuRect* Rectangle6 = nullptr;
    MenuRect* login_7b = nullptr;        // "退出    v": shows Exit_BG
    MenuRect* Rectangle8 = nullptr;      // "设置": the settings page
    QLabel* Exit_BG = nullptr;
    MenuRect* Tray_B = nullptr;
    MenuRect* Exit_b = nullptr;
    QLabel* Layout2 = nullptr;           // settings page
    QLabel* Glyph8 = nullptr;            // switch pictures, 17 off / 18 on
    QLabel* Glyph9 = nullptr;
    QLabel* Glyph10 = nullptr;
    MenuRect* Glyph8_ = nullptr;         // their click areas
    MenuRect* Glyph9_ = nullptr;
    MenuRect* Glyph10_ = nullptr;
    QLabel* opacity_tag = nullptr;       // transparency, 0 to 60
    MenuRect* menu_btn1 = nullptr;       // feedback
    MenuRect* menu_btn2 = nullptr;       // back
    MenuRect* menu_btn3 = nullptr;       // minus
    MenuRect* menu_btn4 = nullptr;       // plus

    QList<MenuRect*> tiles() const;

    // Handlers the two windows share
    void login_7bClick();
    void Rectangle8Click();
    void menu_btn2Click();
    void Exit_bClick();
    void login_titleClick();
    void Glyphtitle_labelMouseDown();
    void Glyphtitle_labelMouseEnter();
    void Glyphtitle_labelMouseLeave();

    // Handlers each window has its own way
    virtual void Rectangle1Click(int tag) = 0;
    virtual void Tray_BClick() = 0;
    virtual void Glyph8_Click() = 0;
    virtual void Glyph9_Click() = 0;
    virtual void Glyph10_Click() = 0;
    virtual void menu_btn1Click() = 0;
    virtual void menu_btn3Click() = 0;
    virtual void menu_btn4Click() = 0;

    // The picture index a switch shows: 17 off, 18 on.
    int glyphIndex(const QLabel* glyph) const;
    void showOptions(const BallOptions& options);
    QStringList optionLines() const;
    void showAvatar(const QImage& avatar);
    // The header's account and points line (both menus' ports describe them).
    void showAccount(const QString& nickname, const std::optional<QString>& title, const QString& points,
                     const QPixmap& crown);
    void showPoints(const QString& text);
    // The header's offline caption; empty hides it.
    void showOffline(const QString& caption);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The rules that keep the ball menu open; the tray menu has none.
    virtual void pointerOnPanel() {}       // over Menu_BG or Exit_BG
    virtual void pointerLeftPanel() {}     // left Menu_BG
    virtual void pointerOnControl() {}     // entered a tile, a bar or settings control, the header
    virtual void rightPressOnPanel() {}
    // Draws the window's own pictures; called once, before the first show.
    virtual void renderArtwork(qreal pixelRatio) = 0;

    QRect at(int x, int y, int w, int h) const { return QRect(look_.offset + QPoint(x, y), QSize(w, h)); }
    MainWindowPort* mainWindow(bool create);
    void setGlyph(QLabel* glyph, int index);

    AppContext& ctx_;
    AppState& st_;
    TMain& ball_;
    const Look look_;

private:
    void buildHeader();
    void buildLayout1();
    void buildLayout2();
    void ensureArtwork();
    void bindHover(MenuRect* r);

    QList<QLabel*> tilePictures_;   // drawn by the window when its background does not carry them
    QList<QLabel*> barPictures_;
    bool artworkReady_ = false;
    bool defaultAvatar_ = true;
    QPixmap switchPictures_[2];   // off, on
};
