#include "mainwindow/TLightSource.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Offline.h"
#include "widgets/PageControls.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kOfflineWidth = 130;
constexpr int kGapToLogin = 8;
}  // namespace

// The title bar says when the box plays the programme list kept on disk, and from when it is.
void TLightSource::buildOfflineLabel()
{
    offline_label = makeLabel(Main_title, QStringLiteral("offline_label"), QString(), 13, QRect(0, 13, kOfflineWidth, 25),
                              Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("#FFE08A"));
    showOffline(offlineCaption(ctx_.state));
}

void TLightSource::showOffline(const QString& caption)
{
    if (!offline_label)
        return;
    offline_label->setText(caption);
    // The login button's width follows the nickname: the caption keeps to its left.
    offline_label->move(userlgoin->x() - kGapToLogin - kOfflineWidth, offline_label->y());
    offline_label->setVisible(!caption.isEmpty());
}
