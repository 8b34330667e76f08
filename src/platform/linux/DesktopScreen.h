#pragma once

#include "platform/ScreenInfo.h"

// The primary screen as Qt sees it.
class DesktopScreen : public ScreenInfo {
public:
    QSize size() const override;
    double logicalDpiX() const override;
    int taskbarHeight() const override;
};
