/*
 * Picks the transport from the box setting: one word, compared without regard to case or outer
 * blanks, selects the simulator, and anything else, even an empty or misspelt kind, gets the real
 * controller.
 */
#include "app/HidBackendFactory.h"

#include "device/BoxProtocol.h"
#include "device/BoxSimulator.h"
#include "platform/linux/HidapiBackend.h"

#include <QProcessEnvironment>

std::unique_ptr<HidBackend> createHidBackend(const QString& kind, const SettingsStore& settings, bool forTheRunningProgram)
{
    if (kind.trimmed().compare(QStringLiteral("simulator"), Qt::CaseInsensitive) != 0) {
        // A newer status report tells all an older one did.
        return std::make_unique<HidapiBackend>([](const QByteArray& data) {
            return BoxProtocol::classifyReply(BoxProtocol::replyText(data)) == BoxProtocol::Reply::Status;
        });
    }

    auto sim = std::make_unique<BoxSimulator>(settings);
    if (forTheRunningProgram) {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An unset variable reads as an empty string, so unset and empty alike leave the log off.
        if (const QString log = env.value(QStringLiteral("RAVOSSA_SIM_LOG")); !log.isEmpty())
            sim->logTo(log);
        if (const QString control = env.value(QStringLiteral("RAVOSSA_SIM_CONTROL")); !control.isEmpty())
            sim->listenForControl(control);
        // Comes last, so log and control are set up before the plug-in is scheduled.
        sim->plugInAfter(2000);
    }
    return sim;
}
