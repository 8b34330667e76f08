#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>

// An avatar as every window shows it: the picture scaled to fill a circle of `size` (a picture that is
// not square loses its sides or its top and bottom, never its proportions), centred on it and cut
// round; transparent outside the circle. `pixelRatio` is the target's device pixel ratio.
QPixmap roundAvatar(const QImage& picture, QSize size, qreal pixelRatio = 1.0);
// Shows `avatar` on picture `l`, cut round at its size; a null avatar shows the default picture.
void showAvatarOn(QLabel* l, const QImage& avatar);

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
    // The shown picture cut round, and what it was cut from.
    QPixmap round_;
    qint64 roundKey_ = 0;
    QSize roundSize_;
    qreal roundRatio_ = 0;
};
