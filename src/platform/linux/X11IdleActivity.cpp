/*
 * Tells whether the user was active since the last question, from the idle time the X server
 * reports. create() checks display, extension and screen and lends the toolkit's connection to the
 * object, which must not close it. Each check adds one reading stamped with the clock and takes
 * the verdict from IdleReadings.
 */
#include "platform/linux/X11IdleActivity.h"

#include "platform/Clock.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/screensaver.h>

std::unique_ptr<X11IdleActivity> X11IdleActivity::create(const Clock& clock)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return nullptr;
    // This reply belongs to the connection's cache and must not be freed, unlike the one in
    // activeSinceLastCheck().
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_screensaver_id);
    if (!ext || !ext->present)
        return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return nullptr;
    return std::unique_ptr<X11IdleActivity>(new X11IdleActivity(c, screen->root, clock));
}

X11IdleActivity::X11IdleActivity(xcb_connection_t* connection, xcb_window_t root, const Clock& clock)
    : connection_(connection), root_(root), clock_(clock), readings_(clock.tickMs())
{
}

bool X11IdleActivity::activeSinceLastCheck()
{
    xcb_screensaver_query_info_reply_t* info =
        xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), nullptr);
    // Without an answer no reading is added, and the verdict rests on the earlier ones.
    if (info) {
        readings_.add(clock_.tickMs(), info->ms_since_user_input);
        std::free(info);
    }
    return readings_.takeActivity();
}
