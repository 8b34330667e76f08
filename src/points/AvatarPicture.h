#pragma once

#include <QLabel>

// The user's picture on the points home, drawn in a circle with a thin white ring. The avatar refresh
// gives it its picture like any other avatar label; a click on it is told.
class AvatarPicture : public QLabel {
    Q_OBJECT
public:
    AvatarPicture(QWidget* parent, const QString& name, QRect geometry);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};
