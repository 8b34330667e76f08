#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// A rectangle of the menus that takes the pointer: a tile, a bar control, a switch area. Its highlight
// is almost transparent at rest (opacity 0.01) and the menus raise it under the pointer; an optional
// text and picture are drawn at full strength over it. It carries an integer tag (a tile's page).
class MenuRect : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    static constexpr double kRestOpacity = 0.01;

    MenuRect(QWidget* parent, const char* name, QRect geometry, int tag = 0, const QString& text = QString());

    int tag = 0;

    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    void setHighlight(const QColor& colour) { highlight_ = colour; update(); }
    void setTextColour(const QColor& colour) { textColour_ = colour; update(); }
    void setRadius(int radius) { radius_ = radius; update(); }
    // A picture drawn at the left, vertically centred (text that leaves room for it starts with spaces).
    void setPicture(const QPixmap& picture) { picture_ = picture; update(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    // Every press on a control is its own: none goes on to the panel beneath.
    void mousePressEvent(QMouseEvent* e) override;

private:
    double opacity_ = kRestOpacity;
    QColor highlight_{0x46, 0x9A, 0xFA};
    QColor textColour_{Qt::white};
    int radius_ = 10;
    QPixmap picture_;
};
