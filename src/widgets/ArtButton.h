#pragma once

#include "widgets/LazySvg.h"

#include <QAbstractButton>

// A small clickable picture of our artwork, in one of two looks:
// - Lifted: the picture drawn at the button's size (an icon, an arrow); the pointer over it lifts it a
//   little. Its picture can change (the my-gifts icon logged in and out, the arrows at the ends of the
//   gifts).
// - TitleBar: a title-bar button, the icon at its own size, centred on a round highlight while the
//   pointer is on it; faded while disabled.
class ArtButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Lifted, TitleBar };

    ArtButton(QWidget* parent, const QString& name, const QString& file, QRect geometry, const QString& hint = QString());
    ArtButton(QWidget* parent, const QString& name, const QString& file, QRect geometry, Look look);
    ~ArtButton() override;

    Look look() const { return look_; }
    QString picture() const { return svg_.file(); }
    void setPicture(const QString& file);

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void paintLifted(QPainter& p);
    void paintTitleBar(QPainter& p);

    LazySvg svg_;
    Look look_ = Look::Lifted;
    bool hovered_ = false;
};
