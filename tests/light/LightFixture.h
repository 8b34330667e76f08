#pragma once

#include "ball/ModeEntry.h"
#include "ball/TMain_menu.h"
#include "device/BoxLink.h"
#include "light/DimmingPage.h"
#include "light/LightLibraryPage.h"
#include "WindowsRig.h"

#include <QStringList>
#include <QTest>

// The ball with its own menu and the main window, after the start-up (which renders the built-in
// list), with a recording service and a recording message box.
struct LightFixture : WindowsRig<> {
    LightFixture() : WindowsRig({.realMenus = true, .mainAtStart = true}) {}
    LightLibraryPage& page() { return *main->libraryPage(); }
    DimmingPage& dimming() { return *main->dimmingPage(); }
    TMain_menu& menu() { return *t.windows.realMenu; }
};

// A valid one-step programme for the simulated box, ending in the mode id.
inline QString programmeCommand(int modeId)
{
    return QStringLiteral("SLD=1,1,14140010,0038,01,02,%1").arg(modeId, 2, 16, QLatin1Char('0')).toUpper();
}

// One programme of a list reply; its modes have the ids firstMode, firstMode + 1, ... and j * 10 hours.
inline QString programme(int id, const QString& name, bool held, bool used, int modes = 0, int firstMode = 100)
{
    QStringList m;
    for (int j = 0; j < modes; ++j)
        m << QStringLiteral(R"x({"id":%1,"mode_name":"模式%2","type":"(类%2)","desc":"说明%2","profession":"职业%2","curve":"%3","use_time":%4})x")
                 .arg(firstMode + j)
                 .arg(j + 1)
                 .arg(programmeCommand(firstMode + j))
                 .arg(j * 10);
    return QStringLiteral(R"({"light_id":%1,"light_name":"%2","is_download":"%3","is_used":"%4","mode_count":%5,"mode":[%6]})")
        .arg(id)
        .arg(name, held ? "1" : "0", used ? "1" : "0")
        .arg(modes)
        .arg(m.join(u','));
}

// A list reply of these programmes, light_count counting them all.
inline QString listReply(const QStringList& programmes)
{
    return QStringLiteral(R"({"error_code":0,"msg":"操作成功","data":{"light_count":%1,"info":[%2]}})")
        .arg(programmes.size())
        .arg(programmes.join(u','));
}
