#include "account/AccountLogin.h"

#include "account/AccountRules.h"
#include "account/LoginFigures.h"
#include "account/TitleLadder.h"
#include "account/TUserEdit.h"
#include "ball/BoxReports.h"
#include "ball/TMain.h"
#include "core/AppContext.h"
#include "core/AppState.h"
#include "core/BallMenuPort.h"
#include "core/LoginDialogPort.h"
#include "core/ShowMessages.h"
#include "core/TrayMenuPort.h"
#include "core/Windows.h"
#include "mainwindow/PageHost.h"
#include "platform/Clock.h"
#include "service/Pictures.h"
#include "service/ReplyReader.h"
#include "service/ReplyValue.h"
#include "service/RequestText.h"
#include "service/Service.h"
#include "service/WaitLoop.h"
#include "storage/ProgrammeCopy.h"

#include <QWidget>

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

// The crown in a menu's header, drawn for the pixel ratio of the screen the menu is on.
QPixmap menuCrown(const QString& title, QWidget* menu)
{
    return titles::crown(title, kMenuCrown, menu ? menu->devicePixelRatioF() : 1.0);
}

}  // namespace

// The keys of the reply's data object, each read when its step comes.
class AccountLogin::Data {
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

AccountLogin::AccountLogin(PageHost& host)
    : host_(host), ctx_(host.context()), st_(host.context().state), ball_(host.ball())
{
}

void AccountLogin::login(const QString& mobile, const QString& password)
{
    const QString refused = login::inputError(mobile, password);
    if (!refused.isEmpty()) {
        st_.MessageBoxMode = BoxMode::Plain;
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
    // an address. The reply is read only once it is clear that the main window outlived the wait, so
    // this stays a request and a read of its own instead of one call for both.
    const WaitGuard guard(ctx_.waits, host_.widget());
    st_.LastReply = ctx_.service->idhttp_get(RequestText(QStringLiteral("user/login"))
                                                  .add(QStringLiteral("mobile"), mobile)
                                                  .add(QStringLiteral("password"), password)
                                                  .add(QStringLiteral("is_auto"), automatic)
                                                  .add(QStringLiteral("position"), st_.CurrentPosition)
                                                  .add(QStringLiteral("device_code"), st_.DeviceSerial));
    if (guard.lost())
        return;
    if (st_.LastReply.isEmpty() && st_.UserId.isEmpty()) {
        // No service: the box still plays the programme list kept from the last time.
        host_.MESSAGEThread();
        return;
    }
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
        st_.MessageBoxMode = BoxMode::Plain;
        showmessages(st_, ctx_.windows, kUnreadableReply);
    }
}

void AccountLogin::fill(const nlohmann::ordered_json& reply)
{
    const WaitGuard guard(ctx_.waits, host_.widget());
    const auto code = reply.find("error_code");
    if (code == reply.end())
        throw StepStopped("the reply has no error_code");
    const QString errorCode = replyvalue::codeOf(*code);
    if (errorCode == QLatin1String("1013") || errorCode == QLatin1String("1018")) {
        st_.MessageBoxMode = BoxMode::Plain;
        showmessages(st_, ctx_.windows,
                     errorCode == QLatin1String("1013") ? QStringLiteral("手机号码输入错误！") : QStringLiteral("密码错误！"));
        return;
    }
    const auto dataIt = reply.find("data");
    if (dataIt == reply.end() || !dataIt->is_object())
        throw StepStopped("the reply has no data object");
    const Data data(*dataIt);

    fillRegionState(data);
    TUserEdit& profile = profileWindow();
    const Account account = fillProfileAccount(data, profile);
    fillProfilePassword(data, profile);
    rememberCredentials(profile);
    fillProfileSex(data, profile);
    const QString birthYear = fillProfileBirthYear(data, profile);
    fillProfileBirthMonth(data, profile, birthYear);
    fillProfileEyeStatus(data, profile);
    fillUsageFigures(data);
    fillProfileRegion(profile);
    fillProfileMail(data, profile);
    fillAccountPages(account);
    const LoginPoints points = fillPointsHome(data);
    fillNotice(data);
    fillLoginButton(account.nickname);
    fillMenus(account, points.integral);
    fillAccountLayout();
    fillAmbassador(data, account.nickname);
    fillPendingCommands(data);
    fillUserId(data);
    fillReportState(data);
    fillAmbassadorStatus(data);
    if (!refreshWindows(guard))
        return;
    fillAvatar(data);
    refreshAvatars();
}

// The region the profile's lists choose when the profile is shown.
void AccountLogin::fillRegionState(const Data& data)
{
    st_.ProfileProvince = data.text("province");
    st_.ProfileCity = data.text("city");
    st_.ProfileArea = data.text("area");
}

TUserEdit& AccountLogin::profileWindow()
{
    auto* profile = qobject_cast<TUserEdit*>(ctx_.windows.profileWindow(true));
    if (!profile)
        throw StepStopped("no profile window");
    return *profile;
}

AccountLogin::Account AccountLogin::fillProfileAccount(const Data& data, TUserEdit& profile)
{
    Account account;
    account.nickname = data.text("nickname");
    const QString accountName = data.text("account");
    account.title = data.text("identity");
    profile.showAccount(account.nickname, accountName, account.title, data.text("mobile"));
    return account;
}

void AccountLogin::fillProfilePassword(const Data& data, TUserEdit& profile) { profile.showPassword(data.text("password")); }

// The settings record's credentials follow a password that changed elsewhere.
void AccountLogin::rememberCredentials(const TUserEdit& profile)
{
    if (!profile.mobile().isEmpty() && profile.password() != st_.SavedPassword) {
        st_.SavedMobile = profile.mobile();
        st_.SavedPassword = profile.password();
    }
}

void AccountLogin::fillProfileSex(const Data& data, TUserEdit& profile) { profile.showSex(data.text("sex") == QLatin1String("1")); }

QString AccountLogin::fillProfileBirthYear(const Data& data, TUserEdit& profile)
{
    const QString birthYear = data.text("birth_year");
    profile.showBirthYear(birthYear, ctx_.clock.now().date().year());
    return birthYear;
}

void AccountLogin::fillProfileBirthMonth(const Data& data, TUserEdit& profile, const QString& birthYear)
{
    const int month = data.number("birth_month");
    if (month < 1 || month > 12)
        throw StepStopped("birth_month out of range");
    profile.showBirthMonth(birthYear, month);
}

void AccountLogin::fillProfileEyeStatus(const Data& data, TUserEdit& profile) { profile.showEyeStatus(data.text("eye_status")); }

// The account page's figures, shown by eyeini once the pages are filled.
void AccountLogin::fillUsageFigures(const Data& data)
{
    st_.UseEyeTime = data.number("use_eye_time");
    st_.MoistEyeTime = data.number("moist_eye_time");
    st_.HealthEyeCount = data.number("health_eye_count");
}

void AccountLogin::fillProfileRegion(TUserEdit& profile)
{
    profile.showRegion(st_.ProfileProvince + st_.ProfileCity + st_.ProfileArea);
}

void AccountLogin::fillProfileMail(const Data& data, TUserEdit& profile) { profile.showMail(data.text("mail")); }

// The account page and the points home show the nickname and the title.
void AccountLogin::fillAccountPages(const Account& account) { host_.showAccount(account.nickname, account.title); }

LoginPoints AccountLogin::fillPointsHome(const Data& data)
{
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
    host_.showLoginPoints(points);
    return points;
}

// An unread notice: the ball shows its mark.
void AccountLogin::fillNotice(const Data& data)
{
    if (replyvalue::number(data.value("is_message")) == 1) {
        st_.UnreadNoticePending = true;
        if (ball_)
            ball_->raiseNotice();
    }
}

void AccountLogin::fillLoginButton(const QString& nickname)
{
    host_.showLoginButton(QStringLiteral("欢迎您，") + nickname, kLoggedInButtonWidth);
}

// Both ball menus' headers show the same account.
void AccountLogin::fillMenus(const Account& account, const QString& integral)
{
    const QString points = integral + QStringLiteral("积分");
    if (BallMenuPort* menu = ctx_.windows.ballMenu(true))
        menu->showAccount(account.nickname, account.title, points, menuCrown(account.title, menu->widget()));
    if (TrayMenuPort* tray = ctx_.windows.trayMenu(true))
        tray->showAccount(account.nickname, account.title, points, menuCrown(account.title, tray->widget()));
}

void AccountLogin::fillAccountLayout() { host_.showAccountLayout(true); }

void AccountLogin::fillAmbassador(const Data& data, const QString& nickname)
{
    LoginAmbassador ambassador;
    ambassador.nickname = nickname;
    ambassador.exCount = data.text("ex_count");
    ambassador.lightCoin = data.text("light_coin");
    ambassador.selfUrl = data.text("self_url");
    ambassador.posterUrl = data.text("poster_url");
    host_.showLoginAmbassador(ambassador);
}

// The commands the account keeps for the box; the library page sends them.
void AccountLogin::fillPendingCommands(const Data& data)
{
    st_.PendingCommands = data.text("drive");
    if (!st_.PendingCommands.isEmpty())
        host_.startPendingCommands();
}

void AccountLogin::fillUserId(const Data& data)
{
    st_.UserId = data.text("id");
    host_.setGiftDownloadTag(1);
}

void AccountLogin::fillReportState(const Data& data)
{
    host_.showLoginReportState(data.textForm("last_result"), data.text("is_show"));
}

void AccountLogin::fillAmbassadorStatus(const Data& data)
{
    st_.AmbassadorStatus = data.text("status");
    host_.showAmbassadorStatus(st_.AmbassadorStatus);
}

// The dimming goes, the figures, the messages and the points home are fetched again, the ball shows
// the logged-in look and the settings record keeps the credentials.
bool AccountLogin::refreshWindows(const WaitGuard& guard)
{
    host_.close_bg();
    host_.eyeini();
    host_.MESSAGEThread();
    if (guard.lost())
        return false;
    host_.showPointsHome();
    if (guard.lost())
        return false;
    if (ball_) {
        ball_->img_logo->hide();
        ball_->refreshBall();
    }
    host_.saveSettingsRecord();
    return true;
}

void AccountLogin::fillAvatar(const Data& data)
{
    st_.PictureUrl = data.text("head_url");
    if (!st_.PictureUrl.isEmpty())
        savepics(*ctx_.service, st_.PictureUrl, st_.AvatarPicture);
}

// Every window's avatar, from the picture the login brought.
void AccountLogin::refreshAvatars()
{
    if (ball_)
        ball_->ref_img();
}

void AccountLogin::logout()
{
    // What was kept on disk for working without the service is this user's and goes with the user.
    programmecopy::forget(st_.DataFolder, st_.UserId);
    if (ball_)
        ball_->reports->forgetUser(st_.UserId);
    st_.UserId.clear();
    host_.showAccountLayout(false);
    host_.showLoginButton(kLoggedOutButton, kLoggedOutButtonWidth);
    if (ball_) {
        ball_->img_logo->show();
        ball_->refreshBall();
    }
    // The title and the crown stay as they are: the menus hide them while nobody is logged in.
    if (BallMenuPort* menu = ctx_.windows.ballMenu(true))
        menu->showAccount(kLoggedOutMenuTitle, std::nullopt, kLoggedOutMenuPoints, QPixmap());
    if (TrayMenuPort* tray = ctx_.windows.trayMenu(true))
        tray->showAccount(kLoggedOutMenuTitle, std::nullopt, kLoggedOutMenuPoints, QPixmap());
    if (LoginDialogPort* dialog = ctx_.windows.loginDialog(false))
        dialog->setCredentials(QString(), QString());
    st_.SavedMobile.clear();
    st_.SavedPassword.clear();
    host_.saveSettingsRecord();
    // Nobody's picture stays behind for the next user.
    st_.AvatarPicture = QImage();
    if (ball_)
        ball_->ref_img();
    host_.forgetUser();
}
