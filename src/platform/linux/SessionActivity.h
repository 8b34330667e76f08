#pragma once

#include "platform/UserActivity.h"

#include <memory>

class Clock;
class Pointer;

// The best source of activity the session offers: under Wayland the desktop's idle monitor (the
// program runs through XWayland there, whose X server misses input to native windows), on X11 the X
// server's idle time, elsewhere (or where neither exists) the pointer position. Call it once the
// application object exists; a source over the session bus connects to it only when told
// (UserActivity::connectToSession).
std::unique_ptr<UserActivity> createUserActivity(const Clock& clock, const Pointer& pointer);
