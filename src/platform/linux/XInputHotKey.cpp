/*
 * Listens for raw key events on a private X connection and passes them to HotKey as presses and
 * releases, each marked as Ctrl or not. create() opens the connection and selects the events; the
 * object then owns it, and a socket notifier runs readEvents() whenever data arrives. Ctrl is
 * recognised by keycode, from a set that is read again when the keyboard map changes. Built
 * without the XInput library, the class is a stub whose create() gives null.
 */
#include "platform/linux/XInputHotKey.h"

#include <QDebug>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <xcb/xcb.h>
#ifdef RAVOSSA_HAVE_XCB_XINPUT
#include <xcb/xinput.h>
#endif

namespace {
constexpr quint32 kControlL = 0xffe3;   // keysyms of the two Ctrl keys
constexpr quint32 kControlR = 0xffe4;
}

#ifdef RAVOSSA_HAVE_XCB_XINPUT

std::unique_ptr<XInputHotKey> XInputHotKey::create()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return nullptr;
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    bool ok = ext && ext->present;
    // The client has to announce its XInput 2 version before it uses other requests of that
    // version on this connection.
    if (ok) {
        xcb_input_xi_query_version_reply_t* v =
            xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr);
        ok = v && v->major_version >= 2;
        std::free(v);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!ok || !screen) {
        xcb_disconnect(c);
        return nullptr;
    }
    // Raw events are only to be had on the root window, from the master devices (which carry the
    // presses of every keyboard, xdotool's included).
    struct {
        // The library reads the mask words straight after the head, so `bits` must directly follow
        // it; the 1 in the head is the mask's length in 32-bit words.
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE)};
    // The checked form waits for the server's verdict, so a refused selection ends in null and not
    // in a source that never hears a key.
    xcb_generic_error_t* error = xcb_request_check(c, xcb_input_xi_select_events_checked(c, screen->root, 1, &mask.head));
    if (error) {
        std::free(error);
        xcb_disconnect(c);
        return nullptr;
    }
    return std::unique_ptr<XInputHotKey>(new XInputHotKey(c, ext->major_opcode));
}

XInputHotKey::XInputHotKey(xcb_connection_t* connection, quint8 opcode) : connection_(connection), opcode_(opcode)
{
    // The keycodes come first, or the first Ctrl presses would count as other keys. The notifier
    // must exist before readEvents(), which switches it off when the connection is broken.
    readCtrlKeycodes();
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &XInputHotKey::readEvents);
    // Events that came in while a reply was awaited wait in the connection's queue already.
    readEvents();
}

XInputHotKey::~XInputHotKey()
{
    // The notifier watches the connection's descriptor, so it goes before the descriptor is
    // closed.
    delete notifier_;
    xcb_disconnect(connection_);
}

void XInputHotKey::readCtrlKeycodes()
{
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, uint8_t(first), uint8_t(count)), nullptr);
    // Without a reply the former keycodes stay in use.
    if (!map)
        return;
    ctrlKeycodes_.clear();
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perKey = map->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(map);
    // The table holds perKey keysyms for each keycode in turn, so dividing the index gives the
    // key: with first = 8 and perKey = 7, entry 205 belongs to keycode 8 + 205 / 7 = 37.
    for (int i = 0; perKey > 0 && i < total; ++i)
        if (syms[i] == kControlL || syms[i] == kControlR)
            ctrlKeycodes_.insert(quint32(first + i / perKey));
    std::free(map);
}

void XInputHotKey::readEvents()
{
    bool remap = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        const quint8 type = e->response_type & 0x7f;
        if (type == XCB_GE_GENERIC) {
            const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
            // Every key counts, not only Ctrl: a key pressed while Ctrl is held makes it a shortcut.
            const bool press = ge->event_type == XCB_INPUT_RAW_KEY_PRESS;
            // Generic events of all extensions share one type, and their event numbers are unique
            // only within an extension; hence the opcode test.
            if (ge->extension == opcode_ && (press || ge->event_type == XCB_INPUT_RAW_KEY_RELEASE)) {
                // Raw releases have the same layout as raw presses, so one cast serves both.
                const auto* key = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(e);
                const bool isCtrl = ctrlKeycodes_.contains(key->detail);
                if (press)
                    keyPressed(key->detail, isCtrl, key->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT);
                else
                    keyReleased(key->detail, isCtrl);
            }
        } else if (type == XCB_MAPPING_NOTIFY) {
            remap = true;   // the keyboard map changed: the Ctrl keys may sit elsewhere now
        }
        std::free(e);
    }
    // A broken connection leaves its descriptor readable, and the notifier would fire without end
    // if it stayed enabled.
    if (xcb_connection_has_error(connection_)) {
        qWarning("double Ctrl: the X connection of the key source broke; the hot key is off from now on");
        notifier_->setEnabled(false);
        return;
    }
    // One new query serves however many map changes the loop saw. While it waits for the reply,
    // key events can move into the library's queue without the descriptor becoming readable again,
    // so the queue is drained once more.
    if (remap) {
        readCtrlKeycodes();
        readEvents();
    }
}

#else

std::unique_ptr<XInputHotKey> XInputHotKey::create() { return nullptr; }
XInputHotKey::XInputHotKey(xcb_connection_t* connection, quint8 opcode) : connection_(connection), opcode_(opcode) {}
XInputHotKey::~XInputHotKey() = default;
void XInputHotKey::readCtrlKeycodes() {}
void XInputHotKey::readEvents() {}

#endif

std::unique_ptr<HotKey> createHotKey()
{
    std::unique_ptr<HotKey> key = XInputHotKey::create();
    if (!key)
        qInfo("double Ctrl: no X11 input extension to hear Ctrl presses on this desktop; the program runs "
              "without the hot key");
    return key;
}
