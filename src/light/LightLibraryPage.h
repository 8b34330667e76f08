#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 0 of the main window. The light-programme library: the programmes held and the popular ones, and
// the mode strip of the programme in use.
// Its controls and handlers come with its own work; the frame calls it only through these.
class LightLibraryPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit LightLibraryPage(TLightSource& main);

    // Opened from the left panel: the first-open pictures, the default library while nobody is logged
    // in, the first programme tile.
    void openFromLeftPanel();
    // Renders the built-in programme list, so the ball menu holds the default modes before any login.
    void renderBuiltInList();
    // Reloads the programme list from the service.
    void MESSAGEThread();
    // Deletes the programme the user confirmed in the message box.
    void delsource();
    // Starts `drivetime`, which sends the commands waiting in PendingCommands to the box one by one
    // (the login calls it when its reply carried commands).
    void startPendingCommands();
};
