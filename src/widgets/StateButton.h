#pragma once

#include <QAbstractButton>
#include <memory>

class QLabel;
class QSvgRenderer;

// A button of the report page that is either active (green, tag 1) or inactive (grey, tag 0). An
// inactive one still takes its clicks; its handler reads the tag and does nothing.
class StateButton : public QAbstractButton {
    Q_OBJECT
public:
    StateButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry);
    ~StateButton() override;

    void setActive(bool active);
    bool isActive() const { return tag_ == 1; }
    int tag() const { return tag_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int tag_ = 0;
    QLabel* label_;
    std::unique_ptr<QSvgRenderer> green_;   // read when first drawn
    std::unique_ptr<QSvgRenderer> grey_;
};
