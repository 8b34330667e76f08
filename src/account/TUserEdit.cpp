/*
 * Shows the logged-in user's account data and lets the user edit, save and give it a new avatar.
 * Two areas of ten matching rows share one place in the window: labels for display and fields for
 * editing, of which one is shown at a time. The show... methods fill both from outside, and the
 * edit button swaps the areas. Saving reads the edit fields, sends one request and, on success,
 * logs in again with the number and password in those fields. An avatar goes to the service as
 * soon as it is picked, and st_.PictureUrl carries that fact to the save.
 */
#include "account/TUserEdit.h"

#include "account/AccountRules.h"
#include "account/RegionList.h"
#include "account/Tuserforget.h"
#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/LoginDialogPort.h"
#include "core/ShowMessages.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/UploadLimits.h"
#include "widgets/AvatarPicture.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PasswordEdit.h"
#include "widgets/PictureList.h"
#include "widgets/RectButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kTitleHeight = 60;
constexpr int kRowHeight = 46;
constexpr int kRowTop = 20;
constexpr int kValueX = 120;
// Both areas use this rectangle, so a row keeps its place when they are swapped. The ten rows need
// 468 of the 600 pixels; the rest leaves room for the edit button at y 560.
const QRect kLayoutArea(260, 80, 560, 600);
// The edit button lies at 260 + 45 = 305 in window coordinates and is 110 wide, so it ends at 415
// and leaves a gap of 30 before this x.
constexpr int kCommitBeside = 445;   // beside "修改" in the display layout
const QString kHiddenPassword = QStringLiteral("******");

// The index is the row number in both areas. captionColumn and buildDisplayLayout count to ten by
// a literal, so adding or moving a caption means changing them and the rowY() numbers in
// buildEditLayout as well.
const QString kCaptions[] = {QStringLiteral("昵称："),     QStringLiteral("用户账号："), QStringLiteral("用户身份："),
                             QStringLiteral("手机号码："), QStringLiteral("登录密码："), QStringLiteral("性别："),
                             QStringLiteral("出生年月："), QStringLiteral("眼健康状况："), QStringLiteral("所在地："),
                             QStringLiteral("邮箱：")};

// Rows count from 0 and the result is relative to the layout area: row 6 gives 20 + 6 * 46 = 296.
// Add the top of kLayoutArea to get window coordinates.
int rowY(int row) { return kRowTop + row * kRowHeight; }

// The length limits are for typing: a value the service or a dialog puts in stays whole, or the next
// save would send it cut short (and a password cut short is a changed password).
void setWhole(QLineEdit* edit, int typingLimit, const QString& text)
{
    // The limit has to be raised before setText, which cuts text at the current maximum. With a
    // limit of 12, a text of 15 characters makes the maximum 15, and a later one of 8 brings it
    // back to 12.
    edit->setMaxLength(qMax(typingLimit, int(text.size())));
    edit->setText(text);
}

constexpr int kNameLimit = 12;
constexpr int kMobileLimit = 12;
constexpr int kPasswordLimit = 12;
constexpr int kMailLimit = 25;

// The window's check boxes, reached by their mark: a file dialog or message box opened over the window
// must keep its own check boxes.
const char* const kCheckProperty = "profileCheck";
// The %1 is filled with the text colour once, when the program starts. The attribute selector
// matches only boxes on which buildEditLayout has set the property to true.
const QString kCheckStyle = QStringLiteral(
    "QCheckBox[profileCheck=\"true\"] { color: %1; background: transparent; spacing: 6px; }"
    "QCheckBox[profileCheck=\"true\"]:disabled { color: #B0B8C1; }"
    "QCheckBox[profileCheck=\"true\"]::indicator { width: 18px; height: 18px; }"
    "QCheckBox[profileCheck=\"true\"]::indicator:unchecked { image: url(:/mainwindow/checkOff.svg); }"
    "QCheckBox[profileCheck=\"true\"]::indicator:checked { image: url(:/mainwindow/checkOn.svg); }").arg(palette::text);

QLabel* valueLabel(QWidget* parent, const QString& name, int row)
{
    return makeLabel(parent, name, QString(), 15, QRect(kValueX, rowY(row), 420, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     palette::text);
}

// Object names count from 1 while rows count from 0, so the caption of row 0 is named with the
// suffix 1. The prefix keeps the names of the two areas apart.
void captionColumn(QWidget* parent, const QString& prefix)
{
    for (int i = 0; i < 10; ++i)
        makeLabel(parent, prefix + QString::number(i + 1), kCaptions[i], 15, QRect(0, rowY(i), 110, 34),
                  Qt::AlignRight | Qt::AlignVCenter, palette::grey);
}

// The list starts hidden, because a child made before its window is shown would otherwise appear
// together with it.
QListWidget* popupList(QWidget* parent, const QString& name, QRect geometry)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setStyleSheet(popupListStyle());
    l->setFont(pixelFont(l->font(), 14));
    l->hide();
    return l;
}

QComboBox* choice(QWidget* parent, const QString& name, QRect geometry)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    markChoice(c);
    c->setFont(pixelFont(c->font(), 14));
    return c;
}

}  // namespace

// regions_ is a reference, so the built-in region list has to outlive this window. The body builds
// both areas first, since the country list, the commit button's placing and showDisplayLayout()
// all work on controls made there.
TUserEdit::TUserEdit(PageHost& host)
    : AccountDialog(host, QStringLiteral("TUserEdit"), QStringLiteral("账号信息"), QSize(kWidth, kHeight), kTitleHeight,
                    kCheckStyle + markedChoiceStyle()),
      regions_(RegionList::builtIn())
{
    setWindowModality(Qt::ApplicationModal);
    useredit_titlebg = titleBand();
    useredit_titlebg->setObjectName(QStringLiteral("useredit_titlebg"));
    closeButton()->setObjectName(QStringLiteral("Close_btn"));
    connect(closeButton(), &QAbstractButton::clicked, this, &QWidget::close);

    useredit_logo = new QLabel(this);
    useredit_logo->setObjectName(QStringLiteral("useredit_logo"));
    useredit_logo->setGeometry(90, 110, 110, 110);
    useredit_logo->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so eventFilter() watches for the press on the picture. It
    // leads to the same handler as the button below.
    useredit_logo->installEventFilter(this);
    useredit_editpic = new RectButton(this, QStringLiteral("useredit_editpic"), QStringLiteral("修 改 图 片"),
                                      QRect(85, 236, 120, 34), RectButton::Look::Outlined, 13);
    connect(useredit_editpic, &QAbstractButton::clicked, this, &TUserEdit::useredit_logoClick);

    buildDisplayLayout();
    buildEditLayout();

    useredit_commit = new RectButton(this, QStringLiteral("useredit_commit"), QStringLiteral("确 定"),
                                     QRect(kCommitBeside, 640, 110, 38));
    connect(useredit_commit, &QAbstractButton::clicked, this, &TUserEdit::useredit_commitClick);

    // An empty string means that the dialog was cancelled, and useredit_logoClick() then stops
    // without a message. A replacement has to keep to that.
    chooseAvatarFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("图片 (*.jpg *.bmp)"));
    };

    // The country list (one country, kept hidden) and its provinces.
    for (const RegionList::Entry& country : regions_.countries()) {
        // Names and codes are added in step, so that row i of the list belongs to CouRegCode[i].
        useredit_country->addItem(country.name);
        CouRegCode << country.code;
    }
    // An index of -1 leaves nothing chosen when the region list holds no country.
    useredit_country->setCurrentIndex(useredit_country->count() > 0 ? 0 : -1);
    loadProvinces();
    // Comes last because it moves the commit button, hides the picture button and closes the
    // pop-ups, all of which must exist by now.
    showDisplayLayout();
}

void TUserEdit::buildDisplayLayout()
{
    useredit_info_layout = makeArea(this, QStringLiteral("useredit_info_layout"), kLayoutArea);
    captionColumn(useredit_info_layout, QStringLiteral("useredit_info_caption"));
    // The two arrays run in parallel and in the order of kCaptions. Entry 3, for instance, stores
    // the label useredit_tel in row 3, beside the caption for the mobile number. Swapping entries
    // in one array alone puts a value beside the wrong caption or under the wrong object name.
    QLabel** values[] = {&useredit_nickname, &useredit_username, &useredit_iden, &useredit_tel,  &useredit_pwd,
                         &useredit_sex,      &useredit_birth,    &useredit_eye,  &useredit_area, &useredit_email};
    const char* names[] = {"useredit_nickname", "useredit_username", "useredit_iden", "useredit_tel",  "useredit_pwd",
                           "useredit_sex",      "useredit_birth",    "useredit_eye",  "useredit_area", "useredit_email"};
    for (int i = 0; i < 10; ++i)
        *values[i] = valueLabel(useredit_info_layout, QString::fromLatin1(names[i]), i);
    useredit_edit = new RectButton(useredit_info_layout, QStringLiteral("useredit_edit"), QStringLiteral("修改"),
                                   QRect(45, 560, 110, 38), RectButton::Look::Outlined);
    connect(useredit_edit, &QAbstractButton::clicked, this, &TUserEdit::useredit_editClick);
}

// Builds a button that looks like a closed drop-down box. The chosen text lives in a child label
// handed back through text, not in the button's own text, so callers read and write the value
// there. For a box 110 wide the label runs from 8 to 88, exactly where the arrow begins.
QPushButton* TUserEdit::popupBox(QWidget* parent, const QString& name, QRect geometry, QLabel** text, const QString& textName)
{
    auto* box = new QPushButton(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setCursor(Qt::PointingHandCursor);
    markChoice(box);
    *text = makeLabel(box, textName, QString(), 14, QRect(8, 0, geometry.width() - 30, geometry.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, palette::text);
    (*text)->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* arrow = new QLabel(box);
    arrow->setObjectName(name + QStringLiteral("_arrow"));
    arrow->setGeometry(geometry.width() - 22, (geometry.height() - 6) / 2, 10, 6);
    // Like the text label, the arrow lets the mouse through, so a press on it counts as a press on
    // the box.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    PictureList::renderOnFirstShow(arrow, QStringLiteral(":/account/dropArrow.svg"), QSize(10, 6), devicePixelRatioF());
    return box;
}

// Rows 0 to 9 have to match the captions. Most controls are children of the layout area and use
// its coordinates, but the pop-ups are children of the window and add the area's corner. The
// province list goes above its box: that box starts at 80 + 388 = 468 and the list covers 244 to
// 464, whereas 220 pixels below the box would pass the window's height of 709.
void TUserEdit::buildEditLayout()
{
    QWidget* l = useredit_edit_layout = makeArea(this, QStringLiteral("useredit_edit_layout"), kLayoutArea);
    captionColumn(l, QStringLiteral("useredit_edit_caption"));

    auto edit = [l](const QString& name, int maxLength, QRect geometry) {
        auto* e = new QLineEdit(l);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setGeometry(geometry);
        styleEdit(e);
        return e;
    };
    useredit_nickname_edit = edit(QStringLiteral("useredit_nickname_edit"), kNameLimit, QRect(kValueX, rowY(0), 220, 34));
    makeLabel(l, QStringLiteral("useredit_nickname_hint"), QStringLiteral("（12个字符或6个汉字）"), 13,
              QRect(350, rowY(0), 200, 34), Qt::AlignLeft | Qt::AlignVCenter, palette::muted);
    // Account and identity are plain labels here too, so they can be seen but not changed, and the
    // save does not send them.
    useredit_username_edit = valueLabel(l, QStringLiteral("useredit_username_edit"), 1);
    useredit_iden_edit = valueLabel(l, QStringLiteral("useredit_iden_edit"), 2);

    useredit_tel_edit = edit(QStringLiteral("useredit_tel_edit"), kMobileLimit, QRect(kValueX, rowY(3), 220, 34));
    useredit_tel_btn = new RectButton(l, QStringLiteral("useredit_tel_btn"), QStringLiteral("更 换"),
                                      QRect(350, rowY(3), 80, 34), RectButton::Look::Filled, 14);
    connect(useredit_tel_btn, &QAbstractButton::clicked, this, &TUserEdit::useredit_tel_btnClick);

    useredit_pwd_edit = new PasswordEdit(l, QStringLiteral("useredit_pwd_edit"));
    useredit_pwd_edit->setMaxLength(kPasswordLimit);
    useredit_pwd_edit->setGeometry(kValueX, rowY(4), 220, 34);
    styleEdit(useredit_pwd_edit);
    useredit_pwd_btn = new RectButton(l, QStringLiteral("useredit_pwd_btn"), QStringLiteral("修 改"),
                                      QRect(350, rowY(4), 80, 34), RectButton::Look::Filled, 14);
    connect(useredit_pwd_btn, &QAbstractButton::clicked, this, &TUserEdit::useredit_pwd_btnClick);

    useredit_sex_boy = new QCheckBox(QStringLiteral("男"), l);
    useredit_sex_girl = new QCheckBox(QStringLiteral("女"), l);
    useredit_sex_boy->setObjectName(QStringLiteral("useredit_sex_boy"));
    useredit_sex_girl->setObjectName(QStringLiteral("useredit_sex_girl"));
    useredit_sex_boy->setGeometry(kValueX, rowY(5), 70, 34);
    useredit_sex_girl->setGeometry(kValueX + 80, rowY(5), 70, 34);
    // Both boxes must exist before either is connected, because the handler of one sets the other.
    for (QCheckBox* b : {useredit_sex_boy, useredit_sex_girl}) {
        b->setProperty(kCheckProperty, true);
        b->setFont(pixelFont(b->font(), 15));
        connect(b, &QCheckBox::toggled, this, [this, b] { useredit_sexChange(b); });
    }
    // The signal is already connected, so this also runs useredit_sexChange(), which leaves the
    // other box unticked. From here on exactly one of the two is ticked.
    useredit_sex_boy->setChecked(true);

    useredit_birth_year = popupBox(l, QStringLiteral("useredit_birth_year"), QRect(kValueX, rowY(6), 110, 34),
                                   &useredit_birth_year_, QStringLiteral("useredit_birth_year_"));
    connect(useredit_birth_year, &QPushButton::clicked, this, &TUserEdit::useredit_birth_yearClick);
    makeLabel(l, QStringLiteral("useredit_birth_year_unit"), QStringLiteral("年"), 15, QRect(kValueX + 114, rowY(6), 20, 34));
    useredit_birth_month = choice(l, QStringLiteral("useredit_birth_month"), QRect(kValueX + 140, rowY(6), 70, 34));
    // Months are added in order, so the index is the month minus one; showBirthMonth() relies on
    // it.
    for (int m = 1; m <= 12; ++m)
        useredit_birth_month->addItem(QString::number(m));
    makeLabel(l, QStringLiteral("useredit_birth_month_unit"), QStringLiteral("月"), 15, QRect(kValueX + 214, rowY(6), 20, 34));

    useredit_eye_edit = popupBox(l, QStringLiteral("useredit_eye_edit"), QRect(kValueX, rowY(7), 320, 34),
                                 &useredit_eye_edit_, QStringLiteral("useredit_eye_edit_"));
    connect(useredit_eye_edit, &QPushButton::clicked, this, &TUserEdit::useredit_eye_editClick);

    useredit_country = choice(l, QStringLiteral("useredit_country"), QRect(0, 0, 10, 10));
    // The country has no place on the page. The list is kept only to hold the current choice.
    useredit_country->hide();
    useredit_year_rect = popupBox(l, QStringLiteral("useredit_year_rect"), QRect(kValueX, rowY(8), 110, 34),
                                  &useredit_year_, QStringLiteral("useredit_year_"));
    connect(useredit_year_rect, &QPushButton::clicked, this, &TUserEdit::useredit_year_rectClick);
    useredit_month = choice(l, QStringLiteral("useredit_month"), QRect(kValueX + 120, rowY(8), 130, 34));
    useredit_day = choice(l, QStringLiteral("useredit_day"), QRect(kValueX + 260, rowY(8), 160, 34));
    // activated is sent only when the user picks an entry, so filling the list or setting its
    // index from code does not start the handler.
    connect(useredit_month, &QComboBox::activated, this, &TUserEdit::useredit_monthChange);
    // A combo box takes the mouse press itself, so it would not come up to mousePressEvent(). The
    // filter is what closes the pop-ups when one of these two is pressed.
    for (QComboBox* c : {useredit_month, useredit_day})
        c->installEventFilter(this);

    useredit_email_edit = edit(QStringLiteral("useredit_email_edit"), kMailLimit, QRect(kValueX, rowY(9), 320, 34));

    // The pop-up lists belong to the window, so that they lie over everything, the buttons included.
    const QPoint at = kLayoutArea.topLeft();
    // Opens below its box: the box ends at 80 + 296 + 34 = 410 and the list covers 422 to 642.
    useredit_birth_year_rect = popupList(this, QStringLiteral("useredit_birth_year_rect"),
                                         QRect(at + QPoint(kValueX, rowY(7)), QSize(110, 220)));
    connect(useredit_birth_year_rect, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { useredit_birth_year_rectClick(useredit_birth_year_rect->row(item)); });

    auto* eyePanel = new QFrame(this);
    eyePanel->setObjectName(QStringLiteral("useredit_eye_rect"));
    eyePanel->setGeometry(QRect(at + QPoint(kValueX, rowY(8)), QSize(320, 132)));
    eyePanel->setStyleSheet(QStringLiteral(
        "QFrame#useredit_eye_rect { background: %1; border: 1px solid %2; border-radius: 4px; }")
                                .arg(palette::white, palette::accent));
    eyePanel->setAttribute(Qt::WA_NoMousePropagation);   // a click inside is no click on the background
    useredit_eye_rect = eyePanel;
    // Two columns filled row by row: box 3 goes to x 14 + 150 = 164 and y 10 + 32 = 42. The last
    // row ends at 102, just above the hint at 104. The same index picks the caption, the array
    // slot and the number given to the handler, so the order of kEyeCaptions matters.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QCheckBox(profile::kEyeCaptions[size_t(i)], useredit_eye_rect);
        b->setObjectName(QStringLiteral("useredit_eye_check%1").arg(i + 1));
        b->setProperty(kCheckProperty, true);
        b->setGeometry(14 + (i % 2) * 150, 10 + (i / 2) * 32, 150, 28);
        b->setFont(pixelFont(b->font(), 14));
        connect(b, &QCheckBox::toggled, this, [this, i] { useredit_eye_checkChange(i); });
        useredit_eye_check[size_t(i)] = b;
    }
    makeLabel(useredit_eye_rect, QStringLiteral("useredit_eye_hint"), QStringLiteral("*除正常选项外其余为多选"), 12,
              QRect(14, 104, 290, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#E0583C"));
    useredit_eye_rect->hide();

    // The province list opens upwards: below its box the window ends.
    useredit_year = popupList(this, QStringLiteral("useredit_year"), QRect(at + QPoint(kValueX, rowY(8) - 224), QSize(110, 220)));
    connect(useredit_year, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { useredit_yearClick(useredit_year->row(item)); });
}

// ---------------------------------------------------------------------------------------------------
// Showing

void TUserEdit::showModally()
{
    // exec() returns only when the window is closed, so the caller waits here.
    guarded("TUserEdit.showModally", [&] { exec(); });
}

void TUserEdit::showEvent(QShowEvent* e)
{
    AccountDialog::showEvent(e);
    guarded("TUserEdit.FormShow", [&] {
        host_.show_bg();
        // Forgets an upload from an earlier showing. Otherwise the next save would report a new
        // avatar although none was picked this time.
        st_.PictureUrl.clear();
        if (TMain* ball = host_.ball())
            ball->ref_img();
        // A window closed in the middle of editing opens in the display layout again. The edit
        // fields are not reset by this.
        showDisplayLayout();
        selectRegion();
    });
}

void TUserEdit::hideEvent(QHideEvent* e)
{
    AccountDialog::hideEvent(e);
    // Takes back the show_bg() of showEvent(). Doing it on hide covers the close button as well as
    // the close from the commit button.
    guarded("TUserEdit.FormClose", [&] { host_.close_bg(); });
}

void TUserEdit::showDisplayLayout()
{
    // Only x changes, as the button has the same y in both layouts. useredit_editClick() moves it
    // to the middle instead.
    useredit_commit->move(kCommitBeside, useredit_commit->y());
    useredit_edit_layout->hide();
    useredit_info_layout->show();
    useredit_editpic->hide();
    hidePopups();
}

// Asks isHidden() and not isVisible(), because a child of a hidden window is not visible even when
// its own layout is the chosen one.
bool TUserEdit::editing() const { return !useredit_edit_layout->isHidden(); }

// ---------------------------------------------------------------------------------------------------
// What the login writes

void TUserEdit::showAccount(const QString& nickname, const QString& account, const QString& title, const QString& mobile)
{
    // The edit fields go through setWhole() so that a long value from the service is kept whole;
    // the labels have no limit.
    setWhole(useredit_nickname_edit, kNameLimit, nickname);
    useredit_nickname->setText(nickname);
    useredit_username_edit->setText(account);
    useredit_username->setText(account);
    useredit_iden_edit->setText(title);
    useredit_iden->setText(title);
    setWhole(useredit_tel_edit, kMobileLimit, mobile);
    useredit_tel->setText(mobile);
}

void TUserEdit::showPassword(const QString& password)
{
    setWhole(useredit_pwd_edit, kPasswordLimit, password);
    // The label gets six stars whatever the password is, so its length cannot be read off, nor can
    // one see that it is empty.
    useredit_pwd->setText(kHiddenPassword);
}

void TUserEdit::showSex(bool male)
{
    // Both boxes are set here, so their signals are held back and useredit_sexChange() does not
    // run in between.
    const QSignalBlocker boy(useredit_sex_boy);
    const QSignalBlocker girl(useredit_sex_girl);
    useredit_sex_boy->setChecked(male);
    useredit_sex_girl->setChecked(!male);
    useredit_sex->setText(male ? QStringLiteral("男") : QStringLiteral("女"));
}

void TUserEdit::showBirthYear(const QString& year, int currentYear)
{
    useredit_birth_year_->setText(year);
    // The list is rebuilt before the search, since its last year depends on currentYear: 2020
    // gives 1950 to 2014.
    useredit_birth_year_rect->clear();
    useredit_birth_year_rect->addItems(profile::birthYears(currentYear));
    const QList<QListWidgetItem*> found = useredit_birth_year_rect->findItems(year, Qt::MatchExactly);
    // A year outside the list leaves no row selected, yet the box still shows it. The save reads
    // the box and not the list, so such a year is sent unchanged.
    useredit_birth_year_rect->setCurrentRow(found.isEmpty() ? -1 : useredit_birth_year_rect->row(found.first()));
    useredit_birth_year_rect->hide();
}

void TUserEdit::showBirthMonth(const QString& year, int month)
{
    // Month 5 becomes index 4. A month of 0 would give -1, and the box would then have no choice
    // and an empty text.
    useredit_birth_month->setCurrentIndex(month - 1);
    useredit_birth->setText(year + QStringLiteral("年") + QString::number(month) + QStringLiteral("月"));
}

void TUserEdit::showEyeStatus(const QString& text)
{
    useredit_eye_edit_->setText(text);
    useredit_eye->setText(text);
    // The text is the stored form and the ticks are worked out from it, so both must be set
    // together. The save sends the text.
    applyEyeBoxes(profile::eyeBoxesFor(text));
}

// Sets the display label only. The choices in the edit layout are a separate matter, seen to by
// selectRegion() on each showing.
void TUserEdit::showRegion(const QString& text) { useredit_area->setText(text); }

void TUserEdit::showMail(const QString& mail)
{
    setWhole(useredit_email_edit, kMailLimit, mail);
    useredit_email->setText(mail);
}

// These two read the edit fields, so they give what has been typed, saved or not.
QString TUserEdit::mobile() const { return useredit_tel_edit->text(); }
QString TUserEdit::password() const { return useredit_pwd_edit->text(); }
// The two setters change the edit field alone. The display label keeps its old value until
// showAccount() or showPassword() is called.
void TUserEdit::setMobile(const QString& mobile) { setWhole(useredit_tel_edit, kMobileLimit, mobile); }
void TUserEdit::setPassword(const QString& password) { setWhole(useredit_pwd_edit, kPasswordLimit, password); }

// ---------------------------------------------------------------------------------------------------
// Editing

void TUserEdit::useredit_editClick()
{
    guarded("TUserEdit.useredit_editClick", [&] {
        useredit_info_layout->hide();
        useredit_edit_layout->show();
        // With a width of 855 and a button of 110 this gives 745 / 2 = 372, rounded down.
        useredit_commit->move((kWidth - useredit_commit->width()) / 2, useredit_commit->y());
        useredit_editpic->show();
        hidePopups();
    });
}

void TUserEdit::useredit_sexChange(QCheckBox* box)
{
    guarded("TUserEdit.useredit_sexChange", [&] {
        QCheckBox* other = box == useredit_sex_boy ? useredit_sex_girl : useredit_sex_boy;
        // Without the blocker the change of the other box would call this handler again. Unticking
        // a box ticks its partner, so the pair cannot end up with neither chosen.
        const QSignalBlocker block(other);
        other->setChecked(!box->isChecked());
    });
}

void TUserEdit::useredit_tel_btnClick()
{
    // Passes on the number now in the edit field, including one typed but not saved.
    guarded("TUserEdit.useredit_tel_btnClick", [&] { host_.openPhoneChange(mobile()); });
}

void TUserEdit::useredit_pwd_btnClick()
{
    guarded("TUserEdit.useredit_pwd_btnClick", [&] { host_.openRecovery(Tuserforget::kFromProfile); });
}

// ---------------------------------------------------------------------------------------------------
// Avatar and save

void TUserEdit::useredit_logoClick()
{
    guarded("TUserEdit.useredit_logoClick", [&] {
        // The picture stays clickable in the display layout, so the handler itself has to turn
        // such a click away.
        if (!editing() || !ctx_.service || !chooseAvatarFile)
            return;
        const QString file = chooseAvatarFile(this);
        if (file.isEmpty())
            return;
        // The size is checked before anything is sent, so a file that is too large leaves the
        // service and PictureUrl untouched.
        if (uploads::tooLarge(file)) {
            st_.MessageBoxMode = BoxMode::Plain;
            showmessages(st_, ctx_.windows, uploads::tooLargeText());
            return;
        }
        TMain* ball = host_.ball();
        // The upload names the user but changes none of the other fields. The ball may be null, so
        // the error callback checks it before each use.
        st_.LastReply = postpicture(st_, *ctx_.service, file,
                                    RequestText(QStringLiteral("user/updateHeadUrl")).add(QStringLiteral("user_id"), st_.UserId),
                                    [ball](const QString& message) {
                                        if (ball)
                                            ball->messerror(message);
                                    });
        QStringList info;
        // Any result but "0" ends here, before PictureUrl is set, so a failed upload does not
        // count as a new avatar in the save.
        if (json_info(st_, ctx_.windows, st_.LastReply, {QStringLiteral("data")}, info) != QLatin1String("0"))
            return;
        st_.PictureUrl = jsontostr(info.value(0));
        QImage picture;
        // If the picture cannot be fetched back, the old one stays on the page, but PictureUrl is
        // already set and the save still reports the upload.
        if (savepics(*ctx_.service, st_.PictureUrl, picture))
            useredit_logo->setPixmap(QPixmap::fromImage(picture).scaled(useredit_logo->size(), Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation));
    });
}

void TUserEdit::useredit_commitClick()
{
    guarded("TUserEdit.useredit_commitClick", [&] {
        // In the display layout the same button only closes the window; nothing is sent.
        if (!editing()) {
            close();
            return;
        }
        profile::Fields f;
        f.userId = st_.UserId;
        f.nickname = useredit_nickname_edit->text();
        f.mobile = mobile();
        f.password = password();
        f.male = useredit_sex_boy->isChecked();
        // Set only by an upload that succeeded since the window was last shown.
        f.avatarUploaded = !st_.PictureUrl.isEmpty();
        f.birthYear = useredit_birth_year_->text();
        f.birthMonth = useredit_birth_month->currentText();
        f.eyeStatus = useredit_eye_edit_->text();
        // Province, city and district are sent by name, and one with no choice stays at the
        // default of its field in f.
        if (useredit_year->currentRow() >= 0 && useredit_year->currentItem())
            f.province = useredit_year->currentItem()->text();
        if (useredit_month->currentIndex() >= 0)
            f.city = useredit_month->currentText();
        if (useredit_day->currentIndex() >= 0)
            f.area = useredit_day->currentText();
        f.mail = useredit_email_edit->text();

        // LastReply holds the request text at this point, not an answer; it is appended to the
        // address on the next line.
        st_.LastReply = profile::parameters(f);
        const QString reply = ctx_.service ? ctx_.service->idhttp_get(QStringLiteral("user/updateUserInfo/") + st_.LastReply)
                                           : QString();
        st_.MessageBoxMode = BoxMode::Plain;
        // Without a service the reply is an empty string and takes this path too. Returning here
        // keeps the edit layout open with the entries as they are.
        if (reply != QLatin1String("ok")) {
            showmessages(st_, ctx_.windows, QStringLiteral("更新不成功，麻烦检查一下网络！"));
            return;
        }
        if (LoginDialogPort* login = ctx_.windows.loginDialog(true)) {
            // The credentials must be in place before the login is started, since the number or
            // the password may just have been changed.
            login->setCredentials(mobile(), password());
            login->Message_Userlogin_btnClick();
        }
        showDisplayLayout();
        if (!st_.PictureUrl.isEmpty()) {
            // If no avatar picture is held, the one put there by the upload stays.
            if (!st_.AvatarPicture.isNull())
                useredit_logo->setPixmap(QPixmap::fromImage(st_.AvatarPicture)
                                             .scaled(useredit_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            if (TMain* ball = host_.ball())
                ball->ref_img();
        }
        useredit_editpic->hide();
        st_.MessageBoxMode = BoxMode::Plain;
        showmessages(st_, ctx_.windows, QStringLiteral("保存成功！"));
    });
}

// ---------------------------------------------------------------------------------------------------
// Pointer

// A click on the background closes the pop-up lists.
void TUserEdit::mousePressEvent(QMouseEvent* e)
{
    // Presses that a child control does not take arrive here. The base class still gets the event
    // afterwards.
    hidePopups();
    AccountDialog::mousePressEvent(e);
}

// Looks at presses on the watched controls without swallowing them; what becomes of the event is
// left to the base class. On the picture only the left button starts an upload.
bool TUserEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == useredit_month || watched == useredit_day)
            hidePopups();
        else if (watched == useredit_logo && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            useredit_logoClick();
    }
    return AccountDialog::eventFilter(watched, event);
}

// Draws on the same label that the upload and the save write to, so the latest of the three is
// what the user sees.
void TUserEdit::showAvatar(const QImage& avatar) { showAvatarOn(useredit_logo, avatar); }
