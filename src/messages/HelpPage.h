#pragma once

#include "mainwindow/MainWindowPage.h"

#include <array>
#include <functional>

class ItemTemplate;
class ListView;
class PictureSlot;
class QLineEdit;
class QPlainTextEdit;
class RectButton;
class TabButton;

// Page 16 of the main window: the help centre's questions and answers, and the problem feedback form
// (a description, a mobile number and up to five pictures).
class HelpPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit HelpPage(PageHost& host);

    static constexpr int kSlots = 5;
    static inline const QString kTemplate = QStringLiteral("GYA");

    // The frame's menu entry "反 馈 建 议": the feedback tab.
    void showAnswerTab() { qu_answerClick(); }
    // The deferred pass over the help list ListView9, which the page hands to Timer2.
    void restyleListView9();

    void qu_answerClick();
    void qu_helpClick();
    void qu_addClick();
    void qu_postClick();

    // Asks the user for a picture file; empty when none was chosen. Tests put their own here.
    std::function<QString(QWidget* parent)> choosePictureFile;

    TabButton* qu_help = nullptr;
    TabButton* qu_answer = nullptr;
    QWidget* Layout1 = nullptr;   // the help list
    ListView* ListView9 = nullptr;
    ItemTemplate* GYAListItem = nullptr;
    QWidget* Layout3 = nullptr;   // the feedback form
    QPlainTextEdit* qu_text = nullptr;
    RectButton* qu_add = nullptr;
    std::array<PictureSlot*, kSlots> qu_img{};   // qu_img1 … qu_img5
    QLineEdit* qu_contact = nullptr;
    RectButton* qu_post = nullptr;

private:
    void underline(TabButton* active);
    // Shown slots side by side from the left, 10 apart.
    void packSlots();
};
