#pragma once

#include <QString>

// The shared message box (TMessage_Boxs): shows `text` with the buttons of `mode`, modally.
class MessageBoxPort {
public:
    virtual ~MessageBoxPort() = default;
    virtual void showMessage(int mode, const QString& text) = 0;
};
