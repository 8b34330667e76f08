#pragma once

#include <QWidget>

class ArtCache;
class QPainter;
class QSvgRenderer;

// One tile of the mode strip. It carries the data of its mode: tag = mode id, tagString = mode name,
// hint = description (markup), styleName = the hours used, as the service wrote them. The tile
// pictures are drawn faint (opacity 0.3) under the mode's name and type labels.
class ModeTile : public QWidget {
    Q_OBJECT
public:
    ModeTile(QWidget* parent, const QString& name, ArtCache& art);

    int tag = 0;
    QString tagString;
    QString hint;
    QString styleName;

    bool selected() const { return selected_; }
    void setSelected(bool on);

signals:
    void clicked(ModeTile* tile);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static void drawTile(QPainter& p, QSvgRenderer& r, QSizeF size);

    ArtCache& art_;
    bool selected_ = false;
    bool pressed_ = false;
};
