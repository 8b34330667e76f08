/*
 * Turns a title into its place on a fixed ladder and draws the picture numbered one higher.
 */
#include "account/TitleLadder.h"

#include "widgets/PictureList.h"

#include <array>

namespace titles {

namespace {
// The order is the rank: the entry at index 9 gets logo_tag10.svg, and reordering would move
// titles to other pictures.
const std::array<QString, kCount> kTitles = {
    QStringLiteral("双眼迷蒙"), QStringLiteral("目不转睛"), QStringLiteral("明眸善睐"), QStringLiteral("目若秋水"),
    QStringLiteral("双瞳剪水"), QStringLiteral("秋水明眸"), QStringLiteral("目光如炬"), QStringLiteral("炯炯有神"),
    QStringLiteral("火眼金睛"), QStringLiteral("灿若星辰")};
}

int position(const QString& title)
{
    for (int i = 0; i < kCount; ++i)
        if (kTitles[size_t(i)] == title)
            return i;
    return 0;
}

// The ladder's pictures run from a plain bronze medal to a jewelled crown.
QPixmap crown(const QString& title, QSize size, qreal pixelRatio)
{
    return PictureList::render(QStringLiteral(":/menu/logo_tag%1.svg").arg(position(title) + 1), size, pixelRatio);
}

}  // namespace titles
