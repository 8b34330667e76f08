#pragma once

#include "core/BoxMode.h"

#include <QString>

// The shared message box (TMessage_Boxs): shows `text` with the buttons of `mode`, modally.
class MessageBoxPort {
public:
    virtual ~MessageBoxPort() = default;
    virtual void showMessage(BoxMode mode, const QString& text) = 0;
};
