#pragma once

#include <QAbstractButton>
#include <QColor>

class QLabel;

// A rounded button whose look the handlers set: the active blue-green gradient with a blue edge, or a
// solid colour with an edge of its own (grey for a button that may not be used now, orange for a gift
// that can be exchanged). The caption is a child label named after the button with "_label". Its tag
// is the handlers' number (a flag, 1 usable and 0 not, or a gift's id); a gift's button also carries
// the gift's coupon id as its tag text and its points cost as its hint (kept, not shown).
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
    QString tagText() const { return tagText_; }
    void setTagText(const QString& text) { tagText_ = text; }
    QString hint() const { return hint_; }
    void setHint(const QString& hint) { hint_ = hint; }

    QLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QColor fill_;
    QColor stroke_ = kActiveStroke;
    int tag_ = 1;
    QString tagText_;
    QString hint_;
    QLabel* label_;
};
