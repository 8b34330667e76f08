#pragma once

#include <QString>

struct AppState;
class Windows;

// Shows `text` to the user in the shared message box, whichever window Windows hands out as it, with
// the buttons of the current MessageBoxMode (callers set the mode just before). Returns when the box is
// closed; the box's buttons then have done what the mode says.
void showmessages(AppState& state, Windows& windows, const QString& text);
