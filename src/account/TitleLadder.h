#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The level titles the service gives a user, lowest first, and their crown pictures: each title shows
// the crown at its position in the ladder.
namespace titles {

inline constexpr int kCount = 10;

// The title's position, 0 to 9; any title not on the ladder counts as the first.
int position(const QString& title);

// The crown of `title` at `size` (32 x 30 on the pages, 44 x 41 in the ball menus), drawn when asked for.
QPixmap crown(const QString& title, QSize size, qreal pixelRatio = 1.0);

}  // namespace titles
