#pragma once

#include <functional>

class QObject;

// The session or the system asking the program to end (on Linux: SIGTERM, SIGHUP, SIGINT) is read in
// the event loop, and `quit` runs there: the program ends through its one orderly quit, which first
// unwinds every wait. blockTerminationSignals goes first thing in main, before any thread starts;
// watchTerminationSignals once the application object exists.
void blockTerminationSignals();
void watchTerminationSignals(QObject* parent, std::function<void()> quit);
