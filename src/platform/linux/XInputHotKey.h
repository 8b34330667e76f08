#pragma once

#include "platform/HotKey.h"

#include <QSet>
#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

// Key presses and releases on X11 from the input extension's raw key events on the root window: they reach us
// whichever window has the focus, and nothing is grabbed, so other programs keep their Ctrl shortcuts.
// The source has an X connection of its own, so the program wakes for key events only, not for
// whatever else goes on between the toolkit and the X server.
class XInputHotKey : public HotKey {
    Q_OBJECT
public:
    ~XInputHotKey() override;

    // Nothing where the program does not run on X11 or the server lacks XInput 2 (native Wayland).
    static std::unique_ptr<XInputHotKey> create();

private:
    XInputHotKey(xcb_connection_t* connection, quint8 opcode);
    void readEvents();
    void readCtrlKeycodes();

    xcb_connection_t* connection_;
    quint8 opcode_;
    QSet<quint32> ctrlKeycodes_;
    QSocketNotifier* notifier_ = nullptr;
};

// The hot key source of this desktop, or nothing (logged once): the program then runs without it.
std::unique_ptr<HotKey> createHotKey();
