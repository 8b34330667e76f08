#pragma once

#include <QLabel>

// A picture slot of the feedback form: the chosen picture, and as its tag text the address the service
// gave it on upload (empty until an upload succeeds).
// It is a field of the form, framed like the form's edits and filled by the page; the pages'
// clickable pictures that report the pointer are SlotPicture.
class PictureSlot : public QLabel {
    Q_OBJECT
public:
    PictureSlot(QWidget* parent, const QString& name, QSize size);

    // Shows `picture` in the slot, with no address yet.
    void setPicture(const QImage& picture);
    QString TagString;

protected:
    // The field's frame is painted here rather than by a style sheet of its own per slot.
    void paintEvent(QPaintEvent* e) override;
};
