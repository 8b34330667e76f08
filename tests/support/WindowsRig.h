#pragma once

#include "ball/TMain.h"
#include "FakePorts.h"
#include "HeldBox.h"
#include "mainwindow/TLightSource.h"
#include "mainwindow/TMessage_Boxs.h"
#include "RecordingService.h"
#include "TestContext.h"

#include <memory>

// Where the areas' windows differ in how they are put together.
struct WindowsRigOptions {
    bool realMenus = false;     // the program's own ball and tray menus, made on demand, in place of none
    bool mainAtStart = false;   // the main window is there for the ball's start (which renders the
                                // built-in list into it) and stays the ball's main window
    bool realBox = false;       // the program's own message box in place of the recording one
};

// The ball after its start and a main window over it, with fakes for the platform, a service that
// records every request and answers from a script, and a message box that records what it is asked
// to show (or the program's own box with `realBox`). What the start asked the service is forgotten.
template <class ServiceType = RecordingService>
struct WindowsRig {
    TestContext t;
    ServiceType service;
    FakeMessageBox box;
    std::unique_ptr<TMain> ball;
    std::unique_ptr<TLightSource> main;
    std::unique_ptr<TMessage_Boxs> realBox;

    explicit WindowsRig(const WindowsRigOptions& options = {})
    {
        t.ctx.service = &service;
        t.windows.box = &box;
        if (options.realMenus)
            t.windows.useRealMenus(t.ctx);
        ball = std::make_unique<TMain>(t.ctx);
        if (!options.mainAtStart)
            ball->Timer9Timer();
        main = std::make_unique<TLightSource>(t.ctx, ball.get());
        if (options.mainAtStart) {
            t.windows.main = main.get();
            ball->Timer9Timer();
        }
        if (options.realBox) {
            realBox = std::make_unique<TMessage_Boxs>(t.ctx, *main);
            t.windows.box = realBox.get();
        }
        service.requests.clear();
    }
    // The windows go before the menus, as at the end of the program; nothing is left pointing at a
    // window that has gone.
    ~WindowsRig()
    {
        t.windows.main = nullptr;
        t.windows.box = &box;
        realBox.reset();
        main.reset();
        ball.reset();
        t.windows.dropMenus();
    }

    TLightSource* operator->() { return main.get(); }
    void holdBox() { ::holdBox(t, *ball); }
};
