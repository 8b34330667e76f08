#pragma once

#include <QCoreApplication>
#include <QTimer>

// A quit of the program (WaitLoop::quit) ends every event loop and keeps new ones from running until a
// main loop has run and ended, as in the program. A test whose steps end in a quit lets it go with
// this, so that the tests after it can wait again.
inline void letQuitGo()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
