// The ball's looks: the collapsed ball, the widened strip and its lines, the ball options and the
// avatar pictures of the windows that show the user.
#include "ball/TMain.h"

#include "account/TUserEdit.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/Guard.h"
#include "core/MainWindowPort.h"
#include "core/TrayMenuPort.h"
#include "core/Windows.h"
#include "device/StatusRules.h"
#include "storage/BallOptions.h"
#include "storage/Records.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QWindow>


// An empty UserId is the logged-out state; the strip's picture, its login button and the avatars
// all depend on this test.
bool TMain::loggedIn() const { return !st_.UserId.isEmpty(); }

// Either menu may be null here and is then skipped. With no active window in this application the
// answer is false.
bool TMain::menuIsActive() const
{
    const QWidget* active = QApplication::activeWindow();
    BallMenuPort* menu = ctx_.windows.ballMenu(false);
    TrayMenuPort* tray = ctx_.windows.trayMenu(false);
    return active && ((menu && active == menu->widget()) || (tray && active == tray->widget()));
}

// Compares native window handles rather than widgets. A menu that has no native window yet has a
// null handle and so matches no real window.
bool TMain::isMenuWindow(const QWindow* w) const
{
    BallMenuPort* menu = ctx_.windows.ballMenu(false);
    TrayMenuPort* tray = ctx_.windows.trayMenu(false);
    return (menu && w == menu->widget()->windowHandle()) || (tray && w == tray->widget()->windowHandle());
}

bool TMain::ballMenuVisible() const
{
    BallMenuPort* menu = ctx_.windows.ballMenu(false);
    return menu && menu->widget()->isVisible();
}

void TMain::ShowCollapsedBall()
{
    guarded("TMain.ShowCollapsedBall", [&] {
        const bool boxIdentified = !st_.DeviceSerial.isEmpty();
        // isHidden() is Image1's own hide flag, not its visibility on screen. With no serial and
        // Image1 not hidden, Logout replaces the hours. With no serial and Image1 hidden, the
        // hours layout is switched on, and Logout is left as it is if the hiding comes from the
        // option.
        const bool hoursShown = boxIdentified || Image1->isHidden();
        // A ball hidden by its option leaves the not-connected picture to the connection: a removal
        // shows it, a new box hides it.
        if (!hoursShown || boxIdentified || !ballHiddenByOption())
            Logout->setVisible(!hoursShown);
        Logo_Layout->setVisible(hoursShown);
        // BallFrame also indexes the two strip lists in ShowExpandedBall, so all three lists must
        // keep their pictures in the same order.
        Image1->setPixmap(ImageList1.at(st_.BallFrame));
    });
}

void TMain::ShowExpandedBall()
{
    guarded("TMain.ShowExpandedBall", [&] {
        Logout->hide();
        // The ball's hours sit where the strip has its caption and rows; the strip never shows them.
        Logo_Layout->hide();
        if (loggedIn()) {
            Image1->setPixmap(ImageList2.at(st_.BallFrame));
            img_logo->hide();
        } else {
            Image1->setPixmap(ImageList5.at(st_.BallFrame));
            img_logo->show();
        }
        showPanelLines();
    });
}

// Hour lines, or the two message lines when the box is off or in static light.
void TMain::showPanelLines()
{
    const bool boxIdentified = !st_.DeviceSerial.isEmpty();
    // The caption is replaced before the lines are chosen. Without a serial no message is looked
    // up, so the hour rows are shown under the not-connected caption.
    if (!boxIdentified)
        Model_Select->setText(StatusRules::kNotConnectedCaption);
    // The message is derived from the caption text itself, so the caption has to be set before
    // this runs.
    const std::optional<StatusRules::PanelMessage> message =
        boxIdentified ? StatusRules::panelMessage(Model_Select->text()) : std::nullopt;
    if (message) {
        Work_s->setText(message->first);
        Eye_s->setText(message->second);
    }
    // The hour rows and the message lines share the panel, so exactly one of the two sets is
    // shown.
    for (QWidget* w : {static_cast<QWidget*>(Work), static_cast<QWidget*>(Eye), static_cast<QWidget*>(Work_t),
                       static_cast<QWidget*>(Eye_t), static_cast<QWidget*>(Work_h), static_cast<QWidget*>(Eye_h)})
        w->setVisible(!message);
    Work_s->setVisible(message.has_value());
    Eye_s->setVisible(message.has_value());
}

// Docking is on by default: a record with fewer than two lines, or any second line other than
// kOff, counts as on.
bool TMain::autoEdge() const
{
    const QStringList& options = records_->ballOptions();
    return options.size() < 2 || options.at(1) != QString::number(BallOptions::kOff);
}

// The default is the opposite of autoEdge: only a first line equal to kOn hides the ball, and an
// empty record leaves it shown.
bool TMain::ballHiddenByOption() const
{
    const QStringList& options = records_->ballOptions();
    return !options.isEmpty() && options.at(0) == QString::number(BallOptions::kOn);
}

void TMain::applyBallOptions(const QStringList& lines)
{
    guarded("TMain.load_record", [&] {
        const BallOptions options = load_record(lines);
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            menu->showOptions(options);
        if (TrayMenuPort* tray = ctx_.windows.trayMenu(false))
            tray->showOptions(options);
        // This only ever hides. Options that do not hide the ball leave Image1 as it was; showing
        // it again is done by the menu's switch.
        if (options.hidesBall())
            Image1->hide();
        // Without an opacity in the record the present one stays.
        if (const auto opacity = options.ballOpacity())
            setBallOpacity(*opacity);
    });
}

// The ball menu's controls are the source of the values, so they must show the new setting before
// this is called. Without a ball menu nothing is written.
void TMain::save_record()
{
    guarded("TMain.save_record", [&] {
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            records_->save_record(menu->optionLines());
    });
}

void TMain::setBallOpacity(double opacity) { ballOpacity_->setOpacity(opacity); }

// Fills the strip's labels and the collapsed ball's labels together, so switching between the two
// looks needs no new figures. Only the bars' widths change.
void TMain::showUsageFigures(int workBarWidth, int eyeBarWidth, const QString& workHours, const QString& eyeHours)
{
    Work_t->resize(workBarWidth, Work_t->height());
    Eye_t->resize(eyeBarWidth, Eye_t->height());
    Work_h->setText(workHours);
    Ch->setText(workHours);
    Eye_h->setText(eyeHours);
    Eh->setText(eyeHours);
}

// Redraws the look the ball already has; BallExpanded is read here, not changed.
void TMain::refreshBall()
{
    if (st_.BallExpanded)
        ShowExpandedBall();
    else
        ShowCollapsedBall();
}

// Avatar pictures of the windows that show the user.
void TMain::ref_img()
{
    guarded("TMain.ref_img", [&] {
        // The cast gives null for any other window class, and the profile is then skipped below.
        // When nobody is logged in an empty image goes to every window, even if AvatarPicture
        // still holds one.
        auto* profile = qobject_cast<TUserEdit*>(ctx_.windows.profileWindow(true));
        ctx_.windows.loginDialog(true);
        TrayMenuPort* tray = ctx_.windows.trayMenu(true);

        // The avatar, or each picture's default at the picture's own size.
        const QImage avatar = loggedIn() ? st_.AvatarPicture : QImage();
        if (BallMenuPort* menu = ctx_.windows.ballMenu(false))
            menu->showAvatar(avatar);
        if (tray)
            tray->showAvatar(avatar);
        if (MainWindowPort* mw = ctx_.windows.mainWindow(false))
            mw->showAvatar(avatar);
        if (profile)
            profile->showAvatar(avatar);
    });
}
