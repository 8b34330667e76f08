/*
 * Asks Qt for the global cursor position on every call.
 */
#include "platform/linux/CursorPointer.h"

#include <QCursor>

QPoint CursorPointer::pos() const { return QCursor::pos(); }
