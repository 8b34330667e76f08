#pragma once

#include <QString>

class SettingsStore;

// One named value of the user's store. With the action "write" it writes `value` under `name` and gives
// empty text; with any other action ("read") it gives the stored text. Failures are dropped: a failed
// read gives empty text, a failed write changes nothing.
QString RegistryValue(SettingsStore& store, const QString& name, const QString& action, const QString& value = QString());
