#pragma once

#include "platform/Clock.h"

#include <QString>

// Time stamps sent to the service: Unix seconds of the local clock less eight hours.
inline qint64 serviceSeconds(const Clock& clock) { return clock.localUnixSeconds() - 28800; }
inline QString serviceStamp(const Clock& clock) { return QString::number(serviceSeconds(clock)); }
