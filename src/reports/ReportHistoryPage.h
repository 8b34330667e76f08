#pragma once

#include "mainwindow/MainWindowPage.h"

// Page 7 of the main window. The history of monthly reports, three to a row.
// Its controls and handlers come with its own work; the frame calls it only through these.
class ReportHistoryPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit ReportHistoryPage(TLightSource& main);
};
