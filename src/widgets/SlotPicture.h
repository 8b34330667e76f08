#pragma once

#include <QImage>
#include <QLabel>

// A picture of the points home's right panel (a gift, a related product). It tells when the pointer
// comes onto it and leaves it, and when it is clicked; it shows a picture from the service scaled into
// its place, keeping its proportions.
class SlotPicture : public QLabel {
    Q_OBJECT
public:
    SlotPicture(QWidget* parent, const QString& name, QRect geometry);

    void showImage(const QImage& image);
    // The picture shown, as it was given (null when none).
    QImage image() const { return image_; }

signals:
    void entered();
    void left();
    void clicked();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage image_;
    bool pressed_ = false;
};
