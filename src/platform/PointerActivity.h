#pragma once

#include "platform/UserActivity.h"

#include <QPoint>

class Pointer;

// Activity as a pointer that moved: all that is left where the desktop tells no idle time. It misses
// a user who only types, and under XWayland a pointer over native windows seems frozen.
class PointerActivity : public UserActivity {
public:
    explicit PointerActivity(const Pointer& pointer) : pointer_(pointer) {}
    bool activeSinceLastCheck() override;

private:
    const Pointer& pointer_;
    QPoint last_;   // the first ask compares with the origin
};
