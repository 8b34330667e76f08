#pragma once

class QWidget;

// The writing dialog (TPWrite) opened from the ball's strip.
class WritingDialogPort {
public:
    virtual ~WritingDialogPort() = default;
    virtual QWidget* widget() = 0;
    virtual void execFirstLayout() = 0;   // shows it modally with its first layout
};
