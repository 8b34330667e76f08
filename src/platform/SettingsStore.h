#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Named string values of the current user (the program's "registry").
class SettingsStore {
public:
    using Values = QList<QPair<QString, QString>>;

    virtual ~SettingsStore() = default;

    // The stored text, or empty text when the name does not exist or the store cannot be read.
    virtual QString value(const QString& name) const = 0;

    // Writes all the values as one change: after a crash the store holds either all of them or none.
    // Returns false when the store could not be written.
    virtual bool setValues(const Values& values) = 0;

    bool setValue(const QString& name, const QString& text) { return setValues({{name, text}}); }
};
