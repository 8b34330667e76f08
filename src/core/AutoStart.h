#pragma once

#include "platform/Shell.h"

#include <QString>

// Writes or removes the start-with-session entry `name`. A non-empty `path` only selects writing: the
// entry always starts the running program itself.
inline bool is_register(Shell& shell, const QString& name, const QString& path, const QString& runningProgram)
{
    return shell.setAutostart(name, path.isEmpty() ? QString() : runningProgram);
}
