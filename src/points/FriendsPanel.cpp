/*
 * Lays out the friends panel of the points home page and carries out its two requests, inviting a
 * friend by mobile number and leaving the ranking. The panel keeps no ranking data of its own: an
 * accepted answer goes to the home page through jifen_cuser, and the home page also restyles
 * ListView7 when the panel opens. Leaving takes two steps, because the memo button only asks the
 * question and jifen_adduser_ sends the request afterwards. Both requests return early, with the
 * ranking untouched, when there is no service or no reply.
 */
#include "points/FriendsPanel.h"

#include "account/AccountDialog.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "points/PointsArt.h"
#include "points/PointsHomePage.h"
#include "points/PointsReply.h"
#include "points/PointsRules.h"
#include "service/ReplyReader.h"
#include "service/ReplyValues.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace {

using Json = nlohmann::ordered_json;

const QString kLeaveQuestion = QStringLiteral("是否确定要退榜？退榜将扣除相关奖励积分。");

// The list's columns: 序号, 健眼伙伴, 当前积分, 入榜时间.
struct Column {
    const char* header;
    int x;
    int width;
};
// Each x is the sum of the widths before it, so the columns touch without gaps: 0 + 70 = 70, 70 +
// 190 = 260, 260 + 130 = 390, and 390 + 179 = 569 gives kListWidth. A changed width has to be
// carried through the later x values and kListWidth.
constexpr Column kColumns[] = {{"序号", 0, 70}, {"健眼伙伴", 70, 190}, {"当前积分", 260, 130}, {"入榜时间", 390, 179}};
constexpr int kListWidth = 569;

}  // namespace

FriendsPanel::FriendsPanel(PageHost& host, PointsHomePage& home)
    : OverlayPanel(host, &home, QStringLiteral("jifen_adduser"), QStringLiteral("邀请好友加入排行榜"), QSize(617, 404)), home_(home)
{
    makeLabel(this, QStringLiteral("jifen_adduser_text"), QStringLiteral("赶快邀请好友一起加入眼健康排行榜吧！"), 14,
              QRect(24, 50, 560, 26), Qt::AlignLeft | Qt::AlignVCenter, palette::textSoft);
    jifen_adduser_edit = new QLineEdit(this);
    jifen_adduser_edit->setObjectName(QStringLiteral("jifen_adduser_edit"));
    jifen_adduser_edit->setPlaceholderText(QStringLiteral("添加手机号码即可添加"));
    jifen_adduser_edit->setGeometry(24, 84, 420, 36);
    jifen_adduser_edit->setFont(pixelFont(jifen_adduser_edit->font(), 14));
    jifen_adduser_edit->setStyleSheet(QStringLiteral(
        "QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 5px; padding: 0 10px; }"
        "QLineEdit:focus { border-color: %4; }").arg(palette::text, palette::white, palette::fieldBorder, palette::accent));
    AccountDialog::setNumberFilter(jifen_adduser_edit, true);
    jifen_adduser_btn = new RectButton(this, QStringLiteral("jifen_adduser_btn"), QStringLiteral("添加好友"), QRect(458, 84, 135, 36));

    jifen_adduser_memo_label = makeLabel(this, QStringLiteral("jifen_adduser_memo_label"), QStringLiteral("我的健眼伙伴：共0位"), 14,
                                         QRect(24, 132, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    jifen_adduser_memo_btn = new RectButton(this, QStringLiteral("jifen_adduser_memo_btn"), QStringLiteral("退榜"),
                                            QRect(517, 132, 76, 30), RectButton::Look::Outlined, 14);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("jifen_adduser_header"));
    header->setGeometry(24, 172, kListWidth, 34);
    header->setStyleSheet(QStringLiteral("QFrame#jifen_adduser_header { background: %1; border-radius: 4px; }").arg(palette::header));
    // The x goes into the object name to keep the captions apart, giving jifen_adduser_header_0,
    // _70, _260 and _390.
    for (const Column& c : kColumns)
        makeLabel(header, QStringLiteral("jifen_adduser_header_%1").arg(c.x), QString::fromUtf8(c.header), 13,
                  QRect(c.x, 0, c.width, 34), Qt::AlignCenter, palette::caption);

    ListView7 = new ListView(this, QStringLiteral("ListView7"), QRect(24, 208, kListWidth, 184));
    auto* t = new ItemTemplate(ListView7, kTemplate, kRowHeight);
    // The row texts take their places from kColumns, so they stand under their captions. Text
    // names count from 1 while the array counts from 0, and the bound 4 must not exceed the number
    // of columns.
    for (int i = 0; i < 4; ++i)
        t->addText(ListItem::textName(i + 1), QRect(kColumns[i].x, 0, kColumns[i].width, kRowHeight), 13,
                   QColor(palette::text), Qt::AlignCenter, false, Qt::ElideRight);
    // With a row height of 37 the line lies at y = 36, the last pixel row, and so parts a row from
    // the next one.
    t->addPicture(QStringLiteral("Image01"), QRect(0, kRowHeight - 1, kListWidth, 1), PointsArt::kRowLineFriends);

    connect(closeButton(), &QAbstractButton::clicked, this, [this] { host_.close_bg(); });
    connect(jifen_adduser_btn, &QAbstractButton::clicked, this, &FriendsPanel::jifen_adduser_btnClick);
    connect(jifen_adduser_memo_btn, &QAbstractButton::clicked, this, &FriendsPanel::jifen_adduser_memo_btnClick);
}

void FriendsPanel::openPanel()
{
    guarded("FriendsPanel.jifen_center_tag1Click", [&] {
        open();
        jifen_adduser_edit->clear();
        host_.startListRestyle(RestyleCode::RankingFriends, [this] { home_.restyleListView7(); });
        host_.show_bg();
    });
}

void FriendsPanel::jifen_adduser_btnClick()
{
    guarded("FriendsPanel.jifen_adduser_btnClick", [&] {
        AppContext& ctx = host_.context();
        AppState& st = ctx.state;
        const QString typed = jifen_adduser_edit->text();
        const QString refused = points::friendNumberError(typed);
        if (!refused.isEmpty()) {
            // The mode sits in the shared state that showmessages is handed, so it is set before
            // the call; otherwise the value of an earlier box, such as RankQuit, would still
            // stand.
            st.MessageBoxMode = BoxMode::Plain;
            showmessages(st, ctx.windows, refused);
            return;
        }
        if (!ctx.service)
            return;
        const std::optional<Json> reply = askService(ctx, RequestText(QStringLiteral("integral/invite"))
                                                              .add(QStringLiteral("user_id"), st.UserId)
                                                              .add(QStringLiteral("mobile"), typed));
        if (!reply)
            return;
        const QString code = replyvalue::codeOf(reply->at("error_code"));
        const points::InviteAnswer answer = points::inviteAnswer(code);
        if (code == QLatin1String("0")) {
            const Json& data = reply->at("data");
            const long long count = pointsreply::whole(data, "count");
            // The count is brought into int range before the narrowing cast: -3 becomes 0 and
            // 3000000000 becomes INT_MAX. The explicit long long is needed because count and the
            // two limits differ in type.
            home_.jifen_cuser(st.UserId, data.at("info"), int(std::clamp<long long>(count, 0, INT_MAX)));
        }
        // An empty message means this code calls for no box; the ranking has already been updated
        // above if the code was "0".
        if (answer.message.isEmpty())
            return;
        st.MessageBoxMode = answer.mode;
        showmessages(st, ctx.windows, answer.message);
    });
}

void FriendsPanel::jifen_adduser_memo_btnClick()
{
    guarded("FriendsPanel.jifen_adduser_memo_btnClick", [&] {
        AppContext& ctx = host_.context();
        ctx.state.MessageBoxMode = BoxMode::RankQuit;
        showmessages(ctx.state, ctx.windows, kLeaveQuestion);
    });
}

void FriendsPanel::jifen_adduser_()
{
    guarded("FriendsPanel.jifen_adduser_", [&] {
        AppContext& ctx = host_.context();
        AppState& st = ctx.state;
        if (!ctx.service)
            return;
        const std::optional<Json> reply = askService(ctx, RequestText(QStringLiteral("integral/quitRank")).add(QStringLiteral("user_id"), st.UserId));
        if (!reply)
            return;
        // A code other than "0" gets this one message and returns before the home page is touched,
        // so the group stays as displayed.
        if (replyvalue::codeOf(reply->at("error_code")) != QLatin1String("0")) {
            st.MessageBoxMode = BoxMode::Plain;
            showmessages(st, ctx.windows, QStringLiteral("积分不足，无法退团！"));
            return;
        }
        // Leaving hands over a null Json and a count of 0 where an invitation hands over the
        // group's info and size. The reply's data is here the points total itself, not an object.
        home_.jifen_cuser(st.UserId, Json(), 0);
        home_.showTotal(replyText(reply->at("data")));
    });
}
