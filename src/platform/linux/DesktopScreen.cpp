#include "platform/linux/DesktopScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QScreen* primary() { return QGuiApplication::primaryScreen(); }
}

QSize DesktopScreen::size() const
{
    QScreen* s = primary();
    return s ? s->geometry().size() : QSize(1920, 1080);
}

double DesktopScreen::logicalDpiX() const
{
    QScreen* s = primary();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

int DesktopScreen::taskbarHeight() const
{
    QScreen* s = primary();
    if (!s)
        return 0;
    // The panels' reservation at the bottom: what the available area leaves free below itself.
    const QRect all = s->geometry();
    const QRect free = s->availableGeometry();
    return qMax(0, all.bottom() - free.bottom());
}
