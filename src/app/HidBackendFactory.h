#pragma once

#include <QString>
#include <memory>

class HidBackend;
class SettingsStore;

// The HID transport the program runs on (chosen by the composition root, which alone knows the
// platform implementations): "simulator" gives the built-in box simulator, anything else
// the real HID controller.
//
// For the running program (`forTheRunningProgram`) the simulator plugs its box in two seconds after
// start and listens to the environment: RAVOSSA_SIM_CONTROL names a FIFO it takes control lines from
// ("plug", "unplug", "key", "serial TEXT", "offmode NN"), RAVOSSA_SIM_LOG a file it appends its traffic to.
std::unique_ptr<HidBackend> createHidBackend(const QString& kind, const SettingsStore& settings, bool forTheRunningProgram);
