#pragma once

// Whether the user did anything at the desk (moved the pointer, typed, touched the screen) since the
// previous ask; the first ask looks back to when the source was made.
class UserActivity {
public:
    virtual ~UserActivity() = default;
    virtual bool activeSinceLastCheck() = 0;
};
