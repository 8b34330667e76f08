/*
 * Puts one scaled picture into a borderless modal dialog and blocks the caller until it closes.
 * showPicture fills the label and runs exec, whose show event dims the main window and positions
 * the dialog. A left-button release on the label accepts the dialog, and the hide event then lifts
 * the dimming.
 */
#include "reports/TPic.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "mainwindow/PageHost.h"
#include "widgets/PageControls.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>

TPic::TPic(AppContext& ctx, PageHost& host)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), host_(host)
{
    setObjectName(QStringLiteral("TPic"));
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFixedSize(kWidth, kHeight);

    pic_image = new QLabel(this);
    pic_image->setObjectName(QStringLiteral("pic_image"));
    pic_image->setGeometry(rect());
    pic_image->setAlignment(Qt::AlignCenter);
    pic_image->setCursor(Qt::PointingHandCursor);
    pic_image->setStyleSheet(QStringLiteral("background: transparent;"));
    pic_image->installEventFilter(this);
}

TPic::~TPic() = default;

void TPic::showPicture(const QImage& picture)
{
    guarded("TPic.showPicture", [&] {
        QPixmap pm;
        if (!picture.isNull()) {
            const qreal ratio = devicePixelRatioF();
            // Scaled in physical pixels and then tagged with the ratio, so it stays sharp: at
            // ratio 2, a 2000x1000 picture becomes 1000x500 pixels and covers 500x250 units.
            pm = QPixmap::fromImage(picture.scaled(size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            pm.setDevicePixelRatio(ratio);
        }
        pic_image->setPixmap(pm);
        exec();
    });
}

bool TPic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pic_image && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPic::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    guarded("TPic.FormShow", [&] {
        host_.show_bg();
        move(centredOverPageArea(*host_.widget(), host_.leftPanelWidth(), size(), ctx_.state.UiScaleY));
    });
}

void TPic::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // Hiding happens however the dialog ends, so each show_bg gets its close_bg.
    guarded("TPic.FormClose", [&] { host_.close_bg(); });
}
