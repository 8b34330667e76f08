#pragma once

#include "platform/SettingsStore.h"

#include <QSettings>

// The current user's named values in an INI file of the user's config folder, under [Software]. The
// file is made readable by the user alone: it holds the remembered login.
class IniSettingsStore : public SettingsStore {
public:
    // `file` empty: <config folder>/Ravossa/Ravossa.ini
    explicit IniSettingsStore(const QString& file = QString());

    QString value(const QString& name) const override;
    bool setValues(const Values& values) override;

    QString fileName() const { return file_; }

private:
    QString file_;
    mutable QSettings settings_;   // for reading
};
