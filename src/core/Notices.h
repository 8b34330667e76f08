#pragma once

#include <QString>

// Where the program tells the user something in passing: a tray balloon, or the banner window where
// the desktop has no notification area.
class Notices {
public:
    virtual ~Notices() = default;

    // The title every notice of the program carries.
    static inline const QString kTitle = QStringLiteral("Mirel提醒您：");

    virtual void showNotice(const QString& title, const QString& text) = 0;
};
