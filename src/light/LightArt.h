#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QSvgRenderer;

// The artwork of the light pages, SVG files under :/light/. A page keeps one ArtCache; a picture is
// read the first time something paints it, so a page nobody has opened costs no pictures.
namespace LightArt {
inline const QString kBackground = QStringLiteral(":/light/background.svg");        // the library page
inline const QString kTitleMine = QStringLiteral(":/light/titleMine.svg");          // "我的光源库"
inline const QString kTitlePopular = QStringLiteral(":/light/titlePopular.svg");    // "热门光源包"
inline const QString kArrowLeft = QStringLiteral(":/light/arrowLeft.svg");
inline const QString kArrowRight = QStringLiteral(":/light/arrowRight.svg");
inline const QString kTileHeld = QStringLiteral(":/light/tileHeld.svg");            // green
inline const QString kTileNew = QStringLiteral(":/light/tileNew.svg");              // blue
inline const QString kTileObtained = QStringLiteral(":/light/tileObtained.svg");    // grey
inline const QString kButtonDownload = QStringLiteral(":/light/buttonDownload.svg");
inline const QString kButtonObtained = QStringLiteral(":/light/buttonObtained.svg");
inline const QString kButtonUse = QStringLiteral(":/light/buttonUse.svg");
inline const QString kButtonInUse = QStringLiteral(":/light/buttonInUse.svg");
inline const QString kModeTile = QStringLiteral(":/light/modeTile.svg");
inline const QString kModeTileSelected = QStringLiteral(":/light/modeTileSelected.svg");
inline const QString kDimmingNotice = QStringLiteral(":/light/dimmingNotice.svg");
inline const QString kDimmingScales = QStringLiteral(":/light/dimmingScales.svg");
inline const QString kKnob = QStringLiteral(":/light/knob.svg");
}  // namespace LightArt

class ArtCache {
public:
    ArtCache();
    ~ArtCache();
    // The parsed picture, read on first use; nullptr for a file that is not a picture.
    QSvgRenderer* get(const QString& file);
    int loaded() const { return int(renderers_.size()); }

    // `file` drawn at `size` (device-independent pixels) for the pixel ratio `ratio`, kept so that a
    // repaint only copies pixels: drawing an SVG costs far more than copying it. `variant` tells
    // drawings of one file apart (a selected tile); `draw` paints into the pixmap's whole rectangle
    // and runs only when the picture is not kept yet. A null pixmap for a file that is not a picture.
    QPixmap drawn(const QString& file, QSize size, qreal ratio, const std::function<void(QPainter&, QSvgRenderer&, QSizeF)>& draw,
                  int variant = 0);
    QPixmap drawn(const QString& file, QSize size, qreal ratio);
    int picturesKept() const { return int(drawn_.size()); }
    // The kept pixmaps go (a page that is hidden); the parsed pictures stay.
    void dropDrawn() { drawn_.clear(); }

private:
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers_;
    QHash<QString, QPixmap> drawn_;
};

// A picture of the artwork that can change (a tile, a knob), drawn at its picture rectangle, which is
// the whole widget unless set otherwise. Children (a name under a tile) lie over it.
class LightPicture : public QWidget {
    Q_OBJECT
public:
    LightPicture(QWidget* parent, const QString& name, ArtCache& art, const QString& file, QRect geometry);

    QString picture() const { return file_; }
    void setPicture(const QString& file);
    void setPictureRect(QRect r);
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ArtCache& art_;
    QString file_;
    QRect pictureRect_;
    double opacity_ = 1.0;
};

// A button that is a picture of the artwork with its caption drawn in. text() is that caption.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QString& name, ArtCache& art, const QString& file, const QString& caption,
                  QRect geometry);

    QString picture() const { return file_; }
    void setPicture(const QString& file, const QString& caption);

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    ArtCache& art_;
    QString file_;
    bool hovered_ = false;
};
