#pragma once

#include <QAbstractButton>
#include <memory>

class QLabel;
class QSvgRenderer;

// A button drawn as a rounded rectangle of our artwork with a caption label on it: the filled
// blue-green kind for confirmations, the white outlined kind for the alternative. The caption is a
// child label named after the button with "_label".
class RectButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Filled, Outlined };

    RectButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
               Look look = Look::Filled, int fontPx = 15);
    ~RectButton() override;

    QLabel* label() const { return label_; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Look look_;
    QLabel* label_;
    std::unique_ptr<QSvgRenderer> renderer_;
};
