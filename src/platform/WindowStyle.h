#pragma once

class QWidget;

// Keeps a top-level window out of the task bar and the pager, for windows that are always there
// (the ball) or never shown. Call it when the window is shown.
void keepOutOfTaskbar(QWidget* window);
