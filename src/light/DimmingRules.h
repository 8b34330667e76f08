#pragma once

#include <QString>

// The two knobs of the dimming page: a knob's place is its top edge in page coordinates, from 220
// (top) to 455 (bottom), 2.35 units a percent.
namespace Dimming {

inline constexpr double kTop = 220;
inline constexpr double kBottom = 455;
inline constexpr double kMiddle = 337.5;   // the scales' mark "标准"
inline constexpr double kUnitsPerPercent = 2.35;

double clampKnob(double top);

// Brightness in the box's units, 0 (knob at the bottom) to 70 (at the top).
int brightnessFromKnob(double top);
// Colour value, 0 (knob at the top, warmest) to 100 (at the bottom, coolest); 49 is sent as 50.
int colourFromKnob(double top);

// "SCD=3,2,LL,RR,01" with both values as two upper-case hexadecimal digits.
QString staticLightCommand(int brightness, int colour);

struct KnobPlaces {
    double brightness = kMiddle;
    double colour = kMiddle;
};
// Where the knobs go for the box's last status: its levels while it holds a static light (working
// state 3), the middle marks otherwise. Values past the scale stay on it.
KnobPlaces knobPlaces(int boxState, int brightnessPercent, int colourValue);

}  // namespace Dimming
