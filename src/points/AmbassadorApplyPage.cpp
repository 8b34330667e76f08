/*
 * Shows the form for becoming an ambassador, checks it and sends it to the service. The
 * constructor only builds the widgets; openForm() shows the page, empties the form and fills the
 * province list on its first run. The address is chosen downwards: a province fills the city box,
 * and a city fills the district box. The positions in these lists double as indexes into
 * RegionList, so their order must stay that of its answers. The submit handler reads the same
 * widgets, reports the first problem it finds, and records the pending status after the service
 * has accepted the application.
 */
#include "points/AmbassadorApplyPage.h"

#include "account/AccountDialog.h"
#include "account/RegionList.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "points/PointsArt.h"
#include "points/PointsReply.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/ArtButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PictureList.h"
#include "widgets/RectButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QRect kCard(40, 64, 775, 440);
constexpr int kCaptionX = 104;
constexpr int kFieldX = 220;
constexpr int kRowTop = 26;
constexpr int kRowStep = 54;
constexpr int kFieldHeight = 34;

// Top of a form row inside the card: row 4, the address, lies at 26 + 4 * 54 = 242.
int rowY(int row) { return kRowTop + row * kRowStep; }

const QString kAddressMissing = QStringLiteral("地址不能为空！");
// The profile's country, the only one it offers.
constexpr int kCountry = 0;

// `to` holds the names of `entries`, with nothing chosen.
void fillChoices(QComboBox& to, const QList<const RegionList::Entry*>& entries)
{
    const QSignalBlocker quiet(&to);
    to.clear();
    for (const RegionList::Entry* e : entries)
        to.addItem(e->name);
    // A combo box selects the first item added to it by itself. Taking that back keeps an
    // untouched box at -1, which the submit check relies on to see that nothing was chosen.
    to.setCurrentIndex(-1);
}

}  // namespace

AmbassadorApplyPage::AmbassadorApplyPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("AmbassadorApplyPage"), QStringLiteral("眼健康申请"), false)
{
    auto* back = new ArtButton(this, QStringLiteral("jifen_apply_back"), PointsArt::kBack, QRect(34, 24, 22, 22),
                               QStringLiteral("积分中心"));
    connect(back, &QAbstractButton::clicked, this, [this] { host_.showPage(PageIndex::PointsHome); });
    makeLabel(this, QStringLiteral("jifen_apply_heading"), QStringLiteral("申请成为眼健康传播大使"), 18, QRect(62, 20, 400, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("jifen_apply_card"));
    card->setGeometry(kCard);
    // arg() fills only the literal it is called on; the two shared styles are appended afterwards,
    // so a percent sign in them is left alone.
    card->setStyleSheet(QStringLiteral("QFrame#jifen_apply_card { background: %1; border: 1px solid %2; border-radius: 12px; }")
        .arg(palette::white, palette::line) + AccountDialog::fieldStyle() + choiceStyle());

    auto caption = [card](int row, const QString& name, const QString& text) {
        // The star stays just before its caption, whatever the caption's length.
        makeLabel(card, name + QStringLiteral("_star"), QStringLiteral("*"), 15, QRect(kCaptionX, rowY(row), 14, kFieldHeight),
                  Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("#E5484D"));
        makeLabel(card, name + QStringLiteral("_caption"), text, 15, QRect(kCaptionX + 16, rowY(row), 100, kFieldHeight),
                  Qt::AlignLeft | Qt::AlignVCenter, palette::textSoft);
    };
    // The defaults fit the plain rows; the detailed address passes its own width. maxLength caps
    // typing only at the upper end, so a text that is too short is left for the submit check.
    auto field = [card](int row, const QString& name, int maxLength, int x = kFieldX, int width = 360) {
        auto* e = new QLineEdit(card);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setGeometry(x, rowY(row), width, kFieldHeight);
        AccountDialog::styleEdit(e);
        return e;
    };
    caption(0, QStringLiteral("jifen_apply_realname"), QStringLiteral("真实姓名："));
    jifen_apply_realname = field(0, QStringLiteral("jifen_apply_realname"), 20);
    caption(1, QStringLiteral("jifen_apply_tel"), QStringLiteral("手机号码："));
    jifen_apply_tel = field(1, QStringLiteral("jifen_apply_tel"), 11);
    AccountDialog::setNumberFilter(jifen_apply_tel, true);
    caption(2, QStringLiteral("jifen_apply_occupate"), QStringLiteral("职业："));
    jifen_apply_occupate = field(2, QStringLiteral("jifen_apply_occupate"), 30);
    caption(3, QStringLiteral("jifen_apply_position"), QStringLiteral("职位："));
    jifen_apply_position = field(3, QStringLiteral("jifen_apply_position"), 30);

    caption(4, QStringLiteral("jifen_apply_address"), QStringLiteral("地址："));
    // The province field is a button with a label on it, not a combo box: the label shows the
    // choice, while the choice itself is the current row of the useredit_year list.
    useredit_year_rect = new QPushButton(card);
    useredit_year_rect->setObjectName(QStringLiteral("useredit_year_rect"));
    useredit_year_rect->setGeometry(kFieldX, rowY(4), 130, kFieldHeight);
    useredit_year_rect->setCursor(Qt::PointingHandCursor);
    useredit_year_ = makeLabel(useredit_year_rect, QStringLiteral("useredit_year_"), QString(), 14, QRect(8, 0, 100, kFieldHeight));
    // Label and arrow lie on top of the button; without this they could take the mouse events
    // meant for it.
    useredit_year_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* arrow = new QLabel(useredit_year_rect);
    arrow->setObjectName(QStringLiteral("useredit_year_rect_arrow"));
    // 130 - 22 = 108 puts the arrow 12 pixels from the button's right edge, and (34 - 6) / 2 = 14
    // centres it vertically.
    arrow->setGeometry(130 - 22, (kFieldHeight - 6) / 2, 10, 6);
    PictureList::renderOnFirstShow(arrow, QStringLiteral(":/account/dropArrow.svg"), QSize(10, 6), devicePixelRatioF());
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(useredit_year_rect, &QPushButton::clicked, this, &AmbassadorApplyPage::useredit_year_rectClick);

    auto choice = [card](const QString& name, int x, int width) {
        auto* c = new QComboBox(card);
        c->setObjectName(name);
        c->setGeometry(x, rowY(4), width, kFieldHeight);
        c->setFont(pixelFont(c->font(), 14));
        // A box opens only when the level above it has been chosen: the city box by
        // useredit_yearClick(), the district box by useredit_monthChange().
        c->setEnabled(false);
        return c;
    };
    useredit_month = choice(QStringLiteral("useredit_month"), kFieldX + 140, 150);
    useredit_day = choice(QStringLiteral("useredit_day"), kFieldX + 300, 160);
    // activated comes only from a choice by the user, so filling or clearing the city box in code
    // does not run the handler; whoever changes the cities must clear the districts too.
    connect(useredit_month, &QComboBox::activated, this, &AmbassadorApplyPage::useredit_monthChange);

    jifen_apply_address = field(5, QStringLiteral("jifen_apply_address"), 60, kFieldX, 460);
    jifen_apply_address->setPlaceholderText(QStringLiteral("详细地址"));

    jifen_apply_btn = new RectButton(card, QStringLiteral("jifen_apply_btn"), QStringLiteral("提交申请"),
                                     QRect(kFieldX, rowY(6) + 16, 160, 40));
    connect(jifen_apply_btn, &QAbstractButton::clicked, this, &AmbassadorApplyPage::jifen_apply_btnClick);
    jifen_apply_note = makeLabel(card, QStringLiteral("jifen_apply_note"), QStringLiteral("审核通过后即可推广，推广所得贡献金可提现"), 13,
                                 QRect(kFieldX + 176, rowY(6) + 16, 320, 40), Qt::AlignLeft | Qt::AlignVCenter,
                                 palette::muted);
    jifen_apply_note->setToolTip(QStringLiteral("贡献金可提现"));

    // The province list lies over the card, below its field.
    useredit_year = new QListWidget(this);
    // The list is a child of the page and made after the card, so it is drawn above the card's
    // fields.
    useredit_year->setObjectName(QStringLiteral("useredit_year"));
    // Short enough to end above the window's bottom edge.
    useredit_year->setGeometry(kCard.x() + kFieldX, kCard.y() + rowY(4) + kFieldHeight + 2, 130, 160);
    // In page coordinates the list starts at x = 40 + 220 = 260 and y = 64 + 242 + 34 + 2 = 342,
    // and it ends at 342 + 160 = 502, just inside the card's lower edge at 504.
    useredit_year->setStyleSheet(popupListStyle());
    useredit_year->setFont(pixelFont(useredit_year->font(), 14));
    useredit_year->hide();
    connect(useredit_year, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { useredit_yearClick(useredit_year->row(item)); });
}

const RegionList& AmbassadorApplyPage::regions() const { return RegionList::builtIn(); }

// Each opening starts from an empty form, also after a successful application, so texts that were
// typed but not sent are lost when the page is opened again through here.
void AmbassadorApplyPage::openForm()
{
    guarded("AmbassadorApplyPage.jifen_apply_open", [&] {
        host_.showPage(PageIndex::AmbassadorApply);
        for (QLineEdit* e : {jifen_apply_realname, jifen_apply_tel, jifen_apply_occupate, jifen_apply_position, jifen_apply_address})
            e->clear();
        // The provinces are loaded once and kept. The same call is given provincesAreCities_,
        // which both region handlers read later, so no province may be clicked before this has
        // run.
        if (useredit_year->count() == 0)
            for (const RegionList::Entry* e : regions().provinces(kCountry, &provincesAreCities_))
                useredit_year->addItem(e->name);
        // Clearing the visible label is not enough: the submit check and the city handler take the
        // province from the current row.
        useredit_year->setCurrentRow(-1);
        useredit_year_->clear();
        useredit_month->clear();
        useredit_day->clear();
        useredit_month->setEnabled(false);
        useredit_day->setEnabled(false);
    });
}

// isHidden() is the list's own flag and does not depend on whether the page around it is on the
// screen, so each click reliably flips it.
void AmbassadorApplyPage::useredit_year_rectClick() { useredit_year->setVisible(useredit_year->isHidden()); }

void AmbassadorApplyPage::closeRegionList() { useredit_year->hide(); }

// Takes over a province: the city box gets its cities and the district box is emptied, because its
// entries belonged to a city of the former province. The row is also made current here, since
// later steps read it from the list.
void AmbassadorApplyPage::useredit_yearClick(int row)
{
    guarded("AmbassadorApplyPage.useredit_yearClick", [&] {
        if (row < 0 || row >= useredit_year->count())
            return;
        // The form's own lists: the profile's choice of region stays as the user left it.
        fillChoices(*useredit_month, provincesAreCities_ ? QList<const RegionList::Entry*>() : regions().cities(kCountry, row));
        useredit_month->setEnabled(true);
        useredit_day->clear();
        useredit_day->setEnabled(false);
        useredit_year->setCurrentRow(row);
        useredit_year_->setText(useredit_year->item(row)->text());
        useredit_year->hide();
    });
}

// Fills the districts of the chosen city. They are found by province row and city index together,
// so the province has to be current already. When there are none the box stays empty and disabled,
// which the submit handler takes as no district being needed.
void AmbassadorApplyPage::useredit_monthChange(int index)
{
    guarded("AmbassadorApplyPage.useredit_monthChange", [&] {
        const int province = useredit_year->currentRow();
        fillChoices(*useredit_day, provincesAreCities_ || province < 0 || index < 0
                                       ? QList<const RegionList::Entry*>()
                                       : regions().regions(kCountry, province, index));
        useredit_day->setEnabled(useredit_day->count() > 0);
    });
}

void AmbassadorApplyPage::jifen_apply_btnClick()
{
    guarded("AmbassadorApplyPage.jifen_apply_btnClick", [&] {
        AppState& st = ctx_.state;
        // Holds the message for the first check that fails, in the order of the rows; empty means
        // that all passed. A number of ten characters is present but fails the length test. For
        // the address, a district is demanded only when the box has entries: with three districts
        // and index -1 the form is refused, with an empty box it is not.
        QString refused;
        if (jifen_apply_realname->text().isEmpty())
            refused = QStringLiteral("真实姓名不能为空！");
        else if (jifen_apply_tel->text().isEmpty())
            refused = QStringLiteral("手机号码不能为空！");
        else if (jifen_apply_tel->text().size() != 11)
            refused = QStringLiteral("手机号码输入有误！");
        else if (jifen_apply_occupate->text().isEmpty())
            refused = QStringLiteral("职业不能为空！");
        else if (jifen_apply_position->text().isEmpty())
            refused = QStringLiteral("职位不能为空！");
        else if (useredit_year->currentRow() < 0 || useredit_month->currentIndex() < 0 || jifen_apply_address->text().isEmpty() ||
                 (useredit_day->count() > 0 && useredit_day->currentIndex() < 0))
            refused = kAddressMissing;
        if (!refused.isEmpty()) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, refused);
            return;
        }
        // Without a service nothing is sent or shown, and the form keeps its contents.
        if (!ctx_.service)
            return;
        // Every value is percent-encoded, so a space or a slash in a name stays inside its segment.
        RequestText request(QStringLiteral("integral/submitApply"));
        request.add(QStringLiteral("user_id"), st.UserId)
            .add(QStringLiteral("realname"), jifen_apply_realname->text())
            .add(QStringLiteral("mobile"), jifen_apply_tel->text())
            .add(QStringLiteral("profession"), jifen_apply_occupate->text())
            .add(QStringLiteral("position"), jifen_apply_position->text())
            .add(QStringLiteral("province"), useredit_year->item(useredit_year->currentRow())->text())
            .add(QStringLiteral("city"), useredit_month->currentText());
        // The same test as in the check above, so the district is sent exactly when one had to be
        // chosen.
        if (useredit_day->count() > 0)
            request.add(QStringLiteral("area"), useredit_day->currentText());
        request.add(QStringLiteral("address"), jifen_apply_address->text());
        const std::optional<nlohmann::ordered_json> reply = askService(ctx_, request);
        // No reply ends the attempt here: the status is unchanged and the fields are still filled
        // for another try.
        if (!reply)
            return;
        st.MessageBoxMode = BoxMode::Undim;
        // The two zeros mean different things: the first is the service's code for success, the
        // second the status stored for the user. With any other code the stored status stays as it
        // was.
        if (pointsreply::code(reply) == QLatin1String("0")) {
            st.AmbassadorStatus = QStringLiteral("0");
            showmessages(st, ctx_.windows, QStringLiteral("申请已提交，请耐心等待审核"));
        } else {
            showmessages(st, ctx_.windows, QStringLiteral("请填写完整再提交！"));
        }
    });
}

// Closes the province list on a press beside it. Only presses that no child widget has accepted
// arrive here, such as those on the bare page or the card, so a click on the province button still
// reaches its own toggle.
void AmbassadorApplyPage::mousePressEvent(QMouseEvent* e)
{
    useredit_year->hide();
    MainWindowPage::mousePressEvent(e);
}
