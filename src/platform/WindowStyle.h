#pragma once

class QWidget;

// Keeps a top-level window out of the task bar and the pager, for windows that are always there
// (the ball). Call it before the window is first shown.
void keepOutOfTaskbar(QWidget* window);
