#pragma once

#include <QSize>

// Facts about the primary screen and the desktop around it.
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;

    virtual QSize size() const = 0;            // the whole screen, logical pixels
    virtual double logicalDpiX() const = 0;    // horizontal logical pixels per inch (96 = no scaling)
    virtual int taskbarHeight() const = 0;     // height of the strip that panels reserve at the bottom
};
