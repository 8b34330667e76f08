#pragma once

#include <QAbstractButton>

// One of two tab buttons over a page's lists: a caption whose button, while it is the active one, has
// only its bottom side drawn, as an underline.
class TabButton : public QAbstractButton {
    Q_OBJECT
public:
    TabButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

    void setUnderlined(bool underlined);
    bool isUnderlined() const { return underlined_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool underlined_ = false;
};
