#pragma once

#include "core/BallMenuPort.h"
#include "light/LightList.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// What the library page shows for a programme list: which programmes fill the three slots of "my
// library" (held programmes) and the three of the popular list (all programmes), the counts the page
// arrows go by, the programme in use and the modes that fill the strip and the ball's mode list.

// Where each half's page starts: the index of the first programme it shows.
struct LibraryOffsets {
    int held = 0;
    int popular = 0;
};

// A slot of my library.
struct HeldSlot {
    QString name;
    int lightId = 0;
    bool inUse = false;   // "正在使用" instead of the buttons
};

// A slot of the popular list. A programme the user holds shows there as obtained, and its button does
// nothing (id 0).
struct PopularSlot {
    QString name;
    int lightId = 0;
    bool held = false;
};

// A mode of the programme in use as its strip tile holds it.
struct StripMode {
    int id = 0;
    QString name;
    QString type;
    QString hint;      // the description in markup (see modeHint)
    QString useTime;   // hours, as the service wrote them
    QString curve;     // the device command (read for the first seven, which get a ball-menu entry)
};

struct LibraryView {
    int heldCount = 0;      // held programmes counted
    int popularCount = 0;   // all programmes counted
    std::array<std::optional<HeldSlot>, 3> held;
    std::array<std::optional<PopularSlot>, 3> popular;
    // The programme in use as far as the page knows: it changes only when the programme marked in use
    // has a visible slot, so paging my library away from it keeps the strip and the ball menu.
    QString usedLightId;
    // The strip's column count: the mode count of the (last) programme marked in use.
    std::optional<int> stripColumns;
    // The modes of the programme usedLightId names, when the list holds it (at most ten).
    std::optional<QList<StripMode>> modes;
    // False when a value could not be read: the list was laid out up to it and no further.
    bool complete = true;
};

inline constexpr int kStripTiles = 10;
inline constexpr int kMenuModes = 7;

LibraryView renderLibrary(const LightList& list, LibraryOffsets offsets, const QString& usedLightId);

// The strip tile's description: the text in white after an indent, the professions in sky blue below.
QString modeHint(const QString& desc, const QString& profession);

// The widths of the ten strip columns in percent: `n` equal columns of 100 / n (two decimals), the
// others 0. More than ten modes still get only ten columns.
std::array<double, kStripTiles> stripShares(int n);

// The ball menu's entries for these modes: the first seven.
QList<MenuMode> menuModes(const QList<StripMode>& modes);
