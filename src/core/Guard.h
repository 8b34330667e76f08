#pragma once

#include <QDebug>
#include <exception>
#include <utility>

// Every handler runs its body through this: an exception ends the handler at the failing step, the
// steps before it keep their effects, and nothing leaves the handler. Returns whether the body ran
// to its end.
template <class Body>
bool guarded(const char* where, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& e) {
        qDebug() << where << "stopped:" << e.what();
    } catch (...) {
        qDebug() << where << "stopped by an unknown exception";
    }
    return false;
}
