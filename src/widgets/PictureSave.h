#pragma once

#include "core/BoxMode.h"

#include <QString>

#include <functional>

struct AppState;
class QImage;
class QWidget;
class Windows;

// Saving a picture the user asked for (a report, a coupon, a promotion code, a gift) as a JPEG file
// of the user's choosing.
namespace picturesave {

// Asks where a picture goes, proposing the plain file name `name` in `folder`: the file chosen, or
// nothing when the user cancelled.
using ChooseFile = std::function<QString(QWidget* parent, const QString& folder, const QString& name)>;

// The save dialog "另存为" with the filter "图片文件 (*.jpg)".
QString askWithDialog(QWidget* parent, const QString& folder, const QString& name);

constexpr int kLongestName = 64;

// A suggested name, often the service's, as a plain file name: its last folder part only, without
// control characters, leading dots or blanks, and at most kLongestName characters; "图片" when
// nothing is left.
QString plainName(const QString& name);

// The file written for the one chosen: as chosen when its own suffix is jpg or jpeg (in any case),
// otherwise with ".jpg" after it.
QString fileFor(const QString& chosen);

// Writes `picture` as JPEG to `file`, whole or not at all.
bool writeJpeg(const QImage& picture, const QString& file);

enum class Outcome { Unavailable, Cancelled, Failed, Saved };

// The whole save: without a picture "图片暂不可用！" is shown and nothing asked; otherwise the user
// chooses the file (proposed in `folder` under plainName(name)) and the picture is written, a failure
// showing "图片保存失败！". Messages go to the message box in `messageMode`.
Outcome save(AppState& state, Windows& windows, const QImage& picture, QWidget* parent, const QString& folder,
             const QString& name, const ChooseFile& choose, BoxMode messageMode);

}  // namespace picturesave
