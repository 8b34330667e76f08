#pragma once

#include "ModalHelper.h"
#include "PictureService.h"
#include "reports/ReportPage.h"
#include "SaveDialog.h"
#include "WindowsRig.h"

#include <QFileDialog>
#include <QTimer>
#include <functional>

// A main window with a ball, a service that hands out one picture for every address asked for and
// notes the time of every request, and a recording message box, or the program's own box with
// `realBox`.
struct Reports : WindowsRig<PictureService> {
    explicit Reports(bool useRealBox = false) : WindowsRig({.realBox = useRealBox})
    {
        service.clock = &t.clock;
        service.onePicture = true;
        service.picture = pngBytes(QSize(40, 60), Qt::darkCyan);
    }

    void logIn(const QString& lastResult = QStringLiteral("0"), const QString& isShow = QStringLiteral("0"))
    {
        t.state.UserId = QStringLiteral("7");
        main->reportPage()->showLoginReportState(lastResult, isShow);
    }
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
