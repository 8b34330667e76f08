/*
 * Compares the pointer's position only between calls, so a round trip goes unnoticed.
 */
#include "platform/PointerActivity.h"

#include "platform/Pointer.h"

bool PointerActivity::activeSinceLastCheck()
{
    const QPoint now = pointer_.pos();
    const bool moved = now != last_;
    last_ = now;
    return moved;
}
