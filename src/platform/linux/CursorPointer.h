/*
 * A Pointer whose position is that of Qt's cursor.
 */
#pragma once

#include "platform/Pointer.h"

class CursorPointer : public Pointer {
public:
    QPoint pos() const override;
};
