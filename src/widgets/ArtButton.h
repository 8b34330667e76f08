#pragma once

#include "widgets/LazySvg.h"

#include <QAbstractButton>

// A small clickable picture of our artwork (an icon, an arrow), drawn at the button's size. Its picture
// can change (the my-gifts icon logged in and out, the arrows at the ends of the gifts). The pointer
// over it lifts it a little.
class ArtButton : public QAbstractButton {
    Q_OBJECT
public:
    ArtButton(QWidget* parent, const QString& name, const QString& file, QRect geometry, const QString& hint = QString());
    ~ArtButton() override;

    QString picture() const { return svg_.file(); }
    void setPicture(const QString& file);

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    LazySvg svg_;
    bool hovered_ = false;
};
