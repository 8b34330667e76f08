#pragma once

#include <QString>

struct AppState;
class Windows;

// Shows `text` to the user in the shared message box with the buttons of the current MessageBoxMode
// (callers set the mode just before). Returns when the box is closed. Without a message box window the
// text goes to the log.
void showmessages(AppState& state, Windows& windows, const QString& text);
