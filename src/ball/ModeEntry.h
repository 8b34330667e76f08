#pragma once

#include <QAbstractButton>

// One entry of the ball menu's mode list: it carries the mode id (tag), the shown name (its text) and
// the device command that plays the mode (tagString).
class ModeEntry : public QAbstractButton {
    Q_OBJECT
public:
    ModeEntry(QWidget* parent, const char* name, QRect geometry);

    int tag = 0;
    QString tagString;

protected:
    void paintEvent(QPaintEvent* e) override;
};
