#pragma once

#include <QObject>

class QTimer;
struct AppContext;
struct AppState;

// What the usage upload needs from the ball window (TMain implements it).
class UsageUploadHost {
public:
    virtual ~UsageUploadHost() = default;
    virtual void eyeini() = 0;          // the main window's account page figures (nothing while it does not exist)
    virtual void MESSAGEThread() = 0;   // the main window reloads the light programme list
};

// The day's figures as the service hears of them: the whole hours and exercises after each refresh,
// and every hour while a user is logged in the time in the current mode (Timer10). A child of the
// ball window, which switches Timer10 on and off where its rules say.
class UsageUpload : public QObject {
    Q_OBJECT
public:
    UsageUpload(AppContext& ctx, UsageUploadHost& host, QObject* parent = nullptr);

    QTimer* Timer10 = nullptr;   // hourly mode report, 3600 s

    void Timer10Timer();
    // Uploads the figures when they changed since the last upload.
    void uploadUsage();

private:
    AppContext& ctx_;
    AppState& st_;
    UsageUploadHost& host_;
};
