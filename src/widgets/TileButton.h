#pragma once

#include "widgets/LazySvg.h"

#include <QAbstractButton>

class QLabel;

// A button of the ambassador page: a white card with an icon of our artwork, a caption and a line
// under it. Its tag text is what the handler needs (a picture's address).
class TileButton : public QAbstractButton {
    Q_OBJECT
public:
    TileButton(QWidget* parent, const QString& name, const QString& icon, const QString& caption, const QString& note,
               QRect geometry);
    ~TileButton() override;

    QString tagText() const { return tagText_; }
    void setTagText(const QString& text) { tagText_ = text; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    LazySvg icon_;
    QString tagText_;
    bool hovered_ = false;
};
