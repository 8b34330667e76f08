#pragma once

#include <QLineEdit>

class QToolButton;

// A password field: masked, with an eye button at its right end that shows the text only while it is
// held down. The button is named after the field with "_show".
class PasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    PasswordEdit(QWidget* parent, const QString& name);

    // Off: the field shows its text like any other (the button is hidden); on: masked again.
    void setMasked(bool on);
    bool masked() const { return masked_; }

    QToolButton* showButton() const { return show_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeButton();

    QToolButton* show_;
    bool masked_ = true;
};
