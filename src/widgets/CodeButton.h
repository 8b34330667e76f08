#pragma once

#include <QAbstractButton>

class QLabel;

// The button that asks the service for a verification code: a rectangle with a label. Idle it is green
// and reads "获取验证码"; while it counts down it is grey and shows the seconds left followed by "S".
// Its seconds are 0 when idle.
class CodeButton : public QAbstractButton {
    Q_OBJECT
public:
    CodeButton(QWidget* parent, const QString& name, QRect geometry);

    static inline const QString kIdleCaption = QStringLiteral("获取验证码");

    int seconds() const { return seconds_; }
    bool idle() const { return seconds_ == 0; }
    QString caption() const;

    void setIdle();
    void count(int seconds);   // grey, "<seconds>S"

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* label_;
    int seconds_ = 0;
    bool grey_ = false;
};
