#pragma once

#include "widgets/LazySvg.h"

#include <QAbstractButton>

// A small title-bar button: an icon of our artwork on a round highlight while the pointer is on it.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(QWidget* parent, const QString& name, const QString& iconFile, QRect geometry);
    ~IconButton() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    LazySvg svg_;
    bool hovered_ = false;
};
