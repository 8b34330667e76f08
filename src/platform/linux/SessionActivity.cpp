/*
 * Chooses one source of user activity for the session, in falling order of preference: the
 * desktop's bus, the X server, the pointer.
 */
#include "platform/linux/SessionActivity.h"

#include "platform/linux/DbusIdleActivity.h"
#include "platform/linux/X11IdleActivity.h"
#include "platform/PointerActivity.h"

#include <QDebug>
#include <QGuiApplication>

std::unique_ptr<UserActivity> createUserActivity(const Clock& clock, const Pointer& pointer)
{
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
                         || QGuiApplication::platformName() == QLatin1String("wayland");
    // The bus is passed as a function, so nothing connects while the source is being built.
    if (wayland)
        return std::make_unique<DbusIdleActivity>([] { return QDBusConnection::sessionBus(); }, clock, pointer);
    // A null result falls through to the pointer.
    if (auto x11 = X11IdleActivity::create(clock))
        return x11;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        qInfo() << "activity: the X server has no idle time; the pointer position stands in";
    return std::make_unique<PointerActivity>(pointer);
}
