/*
 * Passes one named read or write to the store inside guarded; a read that does not complete leaves
 * the result as the empty text it began with.
 */
#include "storage/RegistryValue.h"

#include "core/Guard.h"
#include "platform/SettingsStore.h"

QString RegistryValue(SettingsStore& store, const QString& name, const QString& action, const QString& value)
{
    QString result;
    guarded("RegistryValue", [&] {
        if (action == QLatin1String("write"))
            store.setValue(name, value);
        else
            result = store.value(name);
    });
    return result;
}
