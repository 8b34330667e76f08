#pragma once

#include "mainwindow/MainWindowPage.h"

#include <nlohmann/json.hpp>

class ListView;
class RectButton;

// Page 8 of the main window, "视疲劳检测": fifteen questions with five answers each, one answer ticked per
// question, sent to the service, which scores them.
class FatigueTestPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit FatigueTestPage(PageHost& host);

    static constexpr int kQuestions = 15;
    static constexpr int kAnswers = 5;

    // Shows the page with the questions of a question set (the `data` of its reply), none answered.
    void showQuestions(const nlohmann::ordered_json& data);
    // A click in the list: a tick box ticks its answer and unticks the others of its question, or
    // unticks itself.
    void ListView3ItemClickEx(int row, const QString& drawable);
    // "提 交": every question answered, then the question whether to send.
    void useredit_commitClick();
    // Sends the answers the user confirmed in the message box.
    void useredit_submit();

    // The ticked answer of the question in `row`, 0 … 4, or -1.
    int tickedAnswer(int row) const;

    ListView* ListView3 = nullptr;
    RectButton* useredit_commit = nullptr;
};
