#pragma once

#include "FakePorts.h"
#include "RecordingService.h"
#include "SaveDialog.h"
#include "TestContext.h"
#include "ball/TMain.h"
#include "mainwindow/TLightSource.h"
#include "mainwindow/TMessage_Boxs.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>

// A service that also hands out one picture for every address asked for, and notes the time of
// every request.
class PictureService : public RecordingService {
public:
    explicit PictureService(const FakeClock& c) : clock(c) {}
    QString idhttp_get(const QString& request) override
    {
        times << clock.tickMs();
        return RecordingService::idhttp_get(request);
    }
    QByteArray getPicture(const QString& address) override
    {
        pictures << address;
        return picture;
    }
    const FakeClock& clock;
    QList<qint64> times;
    QStringList pictures;
    QByteArray picture;
};

inline QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A main window with a ball, the picture service and a recording message box, or the program's own
// box with `realBox`.
struct Reports {
    TestContext t;
    PictureService service{t.clock};
    FakeMessageBox box;
    std::unique_ptr<TMain> ball;
    std::unique_ptr<TLightSource> main;
    std::unique_ptr<TMessage_Boxs> realBox;

    explicit Reports(bool useRealBox = false)
    {
        t.ctx.service = &service;
        t.windows.box = &box;
        ball = std::make_unique<TMain>(t.ctx);
        ball->Timer9Timer();
        main = std::make_unique<TLightSource>(t.ctx, ball.get());
        if (useRealBox) {
            realBox = std::make_unique<TMessage_Boxs>(t.ctx, *main);
            t.windows.box = realBox.get();
        }
        service.requests.clear();
        service.times.clear();
        service.picture = pngBytes(QSize(40, 60), Qt::darkCyan);
    }
    TLightSource* operator->() { return main.get(); }

    void logIn(const QString& lastResult = QStringLiteral("0"), const QString& isShow = QStringLiteral("0"));
};

// Steps run in order from the event loop, each once its condition holds: for answering windows that
// open one inside the other. Time on the fake clock moves on meanwhile (20 ms every 5 ms), so pauses
// end.
class Script : public QObject {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    Script(FakeClock& clock, QList<Step> steps) : clock_(clock), steps_(std::move(steps))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            clock_.advanceMs(20);
            if (!steps_.isEmpty() && steps_.first().ready()) {
                // Acted on from a fresh call: an act that waits in a loop of its own (a modal window,
                // a pause) leaves this timer free to go on.
                QTimer::singleShot(0, this, steps_.takeFirst().act);
            }
        });
        timer_.start(5);
    }
    bool done() const { return steps_.isEmpty(); }

private:
    FakeClock& clock_;
    QList<Step> steps_;
    QTimer timer_;
};

#include "reports/ReportPage.h"

inline void Reports::logIn(const QString& lastResult, const QString& isShow)
{
    t.state.UserId = QStringLiteral("7");
    main->reportPage->showLoginReportState(lastResult, isShow);
}

// A closed modal window: nothing modal left.
inline bool noModal() { return QApplication::activeModalWidget() == nullptr; }
