#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;

// A list of pictures drawn from our SVG artwork at a fixed design size, for the screen's pixel ratio.
// Each picture is drawn the first time it is asked for: the start shows one ball picture of dozens.
class PictureList {
public:
    PictureList() = default;
    // `pattern` holds "%1" for the picture number, counted from `first`: ":/ball/ball%1.svg", 1, 9.
    PictureList(const QString& pattern, int first, int count, QSize size, qreal pixelRatio = 1.0);

    int count() const { return int(pictures_.size()); }
    QSize size() const { return size_; }
    // The picture at `index`, clamped into the list; a null pixmap for an empty list.
    QPixmap at(int index) const;
    const QList<QPixmap>& all() const;

    static QPixmap render(const QString& file, QSize size, qreal pixelRatio = 1.0);
    // Gives `label` its picture when it is first shown, for pictures a window starts without showing,
    // unless it has been given one by then.
    static void renderOnFirstShow(QLabel* label, const QString& file, QSize size, qreal pixelRatio = 1.0);
    static void setOnFirstShow(QLabel* label, std::function<QPixmap()> picture);

private:
    QString pattern_;
    int first_ = 0;
    QSize size_;
    qreal pixelRatio_ = 1.0;
    mutable QList<QPixmap> pictures_;   // null until drawn
};
