#pragma once

#include "points/OverlayPanel.h"

class QLineEdit;
class ListView;
class PointsHomePage;
class RectButton;

// The ranking friends panel jifen_adduser: adds a friend to the user's group by mobile number, lists
// the group (ListView7) and leaves the ranking.
class FriendsPanel : public OverlayPanel {
    Q_OBJECT
public:
    FriendsPanel(PageHost& host, PointsHomePage& home);

    static inline const QString kTemplate = QStringLiteral("GY8");
    static constexpr int kRowHeight = 37;

    // jifen_center_tag1Click: the panel over the dimmed window with an empty number field.
    void openPanel();
    void jifen_adduser_btnClick();
    // "退榜": asks first (message box mode 8), which then runs jifen_adduser_.
    void jifen_adduser_memo_btnClick();
    // Leaves the ranking.
    void jifen_adduser_();

    QLineEdit* jifen_adduser_edit = nullptr;
    RectButton* jifen_adduser_btn = nullptr;
    QLabel* jifen_adduser_memo_label = nullptr;
    RectButton* jifen_adduser_memo_btn = nullptr;
    ListView* ListView7 = nullptr;

private:
    PointsHomePage& home_;
};
