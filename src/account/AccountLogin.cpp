#include "account/AccountLogin.h"

#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/Windows.h"
#include "core/BallMenuPort.h"
#include "ball/TMain.h"
#include "core/TrayMenuPort.h"
#include "light/LightLibraryPage.h"
#include "account/AccountPage.h"
#include "account/AccountRules.h"
#include "core/LoginDialogPort.h"
#include "mainwindow/TLightSource.h"
#include "account/TUserEdit.h"
#include "account/TitleLadder.h"
#include "platform/Clock.h"
#include "points/AmbassadorPage.h"
#include "points/GiftDetailPage.h"
#include "points/PointsHomePage.h"
#include "reports/ReportPage.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/ReplyValue.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "mainwindow/ShowMessages.h"
#include "service/WaitLoop.h"

#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

const QSize kMenuCrown(44, 41);
constexpr int kLoggedInButtonWidth = 180;
constexpr int kLoggedOutButtonWidth = 129;

// Ends the login at the step whose key is missing or unreadable. The message names the key only: the
// values of this reply are the user's own.
struct StepStopped : std::runtime_error {
    explicit StepStopped(const std::string& what) : std::runtime_error(what) {}
};

// The keys of the reply's data object, each read when its step comes.
class Data {
public:
    explicit Data(const Json& data) : data_(data) {}

    const Json& value(const char* key) const
    {
        const auto it = data_.find(key);
        if (it == data_.end())
            throw StepStopped(std::string("the reply has no ") + key);
        return *it;
    }
    // The value as plain text (jsontostr of its text form).
    QString text(const char* key) const { return jsontostr(jsonTextForm(value(key))); }
    // The value's text form as the reply printed it, for the keys compared as they are.
    QString textForm(const char* key) const { return jsonTextForm(value(key)); }
    int number(const char* key) const
    {
        bool ok = false;
        const int n = text(key).toInt(&ok);
        if (!ok)
            throw StepStopped(std::string("no whole number in ") + key);
        return n;
    }

private:
    const Json& data_;
};

QLabel* labelOf(QWidget* window, const char* name)
{
    return window ? window->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
}

void setLabel(QWidget* window, const char* name, const QString& text)
{
    if (QLabel* l = labelOf(window, name))
        l->setText(text);
}

// Both ball menus' headers show the same account.
QList<QWidget*> menuWindows(Windows& windows)
{
    QList<QWidget*> out;
    if (BallMenuPort* menu = windows.ballMenu(true))
        out << menu->widget();
    if (TrayMenuPort* tray = windows.trayMenu(true))
        out << tray->widget();
    return out;
}

// A button's text is read for mnemonics: an "&" of a nickname is shown as it is.
QString buttonText(const QString& text)
{
    QString t = text;
    return t.replace(u'&', QStringLiteral("&&"));
}

void setLoginButton(QPushButton* b, const QString& text, int width)
{
    b->setText(buttonText(text));
    QFont f = b->font();
    f.setStyle(QFont::StyleNormal);
    f.setBold(false);
    b->setFont(f);
    b->resize(width, b->height());
}

}  // namespace

AccountLogin::AccountLogin(TLightSource& main)
    : main_(main), ctx_(main.context()), st_(main.context().state), ball_(main.ball())
{
}

void AccountLogin::login(const QString& mobile, const QString& password)
{
    const QString refused = login::inputError(mobile, password);
    if (!refused.isEmpty()) {
        st_.MessageBoxMode = 0;
        showmessages(st_, ctx_.windows, refused);
        return;
    }
    if (st_.LoginPosition != 0) {
        st_.CurrentPosition = st_.LoginPosition;
        st_.LoginPosition = 0;
    }
    const QString automatic = st_.CurrentPosition == 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (!ctx_.service)
        return;
    // The password travels in the request path, as the service takes it; the request layer never logs
    // an address.
    const WaitGuard guard(ctx_.waits, &main_);
    st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("user/login"))
                                                  .add(QStringLiteral("mobile"), mobile)
                                                  .add(QStringLiteral("password"), password)
                                                  .add(QStringLiteral("is_auto"), automatic)
                                                  .add(QStringLiteral("position"), st_.CurrentPosition)
                                                  .add(QStringLiteral("device_code"), st_.DeviceSerial));
    if (guard.lost())
        return;
    const std::optional<Json> reply = ISJSON(st_, ctx_.windows, st_.LastReply);
    if (!reply)
        return;
    try {
        fill(*reply);
    } catch (const StepStopped& stopped) {
        // What was filled before the step stays; the user hears that the login did not go through
        // instead of being left wondering.
        qWarning("login: %s; the login ends there", stopped.what());
        if (guard.lost())
            return;
        st_.MessageBoxMode = 0;
        showmessages(st_, ctx_.windows, kUnreadableReply);
    }
}

void AccountLogin::fill(const nlohmann::ordered_json& reply)
{
    const WaitGuard guard(ctx_.waits, &main_);
    const auto code = reply.find("error_code");
    if (code == reply.end())
        throw StepStopped("the reply has no error_code");
    const QString errorCode = replyvalue::codeOf(*code);
    if (errorCode == QLatin1String("1013") || errorCode == QLatin1String("1018")) {
        st_.MessageBoxMode = 0;
        showmessages(st_, ctx_.windows,
                     errorCode == QLatin1String("1013") ? QStringLiteral("手机号码输入错误！") : QStringLiteral("密码错误！"));
        return;
    }
    const auto dataIt = reply.find("data");
    if (dataIt == reply.end() || !dataIt->is_object())
        throw StepStopped("the reply has no data object");
    const Data data(*dataIt);

    // a
    st_.ProfileProvince = data.text("province");
    st_.ProfileCity = data.text("city");
    st_.ProfileArea = data.text("area");
    // b
    auto* profile = qobject_cast<TUserEdit*>(ctx_.windows.profileWindow(true));
    if (!profile)
        throw StepStopped("no profile window");
    // c
    const QString nickname = data.text("nickname");
    const QString account = data.text("account");
    const QString title = data.text("identity");
    profile->showAccount(nickname, account, title, data.text("mobile"));
    // d
    profile->showPassword(data.text("password"));
    // e
    if (!profile->mobile().isEmpty() && profile->password() != st_.SavedPassword) {
        st_.SavedMobile = profile->mobile();
        st_.SavedPassword = profile->password();
    }
    // f
    profile->showSex(data.text("sex") == QLatin1String("1"));
    // g
    const QString birthYear = data.text("birth_year");
    profile->showBirthYear(birthYear, ctx_.clock.now().date().year());
    // h
    const int month = data.number("birth_month");
    if (month < 1 || month > 12)
        throw StepStopped("birth_month out of range");
    profile->showBirthMonth(birthYear, month);
    // i
    profile->showEyeStatus(data.text("eye_status"));
    // j
    st_.UseEyeTime = data.number("use_eye_time");
    st_.MoistEyeTime = data.number("moist_eye_time");
    st_.HealthEyeCount = data.number("health_eye_count");
    // k
    profile->showRegion(st_.ProfileProvince + st_.ProfileCity + st_.ProfileArea);
    // l
    profile->showMail(data.text("mail"));
    // m
    AccountPage* page = main_.accountPage;
    page->showAccount(nickname, title);
    main_.pointsHomePage->showLoginAccount(nickname, title);
    // n
    LoginPoints points;
    points.baseIntegral = data.text("base_integral");
    points.extraIntegral = data.text("extra_integral");
    points.icount = data.text("icount");
    points.todaySum = data.text("today_sum");
    const QString integral = data.text("integral");
    bool whole = false;
    integral.toLongLong(&whole);
    points.integral = whole ? integral : QStringLiteral("0");
    points.start = data.text("start");
    points.end = data.text("end");
    points.num = data.text("num");
    points.list = data.value("list");
    points.rankCount = data.number("rank_count");
    points.id = data.value("id");
    points.rank = data.value("rank");
    points.giftBagEnabled = replyvalue::number(data.value("is_change")) != 0;
    main_.pointsHomePage->showLoginPoints(points);
    // o
    if (replyvalue::number(data.value("is_message")) == 1) {
        st_.UnreadNoticePending = true;
        if (ball_)
            ball_->raiseNotice();
    }
    // p
    setLoginButton(main_.userlgoin, QStringLiteral("欢迎您，") + nickname, kLoggedInButtonWidth);
    // q
    for (QWidget* menu : menuWindows(ctx_.windows)) {
        setLabel(menu, "login_title_", nickname);
        setLabel(menu, "login_tag_", title);
        setLabel(menu, "login_jifen_", points.integral + QStringLiteral("积分"));
        if (QLabel* crown = labelOf(menu, "login_img_"))
            crown->setPixmap(titles::crown(title, kMenuCrown, menu->devicePixelRatioF()));
    }
    // r
    page->showLayout(true);
    // s
    LoginAmbassador ambassador;
    ambassador.nickname = nickname;
    ambassador.exCount = data.text("ex_count");
    ambassador.lightCoin = data.text("light_coin");
    ambassador.selfUrl = data.text("self_url");
    ambassador.posterUrl = data.text("poster_url");
    main_.ambassadorPage->showLoginAmbassador(ambassador);
    // t
    st_.PendingCommands = data.text("drive");
    if (!st_.PendingCommands.isEmpty())
        main_.libraryPage->startPendingCommands();
    // u
    st_.UserId = data.text("id");
    main_.giftDetailPage->setDownloadTag(1);
    // v
    main_.reportPage->showLoginReportState(data.textForm("last_result"), data.text("is_show"));
    // w
    st_.AmbassadorStatus = data.text("status");
    main_.pointsHomePage->showAmbassadorStatus(st_.AmbassadorStatus);
    // x
    main_.close_bg();
    main_.eyeini();
    main_.MESSAGEThread();
    if (guard.lost())
        return;
    main_.pointsHomePage->jifen_show();
    if (guard.lost())
        return;
    if (ball_) {
        ball_->img_logo->hide();
        ball_->refreshBall();
    }
    main_.saveSettingsRecord();
    // y
    st_.PictureUrl = data.text("head_url");
    if (!st_.PictureUrl.isEmpty())
        savepics(*ctx_.service, st_.PictureUrl, st_.AvatarPicture);
    // z
    if (ball_)
        ball_->ref_img();
}

void AccountLogin::logout()
{
    st_.UserId.clear();
    main_.accountPage->showLayout(false);
    setLoginButton(main_.userlgoin, kLoggedOutButton, kLoggedOutButtonWidth);
    if (ball_) {
        ball_->img_logo->show();
        ball_->refreshBall();
    }
    for (QWidget* menu : menuWindows(ctx_.windows)) {
        setLabel(menu, "login_jifen_", kLoggedOutMenuPoints);
        setLabel(menu, "login_title_", kLoggedOutMenuTitle);
    }
    if (LoginDialogPort* dialog = ctx_.windows.loginDialog(false))
        dialog->setCredentials(QString(), QString());
    st_.SavedMobile.clear();
    st_.SavedPassword.clear();
    main_.saveSettingsRecord();
    // Nobody's picture stays behind for the next user.
    st_.AvatarPicture = QImage();
    if (ball_)
        ball_->ref_img();
    main_.pointsHomePage->forgetUser();
}
