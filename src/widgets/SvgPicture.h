#pragma once

#include "widgets/LazySvg.h"

#include <QString>
#include <QWidget>

// A picture of our SVG artwork, drawn at the widget's size. The file is read on the first paint, so a
// picture on a page nobody has opened costs nothing; nothing is kept but the parsed drawing.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    SvgPicture(QWidget* parent, const QString& name, const QString& file, QRect geometry);
    ~SvgPicture() override;

    QString file() const { return svg_.file(); }
    // Another picture in the same place, read when it is next painted.
    void setFile(const QString& file);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    LazySvg svg_;
};
