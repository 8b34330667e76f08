#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// A timer of `owner`, named (a test finds it by that name), that runs `handler` on each timeout.
// One-shot timers also switch themselves off first thing in their handler; the repeating ones run
// until they are switched off.
template <typename Owner>
QTimer* makeTimer(Owner* owner, const char* name, int intervalMs, bool singleShot, void (Owner::*handler)())
{
    auto* t = new QTimer(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(intervalMs);
    t->setSingleShot(singleShot);
    QObject::connect(t, &QTimer::timeout, owner, handler);
    return t;
}
