#include "light/DimmingRules.h"

#include <algorithm>
#include <cmath>

namespace Dimming {

namespace {
// The knob's place is a float; a place meant to land on a whole value must not fall just short of it.
constexpr double kSlack = 1e-9;
}

double clampKnob(double top) { return std::clamp(top, kTop, kBottom); }

int brightnessFromKnob(double top)
{
    return int(std::floor((kBottom - clampKnob(top)) * 0.7 / kUnitsPerPercent + kSlack));
}

int colourFromKnob(double top)
{
    const int above = int(std::floor((kBottom - clampKnob(top)) / kUnitsPerPercent + kSlack));
    const int colour = 100 - above;
    return colour == 49 ? 50 : colour;
}

QString staticLightCommand(int brightness, int colour)
{
    auto hex = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper().left(2); };
    return QStringLiteral("SCD=3,2,%1,%2,01").arg(hex(brightness), hex(colour));
}

KnobPlaces knobPlaces(int boxState, int brightnessPercent, int colourValue)
{
    if (boxState != 3)
        return {};
    const int b = std::clamp(brightnessPercent, 0, 100);
    const int c = std::clamp(colourValue, 0, 100);
    return {(100 - b) * kUnitsPerPercent + kTop, c * kUnitsPerPercent + kTop};
}

}  // namespace Dimming
