#pragma once

#include <QRect>

class QLabel;
class QWidget;

// A label that only shows a picture, drawn from its top left corner, on a transparent background.
// A null `name` leaves it unnamed (the pictures a window draws for itself and nobody looks up).
QLabel* makePicture(QWidget* parent, const char* name, QRect geometry);
