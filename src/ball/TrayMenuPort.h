#pragma once

class QWidget;

// The tray menu (TControl). Its elements share the ball menu's names.
class TrayMenuPort {
public:
    virtual ~TrayMenuPort() = default;
    virtual QWidget* widget() = 0;
};
