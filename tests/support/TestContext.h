/*
 * Puts one AppContext together from fakes plus the program's own WaitLoop, data protector and box
 * simulator. `ctx` comes last because it is built from the members above it.
 */
#pragma once

#include "core/AppContext.h"
#include "core/AppState.h"
#include "device/BoxSimulator.h"
#include "Fakes.h"
#include "FakeWindows.h"
#include "platform/linux/SodiumDataProtector.h"
#include "service/WaitLoop.h"

#include <QTemporaryDir>

// A whole context of fakes in one object: `TestContext t; TMain ball(t.ctx);`
struct TestContext {
    TestContext()
    {
        // filePath only forms the path; neither folder is created here.
        shell.documents = dir.filePath(QStringLiteral("Documents"));
        shell.desktop = dir.filePath(QStringLiteral("Desktop"));
        }

    // Declared first, so `protector` can form its key path from it and the folder is removed last.
    QTemporaryDir dir;
    AppState state;
    FakeSettingsStore settings;
    FakeClock clock;
    WaitLoop waits{clock};
    FakePointer pointer;
    FakeUserActivity activity;
    FakeScreen screen;
    FakeShell shell;
    SodiumDataProtector protector{dir.filePath(QStringLiteral("protector.key"))};
    FakeWindows windows;
    BoxSimulator hid{settings};   // no box until a test plugs one in
    AppContext ctx{state, settings, clock, pointer, activity, screen, shell, protector, windows, hid, waits,
                   ProgramSettings{QStringLiteral("http://127.0.0.1:1/base/"), QString(), QStringLiteral("simulator")},
                   QStringLiteral("/opt/ravossa/ravossa")};
};
