/*
 * Parses each switch by exact text match and the percentage by a number, range and step test.
 */
#include "storage/BallOptions.h"

namespace {
std::optional<int> switchPicture(const QString& line)
{
    if (line == QLatin1String("17"))
        return BallOptions::kOff;
    if (line == QLatin1String("18"))
        return BallOptions::kOn;
    return std::nullopt;
}
}

BallOptions load_record(const QStringList& lines)
{
    BallOptions o;
    if (lines.size() <= 3)
        return o;
    o.hideBall = switchPicture(lines[0]);
    o.dockAtEdge = switchPicture(lines[1]);
    o.hotKey = switchPicture(lines[2]);
    bool ok = false;
    const int percent = lines[3].toInt(&ok);
    // "35" passes, while "37" fails the step test and "65" the range, so both leave transparency
    // empty.
    if (ok && percent >= 0 && percent <= 60 && percent % 5 == 0)
        o.transparency = percent;
    return o;
}
