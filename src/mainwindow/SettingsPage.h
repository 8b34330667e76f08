#pragma once

#include "mainwindow/MainWindowPage.h"

class QCheckBox;
class RectButton;

// Page 6 of the main window, "设置": whether the program starts with the session.
class SettingsPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit SettingsPage(PageHost& host);

    static inline const QString kAutostartName = QStringLiteral("Qorvex");

    // Writes or removes the start-with-session entry as the box says; on success the choice is kept
    // and saved. Either way the user is told.
    void set_applyClick();
    void set_cancelClick();   // closes the main window

    QCheckBox* set_setsetup = nullptr;
    RectButton* set_apply = nullptr;
    RectButton* set_cancel = nullptr;
};
