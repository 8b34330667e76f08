#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class PageHost;

// A pop-up panel of the points centre: a white card with the blue-green title band and its "Ｘ", shown
// over the dimmed main window. It is made with its page and moves over the page area the first time it
// opens; the main window's overlay close hides it with the dimming.
class OverlayPanel : public QWidget {
    Q_OBJECT
public:
    OverlayPanel(PageHost& host, QWidget* page, const QString& name, const QString& title, QSize size);

    static constexpr int kTitleHeight = 40;

    // Centred over the page area, above the dimming and any panel open before it.
    void open();

    QLabel* titleLabel() const { return title_; }
    QToolButton* closeButton() const { return close_; }   // named after the panel with "_close"

protected:
    void paintEvent(QPaintEvent* e) override;

    PageHost& host_;

private:
    QLabel* title_;
    QToolButton* close_;
};
