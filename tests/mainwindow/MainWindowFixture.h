#pragma once

#include "FakePorts.h"
#include "RecordingService.h"
#include "TestContext.h"
#include "ball/TMain.h"
#include "mainwindow/TLightSource.h"

#include <QApplication>
#include <QEnterEvent>
#include <memory>

// A main window with a ball after its start, a recording service and a recording message box.
struct MainWindowFixture {
    TestContext t;
    RecordingService service;
    FakeMessageBox box;
    std::unique_ptr<TMain> ball;
    std::unique_ptr<TLightSource> main;

    MainWindowFixture()
    {
        t.ctx.service = &service;
        t.windows.box = &box;
        ball = std::make_unique<TMain>(t.ctx);
        ball->Timer9Timer();
        main = std::make_unique<TLightSource>(t.ctx, ball.get());
        service.requests.clear();
    }
    TLightSource* operator->() { return main.get(); }
};

inline void sendEnter(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &e);
}

inline void sendLeave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}
