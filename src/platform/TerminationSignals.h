#pragma once

class QObject;

// The session or the system asking the program to end (on Linux: SIGTERM, SIGHUP, SIGINT) ends the
// event loop in an orderly way, so that the windows are destroyed as at any end. blockTerminationSignals
// goes first thing in main, before any thread starts; watchTerminationSignals once the application
// object exists.
void blockTerminationSignals();
void watchTerminationSignals(QObject* parent);
