/*
 * Runs one reusable modal box: showMessage stores the mode in the shared AppState, setUp fits text
 * and buttons to it, and a local event loop holds the caller until the box is hidden. A click
 * reads the mode back from AppState and goes to confirm, dismiss or the second button's own
 * handler, which call the host for work outside the box. Hiding ends the wait, through hideEvent,
 * so handlers just hide or close. A handler may show the next message in this same box before the
 * previous wait has returned, so loop_ names the innermost wait and showMessage puts the outer one
 * back.
 */
#include "mainwindow/TMessage_Boxs.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "mainwindow/MessageBoxHost.h"
#include "service/WaitLoop.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"
#include "widgets/SvgPicture.h"
#include "widgets/TitleDrag.h"

#include <QEventLoop>
#include <QLabel>
#include <QToolButton>

TMessage_Boxs::TMessage_Boxs(AppContext& ctx, MessageBoxHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx_(ctx), st_(ctx.state), host_(host)
{
    setObjectName(QStringLiteral("TMessage_Boxs"));
    setWindowTitle(QStringLiteral("Ravossa"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    ScaledLayout1 = makeArea(this, QStringLiteral("ScaledLayout1"), QRect(0, 0, kWidth, kHeight));
    new SvgPicture(ScaledLayout1, QStringLiteral("Message_Box_bg"), QStringLiteral(":/mainwindow/messageBox.svg"),
                   QRect(0, 0, kWidth, kHeight));
    Message_Box_title = new SvgPicture(ScaledLayout1, QStringLiteral("Message_Box_title"),
                                       QStringLiteral(":/mainwindow/messageBoxTitle.svg"), QRect(0, 0, kWidth, 40));
    new TitleDrag(Message_Box_title);

    Message_Box_closebtn = new QToolButton(ScaledLayout1);
    Message_Box_closebtn->setObjectName(QStringLiteral("Message_Box_closebtn"));
    Message_Box_closebtn->setText(QStringLiteral("Ｘ"));
    Message_Box_closebtn->setGeometry(235, 8, 33, 25);
    Message_Box_closebtn->setFont(pixelFont(Message_Box_closebtn->font(), 15));
    Message_Box_closebtn->setCursor(Qt::PointingHandCursor);
    Message_Box_closebtn->setStyleSheet(QStringLiteral(
        "QToolButton { color: %1; background: transparent; border: none; border-radius: 4px; }"
        "QToolButton:hover { background: rgba(255,255,255,0.2); }").arg(palette::white));

    Message_label = makeLabel(ScaledLayout1, QStringLiteral("Message_label"), QString(), 16, QRect(6, 40, 263, 84),
                              Qt::AlignCenter, palette::text);
    Message_label->setWordWrap(true);

    Message_Box_btn = new RectButton(ScaledLayout1, QStringLiteral("Message_Box_btn"), QStringLiteral("确 定"),
                                     QRect(88, 124, 99, 37));
    Message_reportbtn = new RectButton(ScaledLayout1, QStringLiteral("Message_reportbtn"), QStringLiteral("获取报告"),
                                       QRect(30, 124, 98, 37));
    change_pwd_cancel_btn = new RectButton(ScaledLayout1, QStringLiteral("change_pwd_cancel_btn"), QStringLiteral("暂不获取"),
                                           QRect(147, 123, 100, 38), RectButton::Look::Outlined);
    Message_reportbtn->hide();
    change_pwd_cancel_btn->hide();

    jifen_panhanbtn = new QToolButton(ScaledLayout1);
    jifen_panhanbtn->setObjectName(QStringLiteral("jifen_panhanbtn"));
    jifen_panhanbtn->setText(QStringLiteral("（详情请看排行榜规则）"));
    jifen_panhanbtn->setGeometry(117, 80, 145, 27);
    jifen_panhanbtn->setFont(pixelFont(jifen_panhanbtn->font(), 13));
    jifen_panhanbtn->setCursor(Qt::PointingHandCursor);
    jifen_panhanbtn->setStyleSheet(QStringLiteral(
        "QToolButton { color: #086EF8; background: transparent; border: none; }"
        "QToolButton:hover { text-decoration: underline; }"));
    jifen_panhanbtn->hide();

    // Each lambda keeps its own button, because Message_Box_btnClick tells confirming from
    // dismissing by the kind of button it gets.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Message_Box_btn), static_cast<QAbstractButton*>(change_pwd_cancel_btn),
                               static_cast<QAbstractButton*>(Message_Box_closebtn)})
        connect(b, &QAbstractButton::clicked, this, [this, b] { Message_Box_btnClick(b); });
    connect(Message_reportbtn, &QAbstractButton::clicked, this, &TMessage_Boxs::Message_reportbtnClick);
    connect(jifen_panhanbtn, &QAbstractButton::clicked, this, &TMessage_Boxs::jifen_panhanbtnClick);
}

TMessage_Boxs::~TMessage_Boxs()
{
    // By the time QWidget's destructor runs, hideEvent no longer reaches this class, so the wait
    // is ended here; showMessage then finds its QPointer empty and returns without touching
    // members.
    if (loop_)
        loop_->quit();
}

void TMessage_Boxs::setUp(BoxMode mode, const QString& text)
{
    // The ranking question is the one mode with the rules link, which lies over the lower part of
    // the label (y 80 to 107 inside 40 to 124), so alignment and link follow the same flag.
    const bool rankingQuestion = mode == BoxMode::RankQuit;
    Message_label->setAlignment(rankingQuestion ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // Left-aligned, the question keeps off the box's edges.
    Message_label->setContentsMargins(rankingQuestion ? QMargins(12, 0, 8, 0) : QMargins());
    jifen_panhanbtn->setVisible(rankingQuestion);
    Message_Box_btn->setCaption(QStringLiteral("确 定"));
    // In the two-button modes Message_reportbtn runs its own action while change_pwd_cancel_btn
    // goes through confirm, whatever its caption: "下  载" saves the code, "确  定" lifts the dimming
    // and closes.
    if (mode == BoxMode::PromotionCode) {
        Message_Box_btn->hide();
        Message_reportbtn->setCaption(QStringLiteral("查  看"));
        Message_reportbtn->show();
        change_pwd_cancel_btn->setCaption(QStringLiteral("下  载"));
        change_pwd_cancel_btn->show();
    } else if (mode == BoxMode::GiftExchanged) {
        Message_Box_btn->hide();
        Message_reportbtn->setCaption(QStringLiteral("查看礼物"));
        Message_reportbtn->show();
        change_pwd_cancel_btn->setCaption(QStringLiteral("确  定"));
        change_pwd_cancel_btn->show();
    } else {
        // One button, with the pair left by an earlier showing hidden again. ReportOffer comes
        // here too when it is asked for directly; its two buttons appear when confirm turns
        // ReportCheck into it.
        reset();
    }
    // Messages break their lines with CR (or CR LF, from the service); a plain-text label shows a CR as
    // a space, so each break becomes the one LF the label does break on.
    Message_label->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
}

void TMessage_Boxs::showMessage(BoxMode mode, const QString& text)
{
    guarded("TMessage_Boxs.showmessages", [&] {
        // Once the program is ending nothing asks the user anything: the box would only wait for a
        // quit that has already come.
        if (ctx_.waits.quitting())
            return;
        st_.MessageBoxMode = mode;   // what the buttons will do
        setUp(mode, text);
        host_.show_bg();
        QEventLoop loop;
        // A nested showing, such as a message raised by savePromotionCode, finds the earlier loop
        // here. loop_ must point at the newest one while it waits, since that is the one hideEvent
        // quits.
        const QPointer<QEventLoop> outer = loop_;
        loop_ = &loop;
        show();
        raise();
        activateWindow();
        const QPointer<TMessage_Boxs> self(this);
        // The box may already be hidden again here. A quit() before exec() has no effect, so
        // entering the loop then would mean waiting for a hide that has already happened.
        if (isVisible())
            loop.exec(QEventLoop::DialogExec);
        // The box may have been freed during its wait; then nothing of it may be touched.
        if (!self)
            return;
        // Put back before the hide() below, so that hideEvent quits the outer loop rather than
        // this finished one.
        loop_ = outer;
        if (ctx_.waits.quitting())
            hide();
        // Shown again from one of its own buttons (a save failing from "下  载"): the one closing ends
        // the showing that waits further out too.
        if (outer && isHidden())
            outer->quit();
    });
}

void TMessage_Boxs::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // close() and hide() on a visible box both end up here, which frees the handlers from knowing
    // about the loop. With no showing in progress the pointer is null and nothing happens.
    if (loop_)
        loop_->quit();
}

void TMessage_Boxs::reset()
{
    Message_Box_btn->show();
    Message_reportbtn->hide();
    change_pwd_cancel_btn->hide();
}

// The rectangles confirm, the speed button "Ｘ" dismisses.
void TMessage_Boxs::Message_Box_btnClick(QObject* sender)
{
    guarded("TMessage_Boxs.Message_Box_btnClick", [&] {
        // Read once, because confirm may itself change the stored mode and a nested message
        // overwrites it.
        const BoxMode mode = st_.MessageBoxMode;
        if (qobject_cast<RectButton*>(sender))
            confirm(mode);
        else
            dismiss(mode);
    });
}

void TMessage_Boxs::confirm(BoxMode mode)
{
    switch (mode) {
    case BoxMode::RecoveryDone:
        host_.closeRecoveryWindow();
        close();
        break;
    case BoxMode::Undim:
    case BoxMode::GiftExchanged:
        host_.close_bg();
        close();
        break;
    case BoxMode::ReportOffer:
        host_.close_bg();
        reset();
        host_.showPage(PageIndex::Report);
        close();
        break;
    case BoxMode::ReportCheck:
        if (host_.reportAvailable()) {
            // The report can be had now: the same box asks for it.
            Message_label->setText(QStringLiteral("可获取健眼报告"));
            Message_Box_btn->hide();
            Message_reportbtn->setCaption(QStringLiteral("获取报告"));
            Message_reportbtn->show();
            change_pwd_cancel_btn->setCaption(QStringLiteral("暂不获取"));
            change_pwd_cancel_btn->show();
            // Changed together with the captions while the box stays open and its wait goes on.
            // The next click is then handled as an offer: Message_reportbtn fetches the report,
            // the other two buttons go to the Report page through confirm.
            st_.MessageBoxMode = BoxMode::ReportOffer;
        } else {
            host_.close_bg();
            reset();
            host_.showPage(PageIndex::Report);
            close();
        }
        break;
    // The three actions that follow a pause touch host_ only when pauseAfterClosing returns true;
    // after false this object may be gone.
    case BoxMode::FatigueSubmit:
        if (pauseAfterClosing())
            host_.submitFatigueTest();
        break;
    case BoxMode::GiftExchange:
        if (pauseAfterClosing())
            host_.exchangeGift();
        break;
    case BoxMode::RankQuit:
        if (pauseAfterClosing())
            host_.quitRank();
        break;
    case BoxMode::PromotionCode:
        // Saving runs while the box is still open, so a message it raises reuses this box in a
        // nested showing. Once that one has been closed, the close() below has nothing left to
        // hide.
        host_.savePromotionCode();
        host_.close_bg();
        close();
        break;
    case BoxMode::ProgrammeDelete:
        host_.deleteLightProgramme();
        host_.close_bg();
        close();
        break;
    case BoxMode::Login:
        host_.userlgoinClick();
        close();
        break;
    default:   // Plain and every mode without a meaning of its own: the dimming and any open panel stay
        close();
        break;
    }
}

// A confirmed action starts a moment after the box has closed, if the box (and with it the main
// window it works over) is still there and the program is not ending.
bool TMessage_Boxs::pauseAfterClosing()
{
    close();
    // close() only tells the waiting loop to quit; showMessage cannot return until this click
    // handler does, so the pause runs inside it. The guard is made before the delay to notice the
    // box being freed or the program ending meanwhile, and being local it can be asked after this
    // object is gone.
    const WaitGuard guard(ctx_.waits, this);
    host_.delay(kPauseMs);
    return !guard.lost();
}

void TMessage_Boxs::dismiss(BoxMode mode)
{
    switch (mode) {
    // For these modes the close button means the same as confirming. With ReportCheck it can
    // therefore leave the box open and turn it into the offer.
    case BoxMode::RecoveryDone:
    case BoxMode::Undim:
    case BoxMode::ReportOffer:
    case BoxMode::ReportCheck:
    case BoxMode::GiftExchanged:
    case BoxMode::Login:
        confirm(mode);
        break;
    // Declining to submit still leads to the Report page.
    case BoxMode::FatigueSubmit:
        host_.close_bg();
        host_.showPage(PageIndex::Report);
        close();
        break;
    case BoxMode::GiftExchange:
    case BoxMode::PromotionCode:
    case BoxMode::ProgrammeDelete:
        host_.close_bg();
        close();
        break;
    default:   // Plain, RankQuit (the friends panel stays open) and the rest
        close();
        break;
    }
}

void TMessage_Boxs::Message_reportbtnClick()
{
    guarded("TMessage_Boxs.Message_reportbtnClick", [&] {
        switch (st_.MessageBoxMode) {
        case BoxMode::ReportOffer:
            reset();
            host_.close_bg();
            hide();
            host_.fetchReport();
            break;
        case BoxMode::GiftExchanged:
            reset();
            host_.close_bg();
            close();
            host_.startListRestyle(RestyleCode::OpenMyGifts);
            break;
        case BoxMode::PromotionCode:
            st_.MessageBoxMode = BoxMode::Plain;
            close();
            host_.close_bg();
            host_.showPromotionCode();
            break;
        default:
            break;
        }
    });
}

void TMessage_Boxs::jifen_panhanbtnClick()
{
    guarded("TMessage_Boxs.jifen_panhanbtnClick", [&] {
        // Closing here leaves the quit question unanswered: quitRank is reached only through
        // confirm.
        close();
        host_.openRankingRules();
    });
}

void TMessage_Boxs::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Placed at each showing rather than once, because the main window may have moved or been
    // resized since.
    guarded("TMessage_Boxs.FormShow", [&] { placeOverMainWindow(); });
}

// Centred over the main window's page area.
void TMessage_Boxs::placeOverMainWindow()
{
    if (QWidget* main = host_.widget())
        move(centredOverPageArea(*main, host_.leftPanelWidth(), size(), st_.UiScaleY));
}
