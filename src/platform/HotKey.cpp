#include "platform/HotKey.h"

void HotKey::keyPressed(quint32 key, bool isCtrl, bool repeat)
{
    if (ctrlHeld_.contains(key)) {
        if (repeat)
            return;   // a Ctrl held down repeats; that is still the one press
        // A new press of a Ctrl we took for held: its release went missing. Start afresh.
        ctrlHeld_ = {key};
        otherKeyPressed_ = false;
        return;
    }
    if (isCtrl && ctrlHeld_.isEmpty()) {
        ctrlHeld_.insert(key);
        otherKeyPressed_ = false;
        return;
    }
    // Anything else while a Ctrl is down, the other Ctrl key included, makes it a chord.
    if (!ctrlHeld_.isEmpty())
        otherKeyPressed_ = true;
    if (isCtrl)
        ctrlHeld_.insert(key);
}

void HotKey::keyReleased(quint32 key, bool isCtrl)
{
    if (!isCtrl || !ctrlHeld_.remove(key) || !ctrlHeld_.isEmpty())
        return;
    const bool clean = !otherKeyPressed_;
    otherKeyPressed_ = false;
    if (clean)
        emit ctrlPressed();
}
