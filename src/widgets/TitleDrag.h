#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Makes `title` a handle that moves its window: by the window system where it can, else by
// following the pointer while the left button is held.
class TitleDrag : public QObject {
    Q_OBJECT
public:
    explicit TitleDrag(QWidget* title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* title_;
    QPoint offset_;
    bool followingPointer_ = false;
};
