#include "app/HidBackendFactory.h"

#include "device/BoxSimulator.h"
#include "platform/linux/HidapiBackend.h"

#include <QProcessEnvironment>

std::unique_ptr<HidBackend> createHidBackend(const QString& kind, const SettingsStore& settings, bool forTheRunningProgram)
{
    if (kind.trimmed().compare(QStringLiteral("simulator"), Qt::CaseInsensitive) != 0)
        return std::make_unique<HidapiBackend>();

    auto sim = std::make_unique<BoxSimulator>(settings);
    if (forTheRunningProgram) {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (const QString log = env.value(QStringLiteral("RAVOSSA_SIM_LOG")); !log.isEmpty())
            sim->logTo(log);
        if (const QString control = env.value(QStringLiteral("RAVOSSA_SIM_CONTROL")); !control.isEmpty())
            sim->listenForControl(control);
        sim->plugInAfter(2000);
    }
    return sim;
}
