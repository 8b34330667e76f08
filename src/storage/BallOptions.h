#pragma once

#include <QStringList>
#include <optional>

// What the ball options lines ask for, line by line; a line that fails its test gives nullopt and
// changes nothing, while the other lines still apply.
struct BallOptions {
    static constexpr int kOff = 17;   // the switch pictures of the two menus
    static constexpr int kOn = 18;

    std::optional<int> hideBall;       // switch picture of "hide the ball"
    std::optional<int> dockAtEdge;     // switch picture of "dock at the right screen edge"
    std::optional<int> hotKey;         // switch picture of "double Ctrl starts the exercise"
    std::optional<int> transparency;   // percent, 0 to 60 in steps of 5

    bool hidesBall() const { return hideBall == kOn; }                                   // hide Image1
    std::optional<double> ballOpacity() const                                            // for Image1
    {
        return transparency ? std::optional<double>((100 - *transparency) * 0.01) : std::nullopt;
    }

    // The lines written when there is no ball options record yet.
    static QStringList defaultLines() { return {QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("18"), QStringLiteral("0")}; }
};

// Reads the four lines of the ball options record; with three lines or fewer nothing applies.
BallOptions load_record(const QStringList& lines);
