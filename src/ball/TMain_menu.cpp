/*
 * Runs the ball's popup menu: a panel of tiles and settings, and a separate list of up to seven
 * light modes, both inside one window whose mask leaves only the shown parts reachable. Choosing a
 * mode updates the shared state, sends the entry's command through the ball and restarts the
 * hourly report. A changed setting is first shown on this menu and on the tray menu, and then
 * saved by the ball, which reads the values back from this menu, so that order must hold. Pointer
 * events set flags and timers on the ball that decide how long the menu and the strip stay open.
 */
#include "ball/TMain_menu.h"

#include "ball/MenuRect.h"
#include "ball/ModeEntry.h"
#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/TrayMenuPort.h"
#include "core/Windows.h"
#include "device/BoxLink.h"
#include "service/ServiceTime.h"
#include "storage/BallOptions.h"
#include "storage/UsageAccounting.h"
#include "widgets/PictureList.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace {
// The entries the menu starts with: ids and names without commands. The start-up's rendering of the
// built-in light list gives them their commands (and the light library replaces them later).
const MenuMode kStartModes[] = {
    {1, QStringLiteral("色彩工作者"), QString()}, {2, QStringLiteral("文字工作者"), QString()},
    {5, QStringLiteral("程序工作者"), QString()}, {6, QStringLiteral("财会工作者"), QString()},
    {7, QStringLiteral("动态工作者"), QString()}, {8, QStringLiteral("多边工作者"), QString()},
    {10, QStringLiteral("综合工作者"), QString()},
};

// The white panel behind the entries, drawn from the three parts of its picture so that its rounded
// ends keep their shape at every height.
class ModeListPanel : public QWidget {
public:
    explicit ModeListPanel(QWidget* parent) : QWidget(parent) {}
    // The panel keeps a bare pointer and does not own the renderer, which must outlive its use in
    // paintEvent.
    void setArtwork(QSvgRenderer* art) { art_ = art; update(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The caps are 12 high but never more than half the panel, so the two cannot overlap: a
        // height of 30 gives 12, 6 and 12, a height of 20 gives 10, 0 and 10.
        const qreal cap = qMin<qreal>(12, height() / 2.0);
        if (art_ && art_->isValid()) {
            art_->render(&p, QStringLiteral("top"), QRectF(0, 0, width(), cap));
            art_->render(&p, QStringLiteral("middle"), QRectF(0, cap, width(), height() - 2 * cap));
            art_->render(&p, QStringLiteral("bottom"), QRectF(0, height() - cap, width(), cap));
        } else {
            // Until a valid picture has been set, a plain white rounded rectangle takes its place.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(rect(), 10, 10);
        }
    }

private:
    QSvgRenderer* art_ = nullptr;
};
}  // namespace

TMain_menu::TMain_menu(AppContext& ctx, TMain& ball)
    : MenuWindow(ctx, ball,
                 Look{QSize(220, 413), QSize(220, 377), QPoint(0, 0), 0.5, false, false, QStringLiteral("---积分"),
                      QStringLiteral("托盘状态")})
{
    setObjectName(QStringLiteral("TMain_menu"));
    buildModeList();
    // The filters go on after buildModeList has hidden the list, so those first hides are not seen
    // here and the mask has to be computed once by hand.
    for (QWidget* w : {Menu_Layout, Popup_Layout, Model_Show})
        w->installEventFilter(this);
    updateMask();
}

TMain_menu::~TMain_menu() = default;

// Nests holder, list, white panel and entries in that order. Hiding Model_Show therefore takes the
// panel and its entries along, while the holder Popup_Layout needs its own hiding.
void TMain_menu::buildModeList()
{
    Popup_Layout = new QWidget(ScaledLayout1);
    Popup_Layout->setObjectName(QStringLiteral("Popup_Layout"));
    Popup_Layout->setGeometry(0, 0, 109, kEntries * kEntryHeight);
    Model_Show = new QWidget(Popup_Layout);
    Model_Show->setObjectName(QStringLiteral("Model_Show"));
    Model_Show->setGeometry(Popup_Layout->rect());
    Rectangle7 = new ModeListPanel(Model_Show);
    Rectangle7->setObjectName(QStringLiteral("Rectangle7"));
    Rectangle7->setGeometry(Model_Show->rect());
    // Addresses of the member pointers, so that the loop can fill them by index. This table, the
    // names and kStartModes are all read up to kEntries and must have at least that many rows.
    ModeEntry** members[] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4,
                           &SpeedButton5, &SpeedButton6, &SpeedButton7};
    static const char* const names[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                        "SpeedButton5", "SpeedButton6", "SpeedButton7"};
    for (int i = 0; i < kEntries; ++i) {
        ModeEntry* e = new ModeEntry(Rectangle7, names[i], QRect(1, i * kEntryHeight, 107, kEntryHeight));
        e->tag = kStartModes[i].id;
        e->setText(kStartModes[i].name);
        e->tagString = kStartModes[i].command;
        e->installEventFilter(this);
        // The entry is captured itself, so one handler serves all of them and reads the id, name
        // and command from the entry clicked.
        connect(e, &ModeEntry::clicked, this, [this, e] { SpeedButton1Click(e); });
        *members[i] = e;
    }
    Model_Show->hide();
    Popup_Layout->hide();
}

// Top to bottom as laid out; setModeEntries fills the entries by this position.
QList<ModeEntry*> TMain_menu::entries() const
{
    return {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7};
}

void TMain_menu::renderArtwork(qreal dpr)
{
    Menu_BG->setPixmap(PictureList::render(QStringLiteral(":/menu/menuBg.svg"), Menu_BG->size(), dpr));
    Layout2->setPixmap(PictureList::render(QStringLiteral(":/menu/settingsBg.svg"), Layout2->size(), dpr));
    // The renderer is a child of the menu, which keeps it alive for the panel's bare pointer.
    auto* art = new QSvgRenderer(QStringLiteral(":/menu/modeList.svg"), this);
    // Holds because buildModeList creates Rectangle7 as a ModeListPanel.
    static_cast<ModeListPanel*>(Rectangle7)->setArtwork(art);
}

// ---------------------------------------------------------------------------------------------------
// Mode list

void TMain_menu::ini_Button(bool connected)
{
    guarded("TMain_menu.ini_Button", [&] {
        for (ModeEntry* e : entries())
            e->setEnabled(connected);
    });
}

void TMain_menu::setModeEntries(const QList<MenuMode>& modes)
{
    guarded("TMain_menu.setModeEntries", [&] {
        const QList<ModeEntry*> all = entries();
        // All are hidden first, so entries beyond the new list stay hidden. They keep their old id
        // and command, which is why shownEntry tests for hidden ones.
        for (ModeEntry* e : all)
            e->hide();
        // Five modes fill the first five entries and leave two hidden; of nine modes only the
        // first seven are offered.
        const int shown = qMin(int(modes.size()), kEntries);
        for (int i = 0; i < shown; ++i) {
            ModeEntry* e = all[i];
            e->tag = modes[i].id;
            e->setText(modes[i].name);
            e->tagString = modes[i].command;
            e->show();
        }
        Rectangle7->resize(Rectangle7->width(), kEntryHeight * shown);
        // The resize also reaches the event filter, which fits the window's mask to the new
        // height.
        Model_Show->resize(Model_Show->width(), kEntryHeight * shown);
    });
}

void TMain_menu::SpeedButton1Click(ModeEntry* entry)
{
    guarded("TMain_menu.SpeedButton1Click", [&] {
        // The previous mode is remembered only for a logged-in user who really changes mode. Going
        // from "5" to "2" stores "5"; choosing "2" again, or coming from "0", leaves it empty.
        st_.PreviousModeId.clear();
        const QString id = QString::number(entry->tag);
        if (st_.ModeIndex != QLatin1String("0") && id != st_.ModeIndex && !st_.UserId.isEmpty())
            st_.PreviousModeId = st_.ModeIndex;
        // Must follow the comparison above, which still needs the old mode.
        st_.ModeIndex = id;
        ball_.sendmess(entry->tagString);
        ball_.setModeCaption(entry->text());
        st_.LastModeName = ball_.Model_Select->text();
        st_.LastModeId = st_.ModeIndex;
        ball_.Save_ini();
        Model_Show->hide();
        // Cleared before the collapse step, because the list has just been hidden under the
        // pointer and the flag would still say the pointer is there.
        ball_.Popup_buttonb = false;
        ball_.Timer1Timer();
        // The hourly mode report counts from this choice.
        ball_.uploads->Timer10->stop();
        ball_.uploads->Timer10->start();
        // Called while ModeStartTime and ModeSource still hold the values of the previous choice;
        // they are replaced only afterwards.
        ball_.reports->getModeRecord();
        st_.ModeStartTime = serviceStamp(ctx_.clock);
        st_.ModeSource = QStringLiteral("2");
    });
}

// ---------------------------------------------------------------------------------------------------
// Tiles and the bottom bar

void TMain_menu::Rectangle1Click(int tag)
{
    guarded("TMain_menu.Rectangle1Click", [&] {
        Exit_BG->hide();
        Menu_Layout->hide();
        close();
        // Lets the event loop carry out the hiding and closing before the main window is brought
        // up. Other handlers may run during this wait.
        ball_.delay(5);
        MainWindowPort* mw = mainWindow(true);
        if (!mw)
            return;
        // The page is chosen before the window is shown.
        mw->source_left1Click(tag);
        mw->close_bg();
        mw->showWindow();
    });
}

void TMain_menu::showPanelOnTiles()
{
    // Sets the tiles and hides the settings before the panel appears, so it opens on the tiles
    // even if it was left on the settings.
    Layout1->show();
    Layout2->hide();
    Menu_Layout->show();
}

void TMain_menu::hideExitChoices() { Exit_BG->hide(); }

void TMain_menu::setLoginBadgeShown(bool shown)
{
    login_tag_->setVisible(shown);
    login_img_->setVisible(shown);
}

// The program goes on with only its tray icon.
void TMain_menu::Tray_BClick()
{
    guarded("TMain_menu.Tray_BClick", [&] {
        ball_.Menu_button = false;
        // Both timers are stopped so that no pending auto-hide or collapse acts on the ball once
        // it is hidden.
        ball_.Timer2->stop();
        ball_.Timer1->stop();
        ball_.hide();
        if (MainWindowPort* mw = mainWindow(false))
            mw->closeWindow();
        close();
    });
}

// ---------------------------------------------------------------------------------------------------
// Settings

int TMain_menu::toggle(QLabel* glyph, std::optional<int> BallOptions::*field)
{
    const int next = glyphIndex(glyph) == BallOptions::kOn ? BallOptions::kOff : BallOptions::kOn;
    BallOptions change;
    change.*field = next;
    showOptions(change);
    if (TrayMenuPort* tray = ctx_.windows.trayMenu(false))
        tray->showOptions(change);
    // Comes after showOptions because the ball builds the saved record from this menu's own
    // controls.
    ball_.save_record();
    return next;
}

void TMain_menu::Glyph8_Click()
{
    guarded("TMain_menu.Glyph8_Click", [&] {
        // The option is already saved when the ball changes. Switching it off brings back the
        // not-connected picture only if no box serial is known.
        if (toggle(Glyph8, &BallOptions::hideBall) == BallOptions::kOn) {
            ball_.Image1->hide();
            ball_.Logout->hide();
        } else {
            ball_.Image1->show();
            ball_.Logout->setVisible(st_.DeviceSerial.isEmpty());
        }
    });
}

void TMain_menu::Glyph9_Click()
{
    guarded("TMain_menu.Glyph9_Click", [&] { toggle(Glyph9, &BallOptions::dockAtEdge); });
}

void TMain_menu::Glyph10_Click()
{
    guarded("TMain_menu.Glyph10_Click", [&] { toggle(Glyph10, &BallOptions::hotKey); });
}

void TMain_menu::menu_btn1Click()
{
    guarded("TMain_menu.menu_btn1Click", [&] {
        if (MainWindowPort* mw = mainWindow(true))
            mw->menu1Click();
        Menu_Layout->hide();
    });
}

// The label's number is the current value, so the new one must be shown before saving. The range
// is kept by the two callers, not here.
void TMain_menu::stepTransparency(int by)
{
    const int value = opacity_tag->text().toInt() + by;
    BallOptions change;
    change.transparency = value;
    showOptions(change);
    if (TrayMenuPort* tray = ctx_.windows.trayMenu(false))
        tray->showOptions(change);
    // Transparency in percent becomes opacity: 20 stepped by 5 gives 25, which is 0.75.
    ball_.setBallOpacity((100 - value) * 0.01);
    ball_.save_record();
}

// The lowest value is 0: a step from 5 reaches it, and a further click does nothing.
void TMain_menu::menu_btn3Click()
{
    guarded("TMain_menu.menu_btn3Click", [&] {
        if (opacity_tag->text().toInt() > 0)
            stepTransparency(-5);
    });
}

// The highest value is 60 as long as the steps run in fives: 55 goes to 60 and stops there,
// leaving an opacity of 0.4.
void TMain_menu::menu_btn4Click()
{
    guarded("TMain_menu.menu_btn4Click", [&] {
        if (opacity_tag->text().toInt() < 60)
            stepTransparency(5);
    });
}

// ---------------------------------------------------------------------------------------------------
// Staying open while the pointer is on the menu

void TMain_menu::pointerOnPanel() { ball_.Menu_button = true; }

// Starting the timer gives the pointer its interval to come back before the auto-hide handler
// runs.
void TMain_menu::pointerLeftPanel()
{
    ball_.Menu_button = false;
    ball_.Timer2->start();
}

// Unlike pointerOnPanel this also stops the auto-hide timer, so a countdown already begun is
// dropped.
void TMain_menu::pointerOnControl()
{
    ball_.Menu_button = true;
    ball_.Timer2->stop();
}

void TMain_menu::rightPressOnPanel() { Menu_Layout->hide(); }

// Watches without consuming: the events handled here return false and still reach their widgets.
// Everything else goes to MenuWindow.
bool TMain_menu::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Menu_Layout || watched == Popup_Layout || watched == Model_Show) {
        // The list's holder is there only with the list, or it would cover the tiles beneath it.
        if (watched == Model_Show && (type == QEvent::ShowToParent || type == QEvent::HideToParent))
            Popup_Layout->setVisible(type == QEvent::ShowToParent);
        // The ToParent events also come when a part is shown or hidden while the window itself is
        // closed, so the mask is right before the menu opens.
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize || type == QEvent::ShowToParent ||
            type == QEvent::HideToParent)
            updateMask();
        if (watched == Model_Show && type == QEvent::Enter)
            ball_.Popup_buttonb = true;
        return false;
    }
    // Moving onto an entry counts as being on the ball's panel, just like entering the list
    // itself.
    if (type == QEvent::Enter && qobject_cast<ModeEntry*>(watched)) {
        ball_.Popup_buttonb = true;
        return false;
    }
    return MenuWindow::eventFilter(watched, event);
}

// Uses the parts' own hide flags, so the answer does not depend on whether the window is open.
bool TMain_menu::showsNothing() const { return Menu_Layout->isHidden() && (Popup_Layout->isHidden() || Model_Show->isHidden()); }

// Only what is shown takes the pointer: the menu's transparent rest lets it through to the ball.
void TMain_menu::updateMask()
{
    QRegion region;
    if (!Menu_Layout->isHidden())
        region += Menu_Layout->geometry();
    // Model_Show lies inside Popup_Layout, so its corner is mapped to window coordinates; the mask
    // takes the list's size, not the taller holder's.
    if (!Popup_Layout->isHidden() && !Model_Show->isHidden())
        region += QRect(Model_Show->mapTo(this, QPoint(0, 0)), Model_Show->size());
    if (region.isEmpty()) {
        region = QRect(0, 0, 1, 1);   // an empty mask would mean no mask at all
        // With nothing left to show (the menu part hidden after the pointer left), the window closes as
        // well: an open but empty menu would keep the ball from widening under the pointer.
        if (isVisible())
            QTimer::singleShot(0, this, [this] {
                // Asked again from the event loop, since one part may be hidden just before the
                // other is shown, and the window must not close in between.
                if (showsNothing())
                    close();
            });
    }
    setMask(region);
}

// Searches only the entries now on offer and returns null for other ids. The hide flag is per
// entry, so this works while the list is closed.
ModeEntry* TMain_menu::shownEntry(int id) const
{
    for (ModeEntry* entry : entries())
        if (!entry->isHidden() && entry->tag == id)
            return entry;
    return nullptr;
}

bool TMain_menu::offersMode(int id) const { return shownEntry(id) != nullptr; }

// Takes the same path as a click on the entry, with all its state changes; an id not on offer does
// nothing.
void TMain_menu::chooseMode(int id)
{
    if (ModeEntry* entry = shownEntry(id))
        SpeedButton1Click(entry);
}
