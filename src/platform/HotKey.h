#pragma once

#include <QObject>
#include <QSet>

// The keyboard as the double-Ctrl hot key hears it, wherever the focus is, without taking any key from
// the program that has it. A source feeds every key press and release it hears; what comes out is one
// signal per Ctrl press that counts. How two of them make a hot key is the program's rule, not this
// source's.
//
// A Ctrl press counts only when no other key was pressed while Ctrl was held: Ctrl+A, Ctrl+C and the
// like are the user's own shortcuts in the window being typed in, and two of them in a row must not
// start anything. Whether a press is clean is known when Ctrl comes up, so that is when it is told.
class HotKey : public QObject {
    Q_OBJECT
public:
    explicit HotKey(QObject* parent = nullptr) : QObject(parent) {}
    ~HotKey() override = default;

    // A key went down or came up; `key` tells the keys apart (a key code), `isCtrl` says it is one of
    // the two Ctrl keys. Auto-repeated presses of a held key are not new presses: pass repeat = true.
    void keyPressed(quint32 key, bool isCtrl, bool repeat = false);
    void keyReleased(quint32 key, bool isCtrl);

signals:
    // A Ctrl key came up after a press with no other key pressed while it was held.
    void ctrlPressed();

private:
    QSet<quint32> ctrlHeld_;
    bool otherKeyPressed_ = false;
};
