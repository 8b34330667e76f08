#pragma once

#include <QObject>

// The keyboard as the double-Ctrl hot key hears it: one signal for every press of either Ctrl key,
// wherever the focus is, without taking the key from the program that has it. How two presses make a
// hot key is the program's rule, not this source's.
class HotKey : public QObject {
    Q_OBJECT
public:
    explicit HotKey(QObject* parent = nullptr) : QObject(parent) {}
    ~HotKey() override = default;

signals:
    void ctrlPressed();
};
