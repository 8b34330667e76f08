#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGINT);
    return set;
}
}

// Blocked in every thread (threads inherit the mask), the signals wait in a signalfd that the event
// loop reads.
void blockTerminationSignals()
{
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void watchTerminationSignals(QObject* parent, std::function<void()> quit)
{
    const sigset_t set = terminationSet();
    const int fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0)
        return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd, quit = std::move(quit)] {
        signalfd_siginfo info{};
        while (read(fd, &info, sizeof info) == ssize_t(sizeof info)) {
        }
        // Not QCoreApplication::quit(): that closes the windows from wherever the loop is, also from
        // inside a handler that waits.
        if (quit)
            quit();
        else
            QCoreApplication::exit(0);
    });
    QObject::connect(notifier, &QObject::destroyed, [fd] { close(fd); });
}
