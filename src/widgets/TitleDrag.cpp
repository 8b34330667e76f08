/*
 * Filters the title's mouse events and moves the window that holds it. The press decides who does
 * the moving, and later moves act only if followingPointer_ was set then.
 */
#include "widgets/TitleDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

TitleDrag::TitleDrag(QWidget* title) : QObject(title), title_(title) { title->installEventFilter(this); }

bool TitleDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != title_)
        return false;
    QWidget* window = title_->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Without a native window handle, or when the system declines the move, the pointer is
        // followed here.
        followingPointer_ = !(window->windowHandle() && window->windowHandle()->startSystemMove());
        // Pointer at (510, 320) and window at (500, 300) give (10, 20), kept through the drag.
        offset_ = mouse->globalPosition().toPoint() - window->pos();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (followingPointer_ && (mouse->buttons() & Qt::LeftButton))
            window->move(mouse->globalPosition().toPoint() - offset_);
        return false;
    }
    case QEvent::MouseButtonRelease:
        followingPointer_ = false;
        return false;
    default:
        return false;
    }
}
