#pragma once

#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;

// One SVG file of our artwork, read the first time it is drawn, so a control on a page nobody has
// opened costs nothing; afterwards only the parsed drawing is kept.
class LazySvg {
public:
    explicit LazySvg(const QString& file = QString());
    ~LazySvg();

    const QString& file() const { return file_; }
    // Another file, read when next drawn. False when it is the same one.
    bool setFile(const QString& file);

    // Draws the picture into `target`; nothing when the file is missing or no drawing.
    void render(QPainter& p, const QRectF& target);
    // The size the drawing declares (empty when it cannot be read).
    QSizeF defaultSize();

private:
    QSvgRenderer* renderer();

    QString file_;
    std::unique_ptr<QSvgRenderer> renderer_;
};
