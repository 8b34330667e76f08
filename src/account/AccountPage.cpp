/*
 * Builds the account page from three cards: the account, the usage totals and the connected box.
 * The account card holds two areas on the same rectangle, one for a logged-in user and one
 * inviting to log in, and showLayout decides which is seen. New values arrive by calls:
 * showAccount and showDevice are handed theirs, while eyeini copies the totals from the shared
 * state. Clicks lead to the host, to AccountLogin, to the profile window or to a message.
 */
#include "account/AccountPage.h"

#include "account/AccountLogin.h"
#include "account/TitleLadder.h"
#include "account/TUserEdit.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PictureList.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace {
const QString kDefaultAvatar = QStringLiteral(":/menu/logo_main.svg");

// A light panel behind a group of controls.
void card(QWidget* parent, const QString& name, QRect geometry)
{
    makeCard(parent, name, geometry, QColor(0xF5, 0xF9, 0xFD), QColor::fromString(palette::line), 10);
}

QLabel* figure(QWidget* parent, const QString& name, const QString& caption, int column)
{
    // Columns 0, 1 and 2 start at x = 24, 274 and 524; at 220 wide, the last ends at 744, inside
    // the area's 775. The caller gets the value's label, not the caption below it.
    const int x = 24 + column * 250;
    makeLabel(parent, name + QStringLiteral("_caption"), caption, 13, QRect(x, 66, 220, 20), Qt::AlignLeft | Qt::AlignVCenter,
              palette::muted);
    return makeLabel(parent, name, QStringLiteral("0"), 28, QRect(x, 22, 220, 38), Qt::AlignLeft | Qt::AlignVCenter,
                     palette::blue, true);
}
}

AccountPage::AccountPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("AccountPage"), QStringLiteral("我的"), false)
{
    const QRect account(40, 24, 775, 150);
    // Made before the areas on the same rectangle, because Qt stacks later siblings above earlier
    // ones and the panel must stay behind.
    card(this, QStringLiteral("my_account_card"), account);

    my_login_layout = makeArea(this, QStringLiteral("my_login_layout"), account);
    my_user_logo = new QLabel(my_login_layout);
    my_user_logo->setObjectName(QStringLiteral("my_user_logo"));
    my_user_logo->setGeometry(28, 35, 80, 80);
    my_crown = new QLabel(my_login_layout);
    my_crown->setObjectName(QStringLiteral("my_crown"));
    my_crown->setGeometry(128, 40, 32, 30);
    my_user = makeLabel(my_login_layout, QStringLiteral("my_user"), QString(), 20, QRect(166, 40, 300, 30),
                        Qt::AlignLeft | Qt::AlignVCenter, palette::text);
    my_tag = makeLabel(my_login_layout, QStringLiteral("my_tag"), QString(), 14, QRect(128, 78, 300, 24),
                       Qt::AlignLeft | Qt::AlignVCenter, palette::muted);
    my_account = new RectButton(my_login_layout, QStringLiteral("my_account"), QStringLiteral("完善账号信息"),
                                QRect(512, 56, 130, 37), RectButton::Look::Filled, 14);
    // In spite of its name this is the logout button; my_login in the other area starts the login.
    my_login_btn = new RectButton(my_login_layout, QStringLiteral("my_login_btn"), QStringLiteral("退 出"),
                                  QRect(656, 56, 99, 37), RectButton::Look::Outlined, 14);

    my_nologin_layout = makeArea(this, QStringLiteral("my_nologin_layout"), account);
    my_default_logo = new QLabel(my_nologin_layout);
    my_default_logo->setObjectName(QStringLiteral("my_default_logo"));
    my_default_logo->setGeometry(28, 35, 80, 80);
    makeLabel(my_nologin_layout, QStringLiteral("my_nologin_text"), QStringLiteral("登录查看更多权益"), 16,
              QRect(128, 40, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, palette::text);
    my_login = new RectButton(my_nologin_layout, QStringLiteral("my_login"), QStringLiteral("登 录"),
                              QRect(128, 80, 99, 37));
    connect(my_login, &QAbstractButton::clicked, this, [this] { host_.userlgoinClick(); });
    connect(my_login_btn, &QAbstractButton::clicked, this, &AccountPage::my_login_btnClick);
    connect(my_account, &QAbstractButton::clicked, this, &AccountPage::my_accountClick);

    const QRect figures(40, 196, 775, 110);
    card(this, QStringLiteral("my_figures_card"), figures);
    QWidget* figureArea = makeArea(this, QStringLiteral("my_figures"), figures);
    my_use_eye = figure(figureArea, QStringLiteral("my_use_eye"), QStringLiteral("累计用眼（小时）"), 0);
    my_protect_eye = figure(figureArea, QStringLiteral("my_protect_eye"), QStringLiteral("累计护眼（小时）"), 1);
    my_protect_eyetime = figure(figureArea, QStringLiteral("my_protect_eyetime"), QStringLiteral("快速健眼（次）"), 2);

    const QRect device(40, 328, 775, 130);
    card(this, QStringLiteral("my_device_card"), device);
    QWidget* deviceArea = makeArea(this, QStringLiteral("my_device"), device);
    makeLabel(deviceArea, QStringLiteral("my_device_caption"), QStringLiteral("我的设备"), 15, QRect(24, 16, 200, 24),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text);
    my_drive_label = makeLabel(deviceArea, QStringLiteral("my_drive_label"), QStringLiteral("设备已连接"), 16,
                               QRect(24, 54, 300, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#0AB5A8"));
    my_drive_id = makeLabel(deviceArea, QStringLiteral("my_drive_id"), QString(), 14, QRect(24, 86, 500, 22),
                            Qt::AlignLeft | Qt::AlignVCenter, palette::grey);
    // Stands for a missing box, not a missing login. It overlaps the two device labels, so
    // showDevice shows either the picture or the labels.
    my_nologin = new SvgPicture(deviceArea, QStringLiteral("my_nologin"), QStringLiteral(":/mainwindow/deviceMissing.svg"),
                                QRect(24, 50, 180, 60));
    my_nologin->setCursor(Qt::PointingHandCursor);
    my_nologin->installEventFilter(this);
    // Until the box link has looked: no box.
    my_drive_label->hide();
    my_drive_id->hide();

    showLayout(false);
}

void AccountPage::showLayout(bool loggedIn)
{
    // The areas cover each other, so these two calls must stay opposite to leave exactly one
    // visible.
    my_login_layout->setVisible(loggedIn);
    my_nologin_layout->setVisible(!loggedIn);
}

void AccountPage::eyeini()
{
    // The totals are printed as they stand, with no unit conversion. A login stores them in
    // fillUsageFigures before it calls the host's eyeini.
    const AppState& st = ctx_.state;
    my_use_eye->setText(QString::number(st.UseEyeTime));
    my_protect_eye->setText(QString::number(st.MoistEyeTime));
    my_protect_eyetime->setText(QString::number(st.HealthEyeCount));
}

void AccountPage::showAccount(const QString& nickname, const QString& title)
{
    my_user->setText(nickname);
    my_tag->setText(title);
    // The title chooses the crown, drawn for the label's 32 by 30 and the present pixel ratio.
    // Switching areas is left to showLayout.
    my_crown->setPixmap(titles::crown(title, my_crown->size(), devicePixelRatioF()));
}

void AccountPage::my_login_btnClick()
{
    // A temporary object is enough, as AccountLogin keeps no login data of its own. logout asks
    // the host to switch the layout.
    guarded("AccountPage.my_login_btnClick", [&] { AccountLogin(host_).logout(); });
}

void AccountPage::my_accountClick()
{
    guarded("AccountPage.my_accountClick", [&] {
        // The cast gives null for a missing window or one of another class; the click then does
        // nothing.
        if (auto* profile = qobject_cast<TUserEdit*>(ctx_.windows.profileWindow(true)))
            profile->showModally();
    });
}

void AccountPage::my_nologinClick()
{
    guarded("AccountPage.my_nologinClick", [&] {
        // The shared serial decides here, not the picture being visible, so no message appears
        // once a box is known.
        if (!ctx_.state.DeviceSerial.isEmpty())
            return;
        ctx_.state.MessageBoxMode = BoxMode::Undim;
        showmessages(ctx_.state, ctx_.windows, QStringLiteral("设备未连接，请连接后使用！"));
    });
}

bool AccountPage::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which is valid for mouse events alone.
    if (watched == my_nologin && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        my_nologinClick();
    return MainWindowPage::eventFilter(watched, event);
}

// The default pictures are drawn when the page is first seen; an avatar the ball put there stays.
void AccountPage::showEvent(QShowEvent* e)
{
    MainWindowPage::showEvent(e);
    // A label without a picture has a null pixmap, so the first show draws the default at 80 by 80
    // and later shows skip it, unless the pixmap was cleared meanwhile.
    for (QLabel* l : {my_user_logo, my_default_logo})
        if (l->pixmap().isNull())
            l->setPixmap(PictureList::render(kDefaultAvatar, l->size(), devicePixelRatioF()));
}

void AccountPage::showDevice(const QString& serial)
{
    // An empty serial means no box. Each branch sets the visibility of all three widgets, so calls
    // may repeat or alternate.
    if (!serial.isEmpty()) {
        my_drive_label->setText(QStringLiteral("设备已连接"));
        my_drive_label->show();
        my_drive_id->setText(QStringLiteral("设备编号：") + serial);
        my_drive_id->show();
        my_nologin->hide();
    } else {
        // Replaces the old serial, so that it does not linger in the hidden label.
        my_drive_id->setText(QStringLiteral("设备未连接"));
        my_drive_label->hide();
        my_drive_id->hide();
        my_nologin->show();
    }
}
