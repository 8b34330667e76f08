#pragma once

#include "mainwindow/MainWindowPage.h"

class QLabel;
class QScrollBar;
class RectButton;

// Page 9 of the main window, "用户协议": the terms of use and privacy text, read-only from the about box
// or with the agree button on the way to a registration.
class AgreementPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit AgreementPage(PageHost& host);

    static constexpr int kTextTop = 26;

    // Places the text's top at 26 minus the scroll value.
    void my_user_agreement_scrollChange();
    // Back to the page the registration came from, with the registration dialog shown again.
    void my_user_agreement_btnClick();

    QLabel* my_user_agreement_text = nullptr;
    QScrollBar* my_user_agreement_scroll = nullptr;
    RectButton* my_user_agreement_btn = nullptr;   // "同 意 协 议", at the end of the text

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadText();
    void updateRange();

    QWidget* viewport_ = nullptr;
    QWidget* content_ = nullptr;
};
