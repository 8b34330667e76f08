/*
 * Shows an ambassador's figures and leads from six tiles to what lies behind them. The login's
 * values arrive through showLoginAmbassador, which fills the labels and leaves two picture
 * addresses on the tiles as tag texts. A click on such a tile uses that address, or asks the
 * service for one, then downloads the picture and hands it to the report window. Three other tiles
 * dim the window and open panels built along with the page; of these, only the promotion detail
 * asks the service on opening. The withdrawal checks the typed amount against the balance label
 * and renews that label from the reply.
 */
#include "points/AmbassadorPage.h"

#include "account/AccountDialog.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "mainwindow/PageHost.h"
#include "points/OverlayPanel.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "reports/TReport.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"
#include "widgets/TileButton.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <optional>

namespace {

using Json = nlohmann::ordered_json;
using pointsreply::flag;
using pointsreply::text;


// The promotion detail's columns: 序号, 工具类型, 浏览时间, 是否成交, 交易结果, 结算结果.
struct Column {
    const char* header;
    int x;
    int width;
};
// Each x is the sum of the widths before it, and the last column ends at 600 + 100 = 700, which is
// kListWidth. The header captions and the row cells are both laid out from this table, so a
// changed width means moving the later columns and the total with it.
constexpr Column kColumns[] = {{"序号", 0, 70},       {"工具类型", 70, 150}, {"浏览时间", 220, 180},
                               {"是否成交", 400, 100}, {"交易结果", 500, 100}, {"结算结果", 600, 100}};
constexpr int kListWidth = 700;

// A whole-number value of the detail (as flag() reads it) as its words; other values leave the cell empty.
QString wordFor(const QString& value, std::initializer_list<const char*> words)
{
    // The position of a word is the number it stands for: with {"否", "是"}, "0" gives 否 and "1"
    // gives 是, while "2" or an empty value runs past the end and leaves the cell empty. Texts are
    // compared, not numbers, so "01" matches nothing.
    int i = 0;
    for (const char* w : words) {
        if (value == QString::number(i))
            return QString::fromUtf8(w);
        ++i;
    }
    return QString();
}

std::optional<qint64> coinCount(const QString& typed)
{
    // Only the ASCII digits pass, so full-width digits are refused along with signs, points and
    // spaces. An empty text has no character to refuse and goes on to number(); the withdrawal
    // turns it away before calling.
    for (const QChar c : typed)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return replyvalue::number(typed);
}

QLabel* figure(QWidget* parent, const QString& name, const QString& caption, int x)
{
    // Only the value label is returned, since the caption under it never changes. At 150 wide, the
    // figures placed at 420 and 590 leave 20 between them and end at 740, within the header's 775.
    QLabel* value = makeLabel(parent, name, QStringLiteral("0"), 30, QRect(x, 22, 150, 40), Qt::AlignCenter,
                              palette::white, true);
    makeLabel(parent, name + QStringLiteral("_caption"), caption, 13, QRect(x, 64, 150, 22), Qt::AlignCenter,
              QStringLiteral("#E6FBF6"));
    return value;
}

}  // namespace

AmbassadorPage::AmbassadorPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("AmbassadorPage"), QStringLiteral("眼健康大使"), false)
{
    auto* back = new ArtButton(this, QStringLiteral("ds_back"), PointsArt::kBack, QRect(34, 24, 22, 22), QStringLiteral("积分中心"));
    connect(back, &QAbstractButton::clicked, this, [this] { host_.showPage(PageIndex::PointsHome); });
    makeLabel(this, QStringLiteral("ds_heading"), QStringLiteral("眼健康传播大使"), 18, QRect(62, 20, 300, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("ds_header"));
    header->setGeometry(40, 64, 775, 106);
    header->setStyleSheet(QStringLiteral(
        "QFrame#ds_header { border-radius: 12px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0AD9AA, stop:1 %1); }").arg(palette::accent));
    ds_nickname = makeLabel(header, QStringLiteral("ds_nickname"), QString(), 22, QRect(30, 24, 300, 34),
                            Qt::AlignLeft | Qt::AlignVCenter, palette::white, true);
    makeLabel(header, QStringLiteral("ds_nickname_caption"), QStringLiteral("眼健康传播大使"), 13, QRect(30, 60, 300, 22),
              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#E6FBF6"));
    ds_ex_count = figure(header, QStringLiteral("ds_ex_count"), QStringLiteral("成交数量"), 420);
    ds_light_coin = figure(header, QStringLiteral("ds_light_coin"), QStringLiteral("光源币"), 590);

    struct Tile {
        // Points at the page's own member, so that the loop below can store the new button there.
        // The members are null until then, which is why the tooltip of ds_memo is set after the
        // loop.
        TileButton** button;
        const char* name;
        const QString& icon;
        const char* caption;
        const char* note;
        void (AmbassadorPage::*handler)();
    };
    const Tile tiles[] = {
        {&ds_mx, "ds_mx", PointsArt::kAmbDetail, "推广明细", "浏览、成交与结算", &AmbassadorPage::ds_mxClick},
        {&dx_btn1, "dx_btn1", PointsArt::kAmbCode, "个人专属宣传码", "查看或保存您的宣传码", &AmbassadorPage::dx_btn1Click},
        {&dx_btn2, "dx_btn2", PointsArt::kAmbCoupons, "我的优惠券", "生成并分享优惠券", &AmbassadorPage::dx_btn2Click},
        {&dx_btn3, "dx_btn3", PointsArt::kAmbPoster, "活动宣传海报", "查看或保存海报", &AmbassadorPage::dx_btn3Click},
        {&ds_tx, "ds_tx", PointsArt::kAmbWithdraw, "光源币提现", "1光源币=1元", &AmbassadorPage::ds_txClick},
        {&ds_memo, "ds_memo", PointsArt::kAmbRules, "使用规则", "光源币如何获得与使用", &AmbassadorPage::ds_memoClick},
    };
    constexpr int kTileWidth = 245;
    constexpr int kTileHeight = 132;
    constexpr int kGap = 20;
    for (int i = 0; i < 6; ++i) {
        const Tile& t = tiles[i];
        // Three tiles to a row: i = 4 is column 1, row 1, so it lies at x = 40 + 265 = 305 and y =
        // 190 + 152 = 342. The third column ends at 40 + 3 * 245 + 2 * 20 = 815, flush with the
        // header's right edge.
        const QRect at(40 + (i % 3) * (kTileWidth + kGap), 190 + (i / 3) * (kTileHeight + kGap), kTileWidth, kTileHeight);
        *t.button = new TileButton(this, QString::fromLatin1(t.name), t.icon, QString::fromUtf8(t.caption), QString::fromUtf8(t.note), at);
        connect(*t.button, &QAbstractButton::clicked, this, t.handler);
    }
    ds_memo->setToolTip(QStringLiteral("光源币使用规则"));

    buildDetailPanel();
    buildWithdrawalPanel();
    buildRulesPanel();
}

void AmbassadorPage::buildDetailPanel()
{
    jifen_mydetail = new OverlayPanel(host_, this, QStringLiteral("jifen_mydetail"), QStringLiteral("我的推广明细"), QSize(740, 440));
    auto* header = new QFrame(jifen_mydetail);
    header->setObjectName(QStringLiteral("jifen_mydetail_header"));
    // Header and list share the left edge 20 and the width kListWidth, which keeps the captions
    // above their cells and leaves 20 free on the right of the 740 wide panel.
    header->setGeometry(20, 54, kListWidth, 36);
    header->setStyleSheet(QStringLiteral("QFrame#jifen_mydetail_header { background: %1; border-radius: 6px; }").arg(palette::header));
    for (const Column& c : kColumns)
        makeLabel(header, QStringLiteral("jifen_mydetail_header_%1").arg(c.x), QString::fromUtf8(c.header), 14,
                  QRect(c.x, 0, c.width, 36), Qt::AlignCenter, palette::caption);
    ListView8 = new ListView(jifen_mydetail, QStringLiteral("ListView8"), QRect(20, 92, kListWidth, 336));
    ListView8->setTransparent(true);
    auto* t = new ItemTemplate(ListView8, kTemplate, kRowHeight);
    // One cell for each entry of kColumns. ds_mxClick fills them by name as Text01 to Text06, so
    // the order of the table decides which value stands under which caption.
    for (int i = 0; i < 6; ++i)
        t->addText(ListItem::textName(i + 1), QRect(kColumns[i].x, 0, kColumns[i].width, kRowHeight), 13, QColor(palette::text),
                   Qt::AlignCenter, false, Qt::ElideRight);
    // The divider takes the last pixel line of the row, y = 39 of 40, and so stays inside its own
    // row.
    t->addPicture(QStringLiteral("Image01"), QRect(0, kRowHeight - 1, kListWidth, 1), PointsArt::kRowLineRecords);
    // Takes back the dimming that ds_mxClick asked for with show_bg; the other two panels are
    // wired the same way.
    connect(jifen_mydetail->closeButton(), &QAbstractButton::clicked, this, [this] { host_.close_bg(); });
}

void AmbassadorPage::buildWithdrawalPanel()
{
    jifen_tixian = new OverlayPanel(host_, this, QStringLiteral("jifen_tixian"), QStringLiteral("光源币提现"), QSize(481, 415));
    makeLabel(jifen_tixian, QStringLiteral("jifen_tixian_caption"), QStringLiteral("申请提现光源币："), 15, QRect(40, 78, 130, 36),
              Qt::AlignLeft | Qt::AlignVCenter, palette::textSoft);
    jifen_tixian_edit = new QLineEdit(jifen_tixian);
    jifen_tixian_edit->setObjectName(QStringLiteral("jifen_tixian_edit"));
    jifen_tixian_edit->setGeometry(170, 78, 200, 36);
    // Nine digits at most, so the largest amount is 999999999 and fits easily into the qint64 it
    // is read into.
    jifen_tixian_edit->setMaxLength(9);
    AccountDialog::styleEdit(jifen_tixian_edit);
    jifen_tixian->setStyleSheet(AccountDialog::fieldStyle());
    makeLabel(jifen_tixian, QStringLiteral("jifen_tixian_value_caption"), QStringLiteral("可提现光源币："), 15, QRect(40, 128, 130, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::textSoft);
    // This text is more than display: jifen_tixian_btnClick reads the balance back from it. It has
    // to stay a bare number, so the rate belongs in the separate label beside it.
    jifen_tixian_value = makeLabel(jifen_tixian, QStringLiteral("jifen_tixian_value"), QStringLiteral("0"), 18, QRect(170, 128, 84, 30),
                                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#F39300"), true);
    makeLabel(jifen_tixian, QStringLiteral("jifen_tixian_rate"), QStringLiteral("(1光源币=1元)"), 13, QRect(256, 128, 150, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::muted);
    QLabel* note = makeLabel(jifen_tixian, QStringLiteral("jifen_tixian_note"),
                             QStringLiteral("提交申请后，请联系客服并告知您的姓名和手机号码，"
                                            "我们将在1个工作日内为您处理。"),
                             13, QRect(40, 184, 401, 64), Qt::AlignLeft | Qt::AlignTop, palette::caption);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: 10px;")
        .arg(palette::caption, palette::card, palette::line));
    jifen_tixian_btn = new RectButton(jifen_tixian, QStringLiteral("jifen_tixian_btn"), QStringLiteral("提 交"),
                                      QRect((481 - 160) / 2, 296, 160, 42));
    connect(jifen_tixian_btn, &QAbstractButton::clicked, this, &AmbassadorPage::jifen_tixian_btnClick);
    connect(jifen_tixian->closeButton(), &QAbstractButton::clicked, this, [this] { host_.close_bg(); });
}

void AmbassadorPage::buildRulesPanel()
{
    const QSize picture(460, 470);
    jifen_rule = new OverlayPanel(host_, this, QStringLiteral("jifen_rule"), QStringLiteral("光源库使用规则"), QSize(500, 500));
    auto* viewer = new QScrollArea(jifen_rule);
    viewer->setObjectName(QStringLiteral("jifen_rule_viewer"));
    // The viewer is 476 wide and the picture 460, which leaves 16 for the vertical scroll bar, so
    // nothing is cut off although the horizontal bar is switched off. It starts 8 below the title
    // and ends 8 above the panel's bottom.
    viewer->setGeometry(12, OverlayPanel::kTitleHeight + 8, 500 - 24, 500 - OverlayPanel::kTitleHeight - 16);
    viewer->setFrameShape(QFrame::NoFrame);
    viewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Opaque: the panel's own white does not reach through a scroll area under its shadow effect.
    viewer->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }").arg(palette::white));
    viewer->verticalScrollBar()->setStyleSheet(thinScrollBarStyle());
    // Created without a parent because setWidget takes ownership of the picture.
    viewer->setWidget(new SvgPicture(nullptr, QStringLiteral("jifen_rule_picture"), PointsArt::kCoinRules, QRect(QPoint(0, 0), picture)));
    connect(jifen_rule->closeButton(), &QAbstractButton::clicked, this, [this] { host_.close_bg(); });
}

void AmbassadorPage::forgetUser()
{
    // Going through showLoginAmbassador resets both places that show the balance and empties the
    // two tag texts. Without that, the next user's click would find the previous user's address on
    // the tile and never ask the service.
    showLoginAmbassador(LoginAmbassador{QString(), QStringLiteral("0"), QStringLiteral("0"), QString(), QString()});
    promotionCode_ = QImage();
    poster_ = QImage();
    jifen_tixian_edit->clear();
    ListView8->clear();
}

void AmbassadorPage::showLoginAmbassador(const LoginAmbassador& values)
{
    ds_nickname->setText(values.nickname);
    ds_ex_count->setText(values.exCount);
    ds_light_coin->setText(values.lightCoin);
    // The same balance stands in the header and in the withdrawal panel. Both must be set
    // together, as the panel's copy is the one a withdrawal is checked against.
    jifen_tixian_value->setText(values.lightCoin);
    dx_btn1->setTagText(values.selfUrl);
    dx_btn3->setTagText(values.posterUrl);
}

// ---------------------------------------------------------------------------------------------------
// Promotion detail

void AmbassadorPage::ds_mxClick()
{
    guarded("AmbassadorPage.ds_mxClick", [&] {
        AppState& st = ctx_.state;
        // The panel opens before the service is asked, so the click shows an effect at once.
        // Without a service or a reply it stays open with the rows of the last successful fill.
        host_.show_bg();
        jifen_mydetail->open();
        if (!ctx_.service)
            return;
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/getExtendDetail"))
                                                               .add(QStringLiteral("user_id"), st.UserId));
        if (!reply)
            return;
        // at() throws when the reply has no data. That happens before the list is cleared, so the
        // rows already shown are kept.
        const Json& data = reply->at("data");
        const long long count = pointsreply::whole(data, "count");
        ListView8->clear();
        ListView8->prepareFill(kTemplate);
        {
            // The update object lives for this block only and is gone before the restyle is
            // scheduled below.
            ListUpdate update(*ListView8);
            const Json& info = data.at("info");
            const KeptEntries kept = keptEntries(count, info, ReplyOrder::NewestFirst);
            // Walks the range that keptEntries allows. The number in the first column is the
            // entry's place in the reply counted from 1, so it would start above 1 if the range
            // did. Should the range run past info, at() throws and neither the remaining rows nor
            // the restyle follow.
            for (long long i = kept.first; i < kept.end; ++i) {
                const Json& e = info.at(size_t(i));
                ListItem& row = ListView8->addItem();
                row.setText(u"Text01", QString::number(i + 1));
                row.setText(u"Text02", wordFor(flag(e, "tool_type"), {"个人专属宣传码", "优惠券", "宣传海报"}));
                row.setText(u"Text03", text(e, "read_time"));
                row.setText(u"Text04", wordFor(flag(e, "is_success"), {"否", "是"}));
                row.setText(u"Text05", wordFor(flag(e, "trade_status"), {"未完成", "已完成"}));
                row.setText(u"Text06", wordFor(flag(e, "account_status"), {"未结算", "已结算"}));
                ListView8->applyTemplate(row, kTemplate);
            }
        }
        // The restyle is handed to the host under its own code instead of being run here; the host
        // calls back into restyleListView8.
        host_.startListRestyle(RestyleCode::PromotionDetail, [this] { restyleListView8(); });
    });
}

void AmbassadorPage::restyleListView8() { ListView8->restyle(); }

// ---------------------------------------------------------------------------------------------------
// Promotion code, poster, coupons

QString AmbassadorPage::pictureAddress(TileButton* button, const QString& action)
{
    // The tag text serves as the cache: an address from the login or from an earlier click is used
    // without another request.
    if (!button->tagText().isEmpty())
        return button->tagText();
    AppState& st = ctx_.state;
    if (!ctx_.service)
        return QString();
    st.LastReply = ctx_.service->idhttp_get(RequestText(action).add(QStringLiteral("user_id"), st.UserId));
    // An unreadable reply ends the click without a word.
    const std::optional<Json> reply = parseJsonText(st.LastReply.toUtf8());
    if (pointsreply::code(reply) != QLatin1String("0"))
        return QString();
    const QString address = text(*reply, "data");
    // Kept for the next click. An empty address is stored too, but it counts as no address above,
    // so the next click asks again.
    button->setTagText(address);
    return address;
}

void AmbassadorPage::dx_btn1Click()
{
    guarded("AmbassadorPage.dx_btn1Click", [&] {
        AppState& st = ctx_.state;
        const QString address = pictureAddress(dx_btn1, QStringLiteral("integral/selfCode"));
        if (address.isEmpty())
            return;
        // Set before the download, so the record stands even if the fetch below fails. The second
        // value tells the three kinds of picture apart: "1" here, "2" for a coupon, "3" for the
        // poster.
        host_.setGiftDownloadRecord(QStringLiteral("0"), QStringLiteral("1"));
        // Only the code just fetched is offered: the one kept from before may be another user's.
        if (!fetchPicture(address, promotionCode_))
            return;
        // The mode has to be set before the box is shown, and it matters again afterwards:
        // dx_btn1Btn reads it to choose between saving and showing.
        st.MessageBoxMode = BoxMode::PromotionCode;
        showmessages(st, ctx_.windows, QStringLiteral("个人专属码已生成"));
    });
}

void AmbassadorPage::dx_btn1Btn()
{
    guarded("AmbassadorPage.dx_btn1Btn", [&] {
        TReport& window = host_.reportWindow();
        // Name and picture are handed over first, because both branches below work on what the
        // window holds. The picture is the one dx_btn1Click stored; nothing is downloaded here.
        window.setFileName(QStringLiteral("个人专属宣传码"));
        window.setPicture(promotionCode_);
        if (ctx_.state.MessageBoxMode != BoxMode::Plain)
            window.useredit_commitClick();
        else
            window.showPicture();
    });
}

// Does the same as showPromotionCode. What separates the two is MessageBoxMode, which must already
// be Plain when the code is to be shown and anything else when it is to be saved.
void AmbassadorPage::savePromotionCode() { dx_btn1Btn(); }

void AmbassadorPage::showPromotionCode() { dx_btn1Btn(); }

void AmbassadorPage::dx_btn3Click()
{
    guarded("AmbassadorPage.dx_btn3Click", [&] {
        const QString address = pictureAddress(dx_btn3, QStringLiteral("integral/poster"));
        if (address.isEmpty())
            return;
        host_.setGiftDownloadRecord(QStringLiteral("0"), QStringLiteral("3"));
        if (!fetchPicture(address, poster_))
            return;
        // Unlike the promotion code, the poster goes straight to the window, with no message box
        // to choose between saving and viewing.
        TReport& window = host_.reportWindow();
        window.setFileName(QStringLiteral("活动宣传海报"));
        window.setPicture(poster_);
        window.showPicture();
    });
}

bool AmbassadorPage::fetchPicture(const QString& address, QImage& kept)
{
    QImage picture;
    // Without a service the test stops before the download and the picture stays null.
    const bool fetched = ctx_.service && savepics(*ctx_.service, address, picture);
    // Overwritten whether or not the download worked, so a picture from an earlier click cannot
    // pass for the result of this one.
    kept = picture;
    return fetched;
}

void AmbassadorPage::dx_btn2Click() { host_.openCoupons(); }

// ---------------------------------------------------------------------------------------------------
// Light coins

void AmbassadorPage::ds_txClick()
{
    guarded("AmbassadorPage.ds_txClick", [&] {
        host_.show_bg();
        jifen_tixian->open();
        // The cursor goes to the amount. Text typed earlier is still there, since this page
        // empties the field only in forgetUser.
        jifen_tixian_edit->setFocus();
    });
}

void AmbassadorPage::jifen_tixian_btnClick()
{
    guarded("AmbassadorPage.jifen_tixian_btnClick", [&] {
        AppState& st = ctx_.state;
        const QString typed = jifen_tixian_edit->text();
        // Empty and "0" get a message, while text that is no whole number ends silently further
        // down. A zero written as "00" passes here and is caught after it has been read as a
        // number.
        if (typed.isEmpty() || typed == QLatin1String("0")) {
            st.MessageBoxMode = BoxMode::Plain;
            showmessages(st, ctx_.windows, QStringLiteral("申请提现光源币不能为空！"));
            return;
        }
        // Coins are asked for as a count: digits only, so "-5", "+5" or "1.5" end here like "abc".
        const std::optional<qint64> amount = coinCount(typed);
        if (!amount)
            return;   // not a whole number of coins: nothing to say
        if (*amount == 0) {
            st.MessageBoxMode = BoxMode::Plain;
            showmessages(st, ctx_.windows, QStringLiteral("申请提现光源币不能为空！"));
            return;
        }
        // The balance is read from the label as last set by the login or by an earlier withdrawal.
        // If it does not read as a number there is nothing to compare with, and the click ends
        // without a request.
        const std::optional<qint64> balance = replyvalue::number(jifen_tixian_value->text());
        if (!balance)
            return;
        // The whole balance may be withdrawn: with 120 coins, "120" goes on and "121" is refused
        // here without asking the service.
        if (*balance < *amount) {
            st.MessageBoxMode = BoxMode::Plain;
            showmessages(st, ctx_.windows, QStringLiteral("申请提现光源币金额不足！"));
            return;
        }
        if (!ctx_.service)
            return;
        // The text is sent as typed, so "007" is checked as 7 but leaves as "007".
        const std::optional<Json> reply = askService(ctx_, RequestText(QStringLiteral("integral/coinChange"))
                                                               .add(QStringLiteral("user_id"), st.UserId)
                                                               .add(QStringLiteral("coin_num"), typed));
        // Set once for both outcomes of the request, where the refusals above use Plain.
        st.MessageBoxMode = BoxMode::Undim;
        if (pointsreply::code(reply) != QLatin1String("0")) {
            showmessages(st, ctx_.windows, QStringLiteral("光源币不足，无法提现！"));
            return;
        }
        // The new balance comes from the reply and is not worked out by subtraction. It goes into
        // both labels, so the header agrees with the panel and the next withdrawal is checked
        // against the new figure.
        const QString coins = text(*reply, "data");
        jifen_tixian_value->setText(coins);
        ds_light_coin->setText(coins);
        showmessages(st, ctx_.windows, QStringLiteral("已提交成功！\n请尽快联系客服领取"));
    });
}

void AmbassadorPage::ds_memoClick()
{
    guarded("AmbassadorPage.ds_memoClick", [&] {
        // Needs no request, as the rules are a fixed picture loaded when the panel was built.
        host_.show_bg();
        jifen_rule->open();
    });
}
