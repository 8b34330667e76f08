#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

struct AppContext;
struct AppState;
class PageHost;
class TMain;
class TUserEdit;
class WaitGuard;
struct LoginPoints;

// The login and the logout, as the main window runs them for every window that shows the account.
class AccountLogin {
public:
    explicit AccountLogin(PageHost& host);

    // Message_Userlogin_btnClick: checks the fields, sends them with the position code and the box's
    // serial, and fills every window from the one reply, step by step in the service's key order. A
    // key the reply lacks or that cannot be read ends the login there with kUnreadableReply shown;
    // what was filled before it stays.
    void login(const QString& mobile, const QString& password);

    // my_login_btnClick: nobody logged in, every window back to its invitation, the remembered
    // credentials gone from the settings record. Nothing is sent.
    void logout();

    static inline const QString kLoggedOutButton = QStringLiteral("登录查看更多权益");
    static inline const QString kLoggedOutMenuTitle = QStringLiteral("登录后可查看更多内容");
    static inline const QString kLoggedOutMenuPoints = QStringLiteral("---积分");
    static inline const QString kUnreadableReply = QStringLiteral("数据有误，请检查网络！");

private:
    class Data;   // the reply's data object, read key by key
    struct Account {
        QString nickname;
        QString title;
    };

    // The reply's error code and data, applied step by step; throws where a step cannot be read.
    void fill(const nlohmann::ordered_json& reply);

    // The steps, in the reply's order. Each fills what it is named after; a step that cannot read its
    // keys throws, and the steps after it do not run.
    void fillRegionState(const Data& data);
    TUserEdit& profileWindow();
    Account fillProfileAccount(const Data& data, TUserEdit& profile);
    void fillProfilePassword(const Data& data, TUserEdit& profile);
    void rememberCredentials(const TUserEdit& profile);
    void fillProfileSex(const Data& data, TUserEdit& profile);
    QString fillProfileBirthYear(const Data& data, TUserEdit& profile);
    void fillProfileBirthMonth(const Data& data, TUserEdit& profile, const QString& birthYear);
    void fillProfileEyeStatus(const Data& data, TUserEdit& profile);
    void fillUsageFigures(const Data& data);
    void fillProfileRegion(TUserEdit& profile);
    void fillProfileMail(const Data& data, TUserEdit& profile);
    void fillAccountPages(const Account& account);
    LoginPoints fillPointsHome(const Data& data);
    void fillNotice(const Data& data);
    void fillLoginButton(const QString& nickname);
    void fillMenus(const Account& account, const QString& integral);
    void fillAccountLayout();
    void fillAmbassador(const Data& data, const QString& nickname);
    void fillPendingCommands(const Data& data);
    void fillUserId(const Data& data);
    void fillReportState(const Data& data);
    void fillAmbassadorStatus(const Data& data);
    // false when the main window went away during one of its waits: the login ends there.
    bool refreshWindows(const WaitGuard& guard);
    void fillAvatar(const Data& data);
    void refreshAvatars();

    PageHost& host_;
    AppContext& ctx_;
    AppState& st_;
    TMain* ball_;
};
