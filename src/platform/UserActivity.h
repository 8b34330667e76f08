#pragma once

// Whether the user did anything at the desk (moved the pointer, typed, touched the screen) since the
// previous ask; the first ask looks back to when the source was made.
class UserActivity {
public:
    virtual ~UserActivity() = default;
    virtual bool activeSinceLastCheck() = 0;
    // A source that asks the session's services (over the bus) connects to them only when told: the
    // start tells it once the ball is on the screen, since connecting waits on the bus. Until then the
    // source answers as it can without them.
    virtual void connectToSession() {}
};
