/*
 * Runs the report start page: the last test result as a ring picture, buttons to the test, the
 * report and the history, and three usage figures for a chosen period. level_ picks the ring, and
 * the two state buttons themselves record whether a report may be fetched or a test taken.
 * setResultLevel and setReportAvailability change that state from the service's text values, both
 * at login and after a test. Opening the page shows the logged-out texts or, for a known user,
 * repeats the selection in the period list, which reloads the figures.
 */
#include "reports/ReportPage.h"
#include "widgets/NetworkNotice.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Guard.h"
#include "core/ShowMessages.h"
#include "mainwindow/PageHost.h"
#include "reports/TReport.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/ReplyValue.h"
#include "service/ReplyValues.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/ServiceReply.h"
#include "widgets/MarkupText.h"
#include "widgets/PageControls.h"
#include "widgets/Palette.h"
#include "widgets/RectButton.h"
#include "widgets/StateButton.h"
#include "widgets/SvgPicture.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kTagHint = QStringLiteral(
    "建议您按照提示定期进行检测，以便及时了解您的\r视疲劳状况。\r本报告结果通过您的用眼情况、光盒使用情况以及\r"
    "您填写的眼科学国际通用视疲劳测试形成，仅供您\r个人参考，不作为临床诊断依据。如您对报告有疑\r"
    "问，请咨询客服，我们将尽力为您解答；如您感觉\r不适，请及时到正规医院就诊。");
// The [color] tags are not HTML: this text and the next have to go through markupToHtml before
// they reach the label.
const QString kLoggedOutInfo = QStringLiteral(
    "[color=white]点击下方按钮，完成视疲劳检测可以让您马上了解自己是否存在视疲劳的情况。"
    "每月月底至月初完成视疲劳检测还能获取专属的眼健康管理报告。大家调好小闹钟按时过来领取吧！[/color]");
const QString kLoggedInInfo = QStringLiteral(
    "[color=white]回答15道视疲劳自测题，即可了解您近期的视疲劳状况。"
    "每月月底至月初完成检测，还能获取专属的眼健康管理报告。[/color]");
const QString kReportName = QStringLiteral("健眼报告");
// How long report_get_btnClick waits between pressing the left panel's button and asking for the
// report.
constexpr int kReportWaitMs = 200;

const QString kPeriodButtonStyle = QStringLiteral(
    "QPushButton { color: %1; background: %2; border: 1px solid #D5DEE7; border-radius: 15px;"
    " text-align: left; padding-left: 16px; }"
    "QPushButton:hover { border-color: #0FB1EE; }").arg(palette::text, palette::white);
const QString kPeriodListStyle = QStringLiteral(
    "QListWidget { background: %1; border: 1px solid #D5DEE7; border-radius: 6px; outline: none; padding: 2px 0; }"
    "QListWidget::item { color: %2; border: none; }"
    "QListWidget::item:hover { background: %3; color: %4; }"
    "QListWidget::item:selected { background: %5; color: %4; }")
    .arg(palette::white, palette::text, palette::hover, palette::activeText, palette::pressed);

// A usage figure on its card: the value label, its caption and a hint icon with the figure's meaning.
QLabel* figure(QWidget* page, const QString& name, const QString& caption, const QString& icon, const QString& hint, int column)
{
    // Cards are 255 wide at a step of 270, so column 2 runs from 570 to 825, level with the
    // banner's right edge.
    const QRect at(30 + column * 270, 318, 255, 128);
    makeCard(page, name + QStringLiteral("_card"), at, QColor(0xF5, 0xF9, 0xFD), QColor::fromString(palette::line), 12);
    QWidget* area = makeArea(page, name + QStringLiteral("_area"), at);
    new SvgPicture(area, name + QStringLiteral("_icon"), icon, QRect(22, 24, 40, 40));
    QLabel* c = makeLabel(area, name + QStringLiteral("_caption"), caption, 14, QRect(76, 24, 150, 22),
                          Qt::AlignLeft | Qt::AlignVCenter, palette::caption);
    // Shrinks the label to its text so that the hint icon can follow 6 pixels behind it, whatever
    // the caption's length. This changes the height too, so 22 is set again to keep the text
    // centred on its line.
    c->adjustSize();
    c->setFixedHeight(22);
    auto* tip = new SvgPicture(area, name + QStringLiteral("_hint"), QStringLiteral(":/reports/hint.svg"),
                               QRect(c->x() + c->width() + 6, 27, 16, 16));
    tip->setToolTip(hint);
    // The caller gets only the value label, the one part that changes later; it reads "0" until a
    // reply fills it.
    return makeLabel(area, name, QStringLiteral("0"), 34, QRect(76, 56, 170, 50), Qt::AlignLeft | Qt::AlignVCenter,
                     palette::blue, true);
}

}  // namespace

ReportPage::ReportPage(PageHost& host)
    : MainWindowPage(host, QStringLiteral("ReportPage"), QStringLiteral("健眼报告"), false),
      levels_(QStringLiteral(":/reports/level%1.svg"), 0, 4, QSize(160, 160), host.widget()->devicePixelRatioF())
{
    const QRect banner(30, 16, 795, 232);
    report_bg = new SvgPicture(this, QStringLiteral("report_bg"), QStringLiteral(":/reports/banner.svg"), banner);
    QWidget* top = makeArea(this, QStringLiteral("report_top"), banner);

    report_state = new QLabel(top);
    report_state->setObjectName(QStringLiteral("report_state"));
    report_state->setGeometry(46, 22, 160, 160);
    // "未获取" until a level is known: the ring is never shown empty. Drawn when first shown, since its
    // bold caption would otherwise load the bold CJK face for a page that may never be opened.
    level_ = 0;
    // The lambda reads level_ when it runs, not now, so a level that arrives before the first
    // showing is drawn instead of 0.
    PictureList::setOnFirstShow(report_state, [this] { return levels_.at(level_); });
    makeLabel(top, QStringLiteral("report_state_caption"), QStringLiteral("上次检测结果"), 14, QRect(46, 190, 160, 24),
              Qt::AlignCenter, palette::white);

    report_state_text = makeLabel(top, QStringLiteral("report_state_text"), QStringLiteral("视疲劳检测"), 22,
                                  QRect(252, 30, 460, 34), Qt::AlignLeft | Qt::AlignVCenter, palette::white, true);
    report_state_info = makeLabel(top, QStringLiteral("report_state_info"), QString(), 14, QRect(252, 70, 500, 72),
                                  Qt::AlignLeft | Qt::AlignTop, palette::white);
    report_state_info->setWordWrap(true);
    // The label is given HTML, so the format is fixed here and not guessed from the content.
    report_state_info->setTextFormat(Qt::RichText);
    report_state_info->setText(markupToHtml(kLoggedInInfo));

    report_check_btn = new StateButton(top, QStringLiteral("report_check_btn"), QStringLiteral("开始检测"), QRect(252, 164, 130, 40));
    report_get_btn = new StateButton(top, QStringLiteral("report_get_btn"), QStringLiteral("获取报告"), QRect(398, 164, 130, 40));
    report_history = new RectButton(top, QStringLiteral("report_history"), QStringLiteral("历史报告"), QRect(544, 164, 110, 40),
                                    RectButton::Look::Outlined, 15);
    report_tag = new SvgPicture(top, QStringLiteral("report_tag"), QStringLiteral(":/reports/tip.svg"), QRect(757, 14, 22, 22));
    report_tag->setCursor(Qt::WhatsThisCursor);
    connect(report_check_btn, &QAbstractButton::clicked, this, [this] { report_check_btnClick(report_check_btn); });
    // Passing the button marks a click by the user. With a null sender, report_get_btnClick takes
    // its other path and fetches the report.
    connect(report_get_btn, &QAbstractButton::clicked, this, [this] { report_get_btnClick(report_get_btn); });
    connect(report_history, &QAbstractButton::clicked, this, [this] { host_.openReportHistory(); });

    makeLabel(this, QStringLiteral("report_figures_heading"), QStringLiteral("用眼数据"), 17, QRect(32, 270, 200, 30),
              Qt::AlignLeft | Qt::AlignVCenter, palette::text, true);
    report_use_eye = figure(this, QStringLiteral("report_use_eye"), QStringLiteral("用眼时长（小时）"),
                            QStringLiteral(":/reports/figureScreen.svg"), QStringLiteral("用户累计使用电脑的总时长"), 0);
    report_protect_eye = figure(this, QStringLiteral("report_protect_eye"), QStringLiteral("护眼时长（小时）"),
                                QStringLiteral(":/reports/figureLight.svg"), QStringLiteral("用户累计使用Ravossa的总时长"), 1);
    report_protect_eyetime = figure(this, QStringLiteral("report_protect_eyetime"), QStringLiteral("快速健眼（次）"),
                                    QStringLiteral(":/reports/figureExercise.svg"),
                                    QStringLiteral("用户累计有效启用20s快速健眼功能的总次数"), 2);

    report_btn = new QPushButton(periods().constFirst(), this);
    report_btn->setObjectName(QStringLiteral("report_btn"));
    report_btn->setGeometry(725, 270, 100, 30);
    report_btn->setFont(pixelFont(report_btn->font(), 14));
    report_btn->setCursor(Qt::PointingHandCursor);
    report_btn->setStyleSheet(kPeriodButtonStyle);
    new SvgPicture(report_btn, QStringLiteral("report_btn_arrow"), QStringLiteral(":/reports/arrowDown.svg"), QRect(74, 11, 12, 8));
    connect(report_btn, &QPushButton::clicked, this, &ReportPage::report_btnClick);

    report_list = new QListWidget(this);
    report_list->setObjectName(QStringLiteral("report_list"));
    // Four rows of 22 pixels and 8 more for border and padding make 96, so the periods fit with
    // both scroll bars off. A fifth period would need a taller list.
    report_list->setGeometry(747, 302, 56, 4 * 22 + 8);
    report_list->setFont(pixelFont(report_list->font(), 14));
    report_list->setStyleSheet(kPeriodListStyle);
    report_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    report_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    report_list->setFocusPolicy(Qt::NoFocus);
    for (const QString& period : periods()) {
        auto* item = new QListWidgetItem(period, report_list);
        item->setSizeHint(QSize(54, 22));
        item->setTextAlignment(Qt::AlignCenter);
    }
    // Gives openFromLeftPanel a valid period to load the first time, matching the first text on
    // report_btn.
    report_list->setCurrentRow(0);
    report_list->hide();
    // itemClicked comes from the user's click, not from setCurrentRow, so the handler can select
    // the row without calling itself again.
    connect(report_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { report_listItemClick(report_list->row(item)); });
}

// The order is part of the request: a position plus one is sent as `type`, so "当日" is 1 and "一年"
// is 4. Moving an entry would load the figures of another period under its name.
const QStringList& ReportPage::periods()
{
    static const QStringList p = {QStringLiteral("当日"), QStringLiteral("一周"), QStringLiteral("半年"), QStringLiteral("一年")};
    return p;
}

void ReportPage::openFromLeftPanel()
{
    guarded("ReportPage.report_open", [&] {
        // The hint never changes, so it is set on the first opening only.
        if (!opened_) {
            opened_ = true;
            // The hint's breaks are carriage returns, which a tool tip would show as spaces.
            report_tag->setToolTip(QString(kTagHint).replace(u'\r', u'\n'));
        }
        // For a logged-in user this acts as a click on the period already selected, so each
        // opening asks for fresh figures.
        if (ctx_.state.UserId.isEmpty())
            showLoggedOutState();
        else
            report_listItemClick(report_list->currentRow());
    });
}

void ReportPage::showLoggedOutState()
{
    setResultLevel(QStringLiteral("0"));
    // Neither button is active without a user, unlike after setReportAvailability, which leaves
    // exactly one of them active.
    report_check_btn->setActive(false);
    report_get_btn->setActive(false);
    report_state_text->hide();
    report_state_info->setText(markupToHtml(kLoggedOutInfo));
}

// Restores the heading and text that showLoggedOutState took away. The ring and the buttons are
// not touched; showLoginReportState sets them afterwards.
void ReportPage::showLoggedInTexts()
{
    report_state_text->show();
    report_state_info->setText(markupToHtml(kLoggedInInfo));
}

void ReportPage::report_btnClick()
{
    guarded("ReportPage.report_btnClick", [&] {
        // isHidden() tells the list's own state, whether or not the page around it is on screen,
        // so each click turns the list over.
        report_list->setVisible(report_list->isHidden());
        // The open list reaches from y 302 to 398 and so covers part of the third figure's card,
        // which starts at 318; it has to lie above it.
        report_list->raise();
    });
}

void ReportPage::report_listItemClick(int position)
{
    guarded("ReportPage.report_listItemClick", [&] {
        AppState& st = ctx_.state;
        if (st.UserId.isEmpty()) {
            // The return below skips the hide at the end, so the list is closed here as well.
            report_list->hide();
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("请先登录！"));
            return;
        }
        // currentRow() is -1 when nothing is selected, and openFromLeftPanel passes it on
        // unchecked.
        if (position < 0 || position >= periods().size() || !ctx_.service)
            return;
        // A call from openFromLeftPanel and a click in the list both end with the same row
        // selected and its name on the button.
        report_list->setCurrentRow(position);
        report_btn->setText(periods().at(position));
        const QString reply = ctx_.service->idhttp_get(RequestText(QStringLiteral("report/getEyeData"))
                                                           .add(QStringLiteral("user_id"), st.UserId)
                                                           .add(QStringLiteral("type"), position + 1));
        // Comes before the reply is read, so the notice also follows an empty reply, which counts
        // as no answer.
        networknotice::follow(this, !reply.isEmpty(), st.Offline);
        QStringList values;
        // The figures change only on code "0"; otherwise the labels keep what they showed. The
        // list closes either way.
        if (json_info(st, ctx_.windows, reply,
                      {QStringLiteral("use_eye_time"), QStringLiteral("moist_eye_time"), QStringLiteral("health_eye_count")},
                      values)
            == QLatin1String("0")) {
            report_use_eye->setText(values.at(0));
            report_protect_eye->setText(values.at(1));
            report_protect_eyetime->setText(values.at(2));
        }
        report_list->hide();
    });
}

void ReportPage::report_check_btnClick(QObject* sender)
{
    guarded("ReportPage.report_check_btnClick", [&] {
        AppState& st = ctx_.state;
        if (st.UserId.isEmpty()) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("开始检测，请先登录！"));
            return;
        }
        // The cast gives null for a null sender and for anything that is not a StateButton; both
        // end the call, as does a tag of 0.
        const auto* button = qobject_cast<const StateButton*>(sender);
        if (!button || button->tag() == 0)
            return;
        const std::optional<nlohmann::ordered_json> json = askService(ctx_, RequestText(QStringLiteral("report/getQuestion")).trailingSlash());
        if (!json)
            return;
        const nlohmann::ordered_json& data = json->at("data");
        // Kept for the fatigue test's useredit_submit, which sends it as `q_id` with the answers,
        // so it has to be stored before the test opens.
        st.ExamId = replyText(data.at("id"));
        // A question set with another name opens nothing.
        if (replyText(data.at("name")) == QStringLiteral("视疲劳检测"))
            host_.openFatigueTest(data);
    });
}

void ReportPage::report_get_btnClick(QObject* sender)
{
    guarded("ReportPage.report_get_btnClick", [&] {
        AppState& st = ctx_.state;
        if (st.UserId.isEmpty()) {
            st.MessageBoxMode = BoxMode::Undim;
            showmessages(st, ctx_.windows, QStringLiteral("获取报告，请先登录！"));
            return;
        }
        // Applies to both paths: without an available report, a call with a null sender ends here
        // too.
        if (!report_get_btn->isActive())
            return;
        // The user's click leads through the test; the report itself is offered after it.
        if (sender) {
            // Hands on the button that was clicked, so the tag checked there is that of the sender
            // and not of report_check_btn.
            report_check_btnClick(sender);
            return;
        }
        host_.clickLeftButton(LeftButton::Report);
        host_.delay(kReportWaitMs);
        // Checked after the wait, right before the first use, so it is the state at that moment
        // that counts.
        if (!ctx_.service)
            return;
        const QString reply = ctx_.service->idhttp_get(RequestText(QStringLiteral("report/report")).add(QStringLiteral("user_id"), st.UserId));
        QStringList address;
        // With any code but "0" the stored picture address stays as it was and no window opens.
        if (json_info(st, ctx_.windows, reply, {QStringLiteral("data")}, address) != QLatin1String("0"))
            return;
        st.PictureUrl = address.at(0);
        // The message box that asked for the report has hidden itself before asking.
        QImage picture;
        savepics(*ctx_.service, st.PictureUrl, picture);
        // The window gets its picture and file name before it is shown, in the same order as for a
        // click in the history.
        TReport& window = host_.reportWindow();
        window.setPicture(picture);
        window.setFileName(kReportName);
        window.showPicture();
    });
}

// There is no separate flag: the button's state is the record, so the answer agrees with the last
// setReportAvailability or showLoggedOutState.
bool ReportPage::reportAvailable() const { return report_get_btn->isActive(); }

// The counterpart of showLoggedOutState: it brings back the texts, then sets the ring and the
// buttons from the values of the login.
void ReportPage::showLoginReportState(const QString& lastResult, const QString& isShow)
{
    guarded("ReportPage.showLoginReportState", [&] {
        showLoggedInTexts();
        setResultLevel(lastResult);
        setReportAvailability(isShow);
    });
}

void ReportPage::setResultLevel(const QString& lastResult)
{
    // Plain text from the test's verdict, or the login's text form, where a service that sends its
    // numbers as strings gives "\"2\"".
    std::optional<qint64> level = replyvalue::number(lastResult);
    // The second try is for the quoted form: parsed as JSON, "\"2\"" becomes the string 2, which
    // is then read as the number 2.
    if (!level) {
        if (const std::optional<nlohmann::ordered_json> value = parseJsonText(lastResult.toUtf8()))
            level = replyvalue::number(*value);
    }
    // Text that gives no number and levels outside 0 to 3 leave the ring as it is: "7" changes
    // nothing.
    if (!level || *level < 0 || *level > 3)
        return;
    // Stored as well as drawn, because the picture for the first showing is chosen from level_.
    level_ = int(*level);
    report_state->setPixmap(levels_.at(level_));
}

void ReportPage::setReportAvailability(const QString& isShow)
{
    // Text that gives no number compares unequal to 1, so it counts as no report and the test is
    // offered.
    const bool available = replyvalue::number(isShow) == 1;
    // The two buttons are set as opposites: "1" opens the way to the report and closes the test,
    // any other value does the reverse.
    report_get_btn->setActive(available);
    report_check_btn->setActive(!available);
}
