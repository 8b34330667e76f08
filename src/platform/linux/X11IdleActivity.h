#pragma once

#include "platform/linux/IdleReadings.h"
#include "platform/UserActivity.h"

#include <memory>
#include <xcb/xcb.h>

class Clock;

// Activity from the X server's idle time (its screensaver extension), which every key press and
// pointer movement it sees sets back. Each check asks the server once; the answer is immediate.
class X11IdleActivity : public UserActivity {
public:
    // Null when the program does not run on an X display, or the server lacks the extension.
    static std::unique_ptr<X11IdleActivity> create(const Clock& clock);

    bool activeSinceLastCheck() override;

private:
    X11IdleActivity(xcb_connection_t* connection, xcb_window_t root, const Clock& clock);

    xcb_connection_t* connection_;
    xcb_window_t root_;
    const Clock& clock_;
    IdleReadings readings_;
};
