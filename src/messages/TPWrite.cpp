/*
 * Shows a frameless modal window in which the user picks one of five steps in each of three rows,
 * sends the picks and reads the outcome. Two areas of the same size take turns: Layout1 with the
 * options and Layout2 with the result. The options are numbered 1 to 15 row by row, and the row
 * and step of a button are worked out from that number. execFirstLayout brings up the choice,
 * showEvent places the window and resets the options, and qu_postClick sends them and moves on to
 * showResult. Confirming the result closes the window and starts a login.
 */
#include "messages/TPWrite.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/LoginDialogPort.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "platform/ScreenInfo.h"
#include "service/ReplyReader.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "widgets/OptionButton.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/PictureList.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"
#include "widgets/TitleDrag.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <cmath>

namespace {

constexpr int kTitleHeight = 44;
const QSize kLogoSize(100, 100);

struct Row {
    QString caption;
    QString options[TPWrite::kOptions];
};
// The order is part of the request: qu_postClick reads row 0 as light, row 1 as colour and row 2
// as speed, and an option's place from the left, 1 to 5, is the value sent.
const Row kRowTexts[TPWrite::kRows] = {
    {QStringLiteral("光盒亮度"), {QStringLiteral("太 暗"), QStringLiteral("较 暗"), QStringLiteral("适 中"), QStringLiteral("较 亮"), QStringLiteral("太 亮")}},
    {QStringLiteral("光盒色温"), {QStringLiteral("太 冷"), QStringLiteral("较 冷"), QStringLiteral("适 中"), QStringLiteral("较 暖"), QStringLiteral("太 暖")}},
    {QStringLiteral("变化速度"), {QStringLiteral("太 慢"), QStringLiteral("较 慢"), QStringLiteral("适 中"), QStringLiteral("较 快"), QStringLiteral("太 快")}},
};
constexpr int kMiddle = 3;   // "适 中"

// Numbers 1–5 give row 0, 6–10 row 1 and 11–15 row 2. Without the - 1, the last option of a row
// would fall into the next: 10 / 5 is 2, while (10 - 1) / 5 is 1.
int rowOf(int number) { return (number - 1) / TPWrite::kOptions; }

}  // namespace

TPWrite::TPWrite(AppContext& ctx, PageHost& host)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), host_(host)
{
    setObjectName(QStringLiteral("TPWrite"));
    setWindowTitle(QStringLiteral("光源优化"));
    // Leaves the corners outside the rounded outline see-through; paintEvent draws the white body
    // itself.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFixedSize(kWidth, kHeight);

    pw_title = new SvgPicture(this, QStringLiteral("pw_title"), QStringLiteral(":/messages/windowTitle.svg"),
                              QRect(0, 0, kWidth, kTitleHeight));
    new TitleDrag(pw_title);
    pw_title_label = makeLabel(pw_title, QStringLiteral("pw_title_label"), QStringLiteral("光源优化"), 17,
                               QRect(20, 0, 300, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter, palette::white);
    // The label lies on top of the title bar, so it lets mouse events through to pw_title, where
    // TitleDrag is attached.
    pw_title_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    pw_closebtn = new QToolButton(this);
    pw_closebtn->setObjectName(QStringLiteral("pw_closebtn"));
    pw_closebtn->setText(QStringLiteral("Ｘ"));
    pw_closebtn->setGeometry(kWidth - 46, 9, 33, 26);
    pw_closebtn->setFont(pixelFont(pw_closebtn->font(), 15));
    pw_closebtn->setCursor(Qt::PointingHandCursor);
    pw_closebtn->setStyleSheet(QStringLiteral(
        "QToolButton { color: %1; background: transparent; border: none; border-radius: 4px; }"
        "QToolButton:hover { background: rgba(255,255,255,0.2); }").arg(palette::white));
    connect(pw_closebtn, &QToolButton::clicked, this, &TPWrite::pw_closebtnClick);

    Layout1 = makeArea(this, QStringLiteral("Layout1"), QRect(0, kTitleHeight, kWidth, kHeight - kTitleHeight));
    QLabel* header = makeLabel(Layout1, QStringLiteral("pw_header"), QStringLiteral("Mirel将会根据您的反馈优化光源，给您更舒适的使用感受。"),
                               14, QRect(30, 22, kWidth - 60, 44), Qt::AlignCenter, QStringLiteral("#676767"));
    header->setWordWrap(true);
    for (int row = 0; row < kRows; ++row) {
        const int y = 96 + row * 70;
        makeLabel(Layout1, QStringLiteral("pw_caption%1").arg(row + 1), kRowTexts[row].caption, 15, QRect(36, y, 84, 32),
                  Qt::AlignLeft | Qt::AlignVCenter, palette::text);
        for (int k = 0; k < kOptions; ++k) {
            // Row 1, k = 2 gives number 8, stored at index 7. option(), rowOf() and chosenIn() all
            // rely on this numbering.
            const int number = row * kOptions + k + 1;
            auto* b = new OptionButton(Layout1, number, kRowTexts[row].options[k], QRect(124 + k * 78, y, 68, 32));
            options_[size_t(number - 1)] = b;
            connect(b, &QAbstractButton::clicked, this, [this, b] { Rectangle1Click(b); });
        }
    }
    qu_post = new RectButton(Layout1, QStringLiteral("qu_post"), QStringLiteral("提 交"), QRect((kWidth - 100) / 2, 318, 100, 38));
    connect(qu_post, &QAbstractButton::clicked, this, &TPWrite::qu_postClick);

    Layout2 = makeArea(this, QStringLiteral("Layout2"), QRect(0, kTitleHeight, kWidth, kHeight - kTitleHeight));
    pw_logo = new QLabel(Layout2);
    pw_logo->setObjectName(QStringLiteral("pw_logo"));
    pw_logo->setGeometry(QRect(QPoint((kWidth - kLogoSize.width()) / 2, 40), kLogoSize));
    pw_text = makeLabel(Layout2, QStringLiteral("pw_text"), QString(), 20, QRect(0, 160, kWidth, 34), Qt::AlignCenter,
                        palette::text, true);
    pw_memo = makeLabel(Layout2, QStringLiteral("pw_memo"), QString(), 14, QRect(50, 202, kWidth - 100, 48), Qt::AlignCenter,
                        QStringLiteral("#7A848F"));
    pw_memo->setWordWrap(true);
    pw_ok = new RectButton(Layout2, QStringLiteral("pw_ok"), QStringLiteral("确  定"), QRect((kWidth - 100) / 2, 290, 100, 38));
    connect(pw_ok, &QAbstractButton::clicked, this, &TPWrite::pw_okClick);
    // Layout2 covers the same rectangle as Layout1, so one of them has to be hidden at any time.
    Layout2->hide();
}

TPWrite::~TPWrite() = default;

void TPWrite::execFirstLayout()
{
    guarded("TPWrite.execFirstLayout", [&] {
        // Set before exec(), which does not return until the window is closed: an earlier run may
        // have ended on the result page.
        Layout1->show();
        Layout2->hide();
        exec();
    });
}

void TPWrite::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Over the main window when it is open; else where it opens, in the middle of the screen.
void TPWrite::FormShow()
{
    guarded("TPWrite.FormShow", [&] {
        const QWidget* main = host_.widget();
        if (main->isVisible()) {
            move(centredOverPageArea(*main, host_.leftPanelWidth(), size(), ctx_.state.UiScaleY));
        } else {
            const QSize screen = ctx_.screen.size();
            const double s = ctx_.state.UiScaleY;
            // The window's size is scaled before centring. On a 1920 x 1080 screen with a scale of
            // 1, this gives x = (1920 - 542) / 2 = 689 and y = 316.5, rounded to 317.
            move(int(std::lround((screen.width() - kWidth * s) / 2)), int(std::lround((screen.height() - kHeight * s) / 2)));
        }
        // Turns the number back into a step from 1 to 5, so 3, 8 and 13 are chosen and the rest
        // cleared. Picks from an earlier showing are dropped, and each row starts with one choice,
        // which qu_postClick counts on.
        for (OptionButton* b : options_)
            b->setChosen((b->tag() - 1) % kOptions + 1 == kMiddle);
    });
}

// Clears the whole row before setting the clicked button, which is itself in that row; in the
// other order it would lose its mark again. A click on the option already chosen therefore leaves
// it chosen.
void TPWrite::Rectangle1Click(OptionButton* clicked)
{
    guarded("TPWrite.Rectangle1Click", [&] {
        const int row = rowOf(clicked->tag());
        for (OptionButton* b : options_)
            if (rowOf(b->tag()) == row)
                b->setChosen(false);
        clicked->setChosen(true);
    });
}

int TPWrite::chosenIn(int row) const
{
    for (OptionButton* b : options_)
        if (rowOf(b->tag()) == row && b->isChosen())
            return b->tag();
    return 0;
}

void TPWrite::qu_postClick()
{
    // Lives outside the guarded block so that showResult runs in any case; a return before the
    // reply is judged leaves it false.
    bool sent = false;
    guarded("TPWrite.qu_postClick", [&] {
        AppState& st = ctx_.state;
        if (!ctx_.service)
            return;
        // chosenIn gives the number within the window, and the offset of the row brings it back to
        // 1 to 5: options 3, 8 and 14 are sent as light 3, color 8 - 5 = 3 and speed 14 - 10 = 4.
        const int light = chosenIn(0);
        const int colour = chosenIn(1) - kOptions;
        const int speed = chosenIn(2) - 2 * kOptions;
        st.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("question/lightSubmit"))
                                                    .add(QStringLiteral("user_id"), st.UserId)
                                                    .add(QStringLiteral("mode_id"), st.ModeIndex)
                                                    .add(QStringLiteral("light"), light)
                                                    .add(QStringLiteral("color"), colour)
                                                    .add(QStringLiteral("speed"), speed));
        QStringList info;
        // Only the result "0" counts as sent; any other leads to the second result page.
        sent = json_info(st, ctx_.windows, st.LastReply, {}, info) == QLatin1String("0");
    });
    showResult(sent);
}

void TPWrite::showResult(bool sent)
{
    guarded("TPWrite.showResult", [&] {
        // Rendered for the window's own pixel ratio, so the picture stays sharp on a scaled
        // display.
        pw_logo->setPixmap(PictureList::render(sent ? QStringLiteral(":/messages/resultOk.svg") : QStringLiteral(":/messages/resultOffline.svg"),
                                               kLogoSize, devicePixelRatioF()));
        pw_text->setText(sent ? QStringLiteral("您的优化已提交") : QStringLiteral("网络已断开"));
        pw_memo->setText(sent ? QStringLiteral("Mirel将会根据您的反馈优化光源") : QStringLiteral("Mirel无法为您调整光线，请连接网络后再试！"));
        Layout1->hide();
        Layout2->show();
    });
}

void TPWrite::pw_okClick()
{
    guarded("TPWrite.pw_okClick", [&] {
        // accept() hides the window and tells exec() to return, but the login below still runs
        // first, before execFirstLayout gets control back.
        accept();
        if (LoginDialogPort* login = ctx_.windows.loginDialog(true))
            login->Message_Userlogin_btnClick();
    });
}

// Closes without the login that pw_okClick starts, from the choice and the result page alike.
void TPWrite::pw_closebtnClick()
{
    guarded("TPWrite.pw_closebtnClick", [&] { reject(); });
}

void TPWrite::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xCF, 0xDC, 0xE9));
    p.setBrush(Qt::white);
    // The one-pixel pen is centred on the outline. Moving it in by half a pixel on each side, 542
    // x 447 to 541 x 446, keeps the whole border inside the window.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
