#pragma once

#include <QWidget>

// The ring gauge of the selected mode's hours: an arc over a faint full ring, full at the maximum
// (360 hours).
class RingGauge : public QWidget {
    Q_OBJECT
public:
    RingGauge(QWidget* parent, const QString& name, QRect geometry);

    static constexpr int kMaximum = 360;
    int value() const { return value_; }
    void setValue(int v);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int value_ = 0;
};
