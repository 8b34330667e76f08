#pragma once

#include <QWidget>

class QLabel;
class QFrame;

// The small notice window used where no notification area exists, at the lower right above the panels.
class TBanner : public QWidget {
    Q_OBJECT
public:
    explicit TBanner(QWidget* parent = nullptr);

    static constexpr int kWidth = 340;
    static constexpr int kHeight = 95;

    QFrame* banner_rect = nullptr;
    QLabel* banner_title = nullptr;
    QLabel* banner_memo = nullptr;

    void banner_rectClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
