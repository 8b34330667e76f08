#pragma once

#include <QAbstractButton>
#include <QColor>

class QLabel;

// A rounded button whose look the handlers set: the active blue-green gradient with a blue edge, or a
// solid colour with an edge of its own (grey for a button that may not be used now, orange for a gift
// that can be exchanged). The caption is a child label named after the button with "_label". Its tag
// is the handlers' flag (1 usable, 0 not).
class FillButton : public QAbstractButton {
    Q_OBJECT
public:
    FillButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry, int fontPx = 14);

    static inline const QColor kActiveStroke = QColor(15, 177, 238);
    static inline const QColor kGrey = QColor(181, 181, 181);

    void setGradient();
    void setSolid(const QColor& fill, const QColor& stroke);
    bool isGradient() const { return !fill_.isValid(); }
    QColor fillColour() const { return fill_; }   // invalid for the gradient
    QColor strokeColour() const { return stroke_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    QLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QColor fill_;
    QColor stroke_ = kActiveStroke;
    int tag_ = 1;
    QLabel* label_;
};
