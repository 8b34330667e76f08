#pragma once

#include <QPoint>

// Where the mouse pointer is, in screen pixels.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual QPoint pos() const = 0;
};
