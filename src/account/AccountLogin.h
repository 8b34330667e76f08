#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

struct AppContext;
struct AppState;
class TLightSource;
class TMain;

// The login and the logout, as the main window runs them for every window that shows the account.
class AccountLogin {
public:
    explicit AccountLogin(TLightSource& main);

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
    // The reply's error code and data, applied step by step; throws where a step cannot be read.
    void fill(const nlohmann::ordered_json& reply);

    TLightSource& main_;
    AppContext& ctx_;
    AppState& st_;
    TMain* ball_;
};
