/*
 * Lays out a page with one check box and two buttons, and carries the choice to the session start
 * entry, the shared AutoStart value and the saved settings, in that order. The box itself is only
 * a draft: nothing is taken from it until set_applyClick runs, and TLightSource ticks it from
 * AutoStart when it builds the page. Cancelling goes through the host and stores nothing.
 */
#include "mainwindow/SettingsPage.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/AutoStart.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "mainwindow/PageHost.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

SettingsPage::SettingsPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("SettingsPage"), QStringLiteral("设置"), false)
{
    makeLabel(this, QStringLiteral("set_heading"), QStringLiteral("常 规 设 置"), 18, QRect(60, 26, 300, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text);
    makeRule(this, QStringLiteral("set_rule"), QRect(60, 68, 735, 1), QColor::fromString(palette::line));
    makeLabel(this, QStringLiteral("set_start_label"), QStringLiteral("启动"), 15, QRect(60, 96, 60, 26),
              Qt::AlignLeft | Qt::AlignVCenter, palette::muted);

    set_setsetup = new QCheckBox(QStringLiteral(" 开机时自动运行Ravossa"), this);
    set_setsetup->setObjectName(QStringLiteral("set_setsetup"));
    set_setsetup->setGeometry(130, 96, 400, 26);
    set_setsetup->setFont(pixelFont(set_setsetup->font(), 15));
    set_setsetup->setCursor(Qt::PointingHandCursor);
    // The indicator pictures are read when the box is first drawn.
    set_setsetup->setStyleSheet(QStringLiteral(
        "QCheckBox { color: %1; background: transparent; spacing: 4px; }"
        "QCheckBox::indicator { width: 18px; height: 18px; }"
        "QCheckBox::indicator:unchecked { image: url(:/mainwindow/checkOff.svg); }"
        "QCheckBox::indicator:checked { image: url(:/mainwindow/checkOn.svg); }").arg(palette::text));

    // The second button ends at 696 + 99 = 795, the right end of the rule above (60 + 735); the
    // first ends at 679, which leaves a gap of 17.
    set_apply = new RectButton(this, QStringLiteral("set_apply"), QStringLiteral("确 定"), QRect(580, 440, 99, 37));
    set_cancel = new RectButton(this, QStringLiteral("set_cancel"), QStringLiteral("取 消"), QRect(696, 440, 99, 37),
                                RectButton::Look::Outlined);
    connect(set_apply, &QAbstractButton::clicked, this, &SettingsPage::set_applyClick);
    connect(set_cancel, &QAbstractButton::clicked, this, &SettingsPage::set_cancelClick);
}

void SettingsPage::set_applyClick()
{
    guarded("SettingsPage.set_applyClick", [&] {
        AppState& st = ctx_.state;
        const bool on = set_setsetup->isChecked();
        // The third argument is the program's path when the box is ticked and empty when it is
        // not. AutoStart changes only after this succeeds, so a failure keeps the old value while
        // the box still shows the user's tick.
        if (is_register(ctx_.shell, kAutostartName, on ? ctx_.programPath : QString(), ctx_.programPath)) {
            // Kept as 1 or 0, because the frame ticks the box only when the value equals 1.
            st.AutoStart = on ? 1 : 0;
            st.MessageBoxMode = BoxMode::Undim;
            host_.saveSettingsRecord();
            showmessages(st, ctx_.windows, QStringLiteral("设置成功！"));
        } else {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("设置失败！"));
        }
    });
}

void SettingsPage::set_cancelClick() { host_.closeWindow(); }
