#pragma once

class QWidget;

// Keeps a top-level window out of the task bar and the pager, for windows that are always there
// (the ball). Call it before the window is first shown.
void keepOutOfTaskbar(QWidget* window);

// Shows the window and hands it to the window system at once, rather than when the event loop next
// waits: the start's deferred work runs before that and would hold the first frame back.
void showNow(QWidget* window);

// Where a Wayland desktop also offers an X display, the program runs through that (XWayland): the
// ball places itself, which a native Wayland window cannot. A platform the user chose
// (QT_QPA_PLATFORM) stays. Call before the application object is made; true when it set
// QT_QPA_PLATFORM.
bool preferX11OverWayland();
