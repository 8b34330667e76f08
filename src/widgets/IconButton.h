#pragma once

#include "widgets/ArtButton.h"

// The title-bar buttons of the about box: an ArtButton in its title-bar look. A class rather than an
// alias only while that window still declares it ahead by this name.
class IconButton : public ArtButton {
public:
    IconButton(QWidget* parent, const QString& name, const QString& iconFile, QRect geometry)
        : ArtButton(parent, name, iconFile, geometry, Look::TitleBar) {}
};
