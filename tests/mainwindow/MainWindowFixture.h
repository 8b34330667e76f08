#pragma once

#include "WindowsRig.h"

#include <QApplication>
#include <QEnterEvent>

// A main window with a ball after its start, a recording service and a recording message box.
using MainWindowFixture = WindowsRig<>;

inline void sendEnter(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &e);
}

inline void sendLeave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}
