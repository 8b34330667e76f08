#pragma once

#include "mainwindow/MainWindowPage.h"

#include <QPointF>

class ItemTemplate;
class ListView;
class QLineEdit;
class RectButton;
class TabButton;

// Page 4 of the main window, "消息": the user's notices from the service and the eye-health articles,
// two lists in one list view chosen by two tabs. The articles can be searched by keyword; a click on
// one opens its page in the browser. The page only reads: nothing is marked read or deleted.
class MessagesPage : public MainWindowPage {
    Q_OBJECT
public:
    explicit MessagesPage(PageHost& host);

    static inline const QString kNoticeTemplate = QStringLiteral("GY1");
    static inline const QString kArticleTemplate = QStringLiteral("GY2");
    static inline const QString kStripe = QStringLiteral(":/messages/stripe.svg");
    static inline const QString kSystemIcon = QStringLiteral(":/messages/noticeSystem.svg");
    static inline const QString kEyeIcon = QStringLiteral(":/messages/noticeEye.svg");

    // Opened from the left panel: the templates hidden, no message selected, the system notices loaded.
    void openFromLeftPanel();
    // The deferred pass over the message list ListView1, which the page hands to Timer2.
    void restyleListView1();

    void message_system_btnClick();
    void message_eye_btnClick();
    void Message_searchClick();
    // A click in the list: a striped notice row loses its stripe while it is the selected one, an
    // article opens its page.
    void ListView1ItemClickEx(int row, const QString& drawable, QPointF local);
    // A double click while the articles are shown opens the last article again.
    void ListView1DblClick();

    TabButton* message_system_btn = nullptr;
    TabButton* message_eye_btn = nullptr;
    QLineEdit* Message_text = nullptr;
    RectButton* Message_search = nullptr;
    ListView* ListView1 = nullptr;
    ItemTemplate* GY1ListItem = nullptr;
    ItemTemplate* GY2ListItem = nullptr;

    // The striped notice row whose stripe is hidden, -1 for none.
    int SelectedMessageItem = -1;

private:
    // Whether the article list is the one shown.
    bool showingArticles() const;
    // Fills the list from the service with the template `prefix`: GY1 notices, GY2 articles.
    void loadList(const QString& prefix);
    void giveStripeBack();
};
