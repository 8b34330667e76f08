#pragma once

#include "light/LightArt.h"
#include "light/LightList.h"
#include "mainwindow/MainWindowPage.h"

#include <array>
#include <optional>

class QAbstractButton;
class QLabel;
class QTimer;
class ModeTile;
class RectButton;
class RingGauge;
class TMain;
class BallMenuPort;
struct AppState;
struct HeldSlot;
struct PopularSlot;
struct StripMode;

// Page 0 of the main window, "光源库": the programmes the user holds (my library, left) and the ones
// the service offers (popular, right), each three to a page; the modes of the programme in use as a
// strip of tiles, the selected one described above it with its hours; starting a mode on the box through
// the ball's mode list. It also sends the box the commands the service hands over at login.
class LightLibraryPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit LightLibraryPage(PageHost& host);
    ~LightLibraryPage() override;

    // Opened from the left panel: the default library while nobody is logged in, then the first mode.
    void openFromLeftPanel();
    // Renders the built-in programme list, so the ball menu holds the default modes before any login.
    void renderBuiltInList();
    // Loads the programme list from the service and renders it.
    void MESSAGEThread();
    // Renders a list reply (the built-in list's text included). One that is not a list leaves the page as
    // it was; JSON that is no object says the data is wrong.
    void source_memo_json(const QString& jsondata);
    // Deletes the programme the user confirmed in the message box.
    void delsource();
    // Starts `drivetime`, which sends the commands waiting in PendingCommands to the box one by one
    // (the login calls it when its reply carried commands).
    void startPendingCommands();

    // Handlers
    void Image1Click(ModeTile* tile);                          // all ten mode tiles
    void source_btnClick();                                    // start the selected mode
    void source_tig_control_btn1Click(QAbstractButton* b);    // use (buttons 1, 3, 5)
    void source_tig_control_btn2Click(QAbstractButton* b);    // delete (buttons 2, 4, 6)
    void source_tig_control_btn7Click(QAbstractButton* b);    // download (buttons 7, 8, 9)
    void source_tig_lClick();
    void source_tig_rClick();
    void source_tig_2lClick();
    void source_tig_2rClick();
    void drivetimeTimer();

    // The page state the arrows go by.
    int heldOffset() const { return heldOffset_; }
    int heldCount() const { return heldCount_; }
    int popularOffset() const { return popularOffset_; }
    int popularCount() const { return popularCount_; }
    // Pictures of the artwork read so far (none until the page is painted), and those kept drawn at
    // their shown sizes (none while the page is hidden).
    int picturesRead() const { return art_.loaded(); }
    int picturesKept() const { return art_.picturesKept(); }

    static constexpr int kPendingIntervalMs = 100;
    static constexpr int kNoBoxRetryMs = 60000;
    static constexpr int kPendingPauseMs = 400;

    // Named controls. Arrays hold a family by number: source_tig_3[0] is source_tig_3_1.
    LightPicture* source_div = nullptr;
    QLabel* source_title_label = nullptr;
    QLabel* source_title_text = nullptr;          // the selected mode's description, in markup
    PictureButton* source_btn = nullptr;          // "使用该模式" / "使用中"; its Tag is the mode to start
    RingGauge* FMXCircleScoreIndicator1 = nullptr;
    QLabel* txtScore = nullptr;
    QLabel* source_time_title = nullptr;

    QWidget* GridPanelLayout1 = nullptr;          // the tiles
    QWidget* GridPanelLayout2 = nullptr;          // their name and type labels
    std::array<ModeTile*, 10> Image{};            // Image1 ... Image10
    std::array<QLabel*, 10> Label{};              // Label1 ... Label10: mode names
    std::array<QLabel*, 10> Label_{};             // Label1_ ... Label10_: mode types

    LightPicture* source_tig_title1 = nullptr;    // "我的光源库"
    LightPicture* source_tig_title2 = nullptr;    // "热门光源包"
    std::array<LightPicture*, 6> source_tig_3{};  // the six programme tiles, with their name labels
    std::array<QLabel*, 6> source_tig_3label{};
    std::array<QWidget*, 3> source_tig_control{};         // my library's control strips
    std::array<RectButton*, 6> source_tig_control_btn{};  // 1..6: "使 用" and "删 除" of each strip
    std::array<QLabel*, 3> source_tig_controllabel{};     // "正在使用"
    std::array<PictureButton*, 3> source_tig_download{};  // source_tig_control_btn7 ... 9
    PictureButton* source_tig_l = nullptr;
    PictureButton* source_tig_r = nullptr;
    PictureButton* source_tig_2l = nullptr;
    PictureButton* source_tig_2r = nullptr;

    QTimer* drivetime = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void buildUpperArea();
    void buildStrip();
    void buildHalves();
    void render(const LightList& list);
    void showList(const ParsedList& parsed, const QString& jsondata);
    // Renders the list kept for the user on disk and goes offline; false when there is none.
    void useKeptList();
    void renderAgain();
    void showHeld(int slot, const HeldSlot& s);
    void showPopular(int slot, const PopularSlot& s);
    void layoutStrip(int columns);
    void showModes(const QList<StripMode>& modes);
    // The reply code of a use, delete or download; "0" is success.
    QString ask(const QString& action, const QString& lightId);
    bool refusedWhileLoggedOut();
    void message(const QString& text);
    void showHint();
    TMain* ball() const;
    BallMenuPort* ballMenu() const;

    AppState& st_;
    ArtCache art_;
    std::optional<LightList> lastList_;   // re-rendered by the arrows
    QString hint_;                        // the selected mode's description, shown in source_title_text
    int heldOffset_ = 0;
    int heldCount_ = 0;
    int popularOffset_ = 0;
    int popularCount_ = 0;
};
