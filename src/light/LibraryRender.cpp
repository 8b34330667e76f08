/*
 * Lays out a programme list for the library page in one pass and returns it as a LibraryView. need
 * and needInteger throw Stop on a value that is missing or not an integer; renderLibrary catches
 * it and returns what was filled so far, with complete set to false. Within the loop the order
 * matters: a visible programme in use first replaces usedLightId, and the comparison after that
 * decides whose modes are read.
 */
#include "light/LibraryRender.h"

namespace {

// A stop at the first value that cannot be read: what was laid out before it stays.
struct Stop {};

QString need(const std::optional<QString>& v)
{
    if (!v)
        throw Stop{};
    return *v;
}

int needInteger(const std::optional<QString>& v)
{
    const std::optional<int> n = listInteger(need(v));
    if (!n)
        throw Stop{};
    return *n;
}

// The modes read before a bad one stay in `modes`.
void readModes(const LightList& list, int i, int modeCount, QList<StripMode>& modes)
{
    // A mode is appended after its fields are read, so a bad value drops that mode and keeps the
    // earlier ones. The curve is read for j 0 to 6; a missing one on the eighth mode does not stop
    // the list.
    for (int j = 0; j < modeCount; ++j) {
        // No tile past the tenth: the list stops there.
        if (!list.hasMode(i, j) || j >= kStripTiles)
            throw Stop{};
        auto text = [&](const char* key) { return need(list.modeText(i, j, key)); };
        StripMode mode;
        mode.name = text("mode_name");
        mode.type = text("type");
        const QString desc = text("desc");
        const QString profession = text("profession");
        mode.hint = modeHint(desc, profession);
        mode.id = needInteger(list.modeText(i, j, "id"));
        mode.useTime = text("use_time");
        if (j < kMenuModes)
            mode.curve = text("curve");
        modes.append(mode);
    }
}
}  // namespace

LibraryView renderLibrary(const LightList& list, LibraryOffsets offsets, const QString& usedLightId)
{
    LibraryView v;
    v.usedLightId = usedLightId;
    int heldSeen = 0;
    int allSeen = 0;
    int leftShown = 0;
    int rightShown = 0;
    try {
        for (int i = 0; i < list.light_count; ++i) {
            if (!list.hasProgramme(i))
                throw Stop{};
            // These fields are read before anything is counted, so a programme with a bad value
            // here takes no slot and adds to no count.
            const QString name = need(list.programmeText(i, "light_name"));
            const bool held = need(list.programmeText(i, "is_download")) == u"1";
            const bool inUse = need(list.programmeText(i, "is_used")) == u"1";
            const int lightId = needInteger(list.programmeText(i, "light_id"));
            const int modeCount = needInteger(list.programmeText(i, "mode_count"));

            if (inUse || held) {
                ++v.heldCount;
                ++v.popularCount;
                // With offsets.held 3 and five held programmes, those at 3 and 4 fill slots 0 and
                // 1, while heldCount still reaches 5.
                if (heldSeen >= offsets.held && leftShown < 3) {
                    v.held[size_t(leftShown++)] = HeldSlot{name, lightId, inUse};
                    if (inUse)
                        v.usedLightId = QString::number(lightId);
                }
                ++heldSeen;
                if (allSeen >= offsets.popular && rightShown < 3)
                    v.popular[size_t(rightShown++)] = PopularSlot{name, 0, true};
                ++allSeen;
                if (inUse)
                    v.stripColumns = modeCount;
            } else {
                ++v.popularCount;
                if (allSeen >= offsets.popular && rightShown < 3)
                    v.popular[size_t(rightShown++)] = PopularSlot{name, lightId, false};
                ++allSeen;
            }

            if (QString::number(lightId) == v.usedLightId) {
                // Starts a fresh list because modes read for the id passed in must give way when a
                // later programme in use takes over usedLightId.
                v.modes = QList<StripMode>();
                readModes(list, i, modeCount, *v.modes);
            }
        }
    } catch (const Stop&) {
        v.complete = false;
    }
    return v;
}

QString modeHint(const QString& desc, const QString& profession)
{
    return QStringLiteral("[color=white]        ") + desc + QStringLiteral("[/color]\r\n[color=skyblue]") + profession
           + QStringLiteral("[/color]");
}

std::array<double, kStripTiles> stripShares(int n)
{
    std::array<double, kStripTiles> shares{};
    if (n <= 0)
        return shares;
    // n = 3 gives three columns of 33.33, n = 12 gives ten of 8.33. The test above keeps 0 out of
    // the division.
    const double share = QString::number(100.0 / n, 'f', 2).toDouble();
    for (int i = 0; i < qMin(n, kStripTiles); ++i)
        shares[size_t(i)] = share;
    return shares;
}

QList<MenuMode> menuModes(const QList<StripMode>& modes)
{
    QList<MenuMode> entries;
    for (const StripMode& m : modes.mid(0, kMenuModes))
        entries.append({m.id, m.name, m.curve});
    return entries;
}
