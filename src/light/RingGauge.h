#pragma once

#include <QPixmap>
#include <QWidget>

// The ring gauge of the selected mode's hours: an arc over a faint full ring, full at the maximum
// (360 hours). Strokes of a gradient pen are slow to draw, so the ring is kept as a picture.
class RingGauge : public QWidget {
    Q_OBJECT
public:
    RingGauge(QWidget* parent, const QString& name, QRect geometry);

    static constexpr int kMaximum = 360;
    int value() const { return value_; }
    void setValue(int v);

protected:
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void draw(QPainter& p) const;

    int value_ = 0;
    QPixmap drawn_;   // the ring as last painted; drawn again when the value or the size changes
    int drawnValue_ = -1;
};
