#pragma once

#include <QAbstractButton>

class QLabel;

// An option of the light feedback: its number as tag, "1" (chosen) or "0" as tag text. A chosen one is
// filled blue to green under a white caption; the others are white with a grey outline and caption.
class OptionButton : public QAbstractButton {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, int tag, const QString& caption, QRect geometry);

    int tag() const { return tag_; }
    QString TagString() const { return chosen_ ? QStringLiteral("1") : QStringLiteral("0"); }
    bool isChosen() const { return chosen_; }
    void setChosen(bool chosen);
    QLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int tag_;
    bool chosen_ = false;
    QLabel* label_;
};
