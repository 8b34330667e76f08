#pragma once

#include "core/BoxMode.h"

#include <QImage>
#include <QString>

// The process-wide values that several windows share. One object, owned by the composition root and
// handed to every window by reference. Texts start empty and numbers at 0 unless a value is given.
struct AppState {
    // Account and service
    QString UserId;               // id of the logged-in user, empty when logged out
    QString LastReply;            // text of the last service reply, or the error code a caller put there
    BoxMode MessageBoxMode = BoxMode::Plain;
    int CurrentPosition = 0;      // position codes sent with logins and page switches
    int LoginPosition = 0;
    QString PictureUrl;           // address of the picture last fetched or uploaded
    QImage AvatarPicture;         // the user's avatar
    QString SavedMobile;          // remembered credentials
    QString SavedPassword;
    int AutoStart = 0;            // start with the session, 0 or 1
    QString ProfileProvince;
    QString ProfileCity;
    QString ProfileArea;
    int UseEyeTime = 0;           // figures the service returned for the account page
    int MoistEyeTime = 0;
    int HealthEyeCount = 0;
    QString AmbassadorStatus;
    QString IsIndex = QStringLiteral("2");
    QString IsIntegral = QStringLiteral("1");
    bool UnreadNoticePending = false;
    // The service could not be reached and the programme list shown is the one kept on disk, from
    // OfflineCopyTime (local wall time as Unix seconds). The first request answered again ends it.
    bool Offline = false;
    qint64 OfflineCopyTime = 0;

    // Device
    QString DeviceSerial;         // from the box's "FSN" reply; empty while no box is identified
    int OutputReportLength = 0;
    QString ModeIndex = QStringLiteral("0");  // mode id as decimal text
    QString PendingCommands;      // device commands joined by "/"
    QString PreviousModeId;
    QString ModeStartTime;
    QString ModeEndTime;
    QString ModeSource = QStringLiteral("2");
    QString LastModeName;
    QString LastModeId;
    QString UsedLightId;
    QString PendingDeleteLightId;
    QString AdjustSide = QStringLiteral("0");
    bool CommandLogEnabled = true;  // set at start; the log still needs its folder to exist
    bool ConnectNotice = false;
    bool DisconnectNotice = true;

    // Ball and usage
    bool BallExpanded = false;
    bool MenuByRightClick = false;
    bool LogoPressed = false;
    bool TopMenuHover = false;
    int UseEyeSeconds = 0;
    int MoistEyeSeconds = 0;
    int MoistStatusSeconds = 0;
    int ExerciseCount = 0;
    int UseEyeHours = 0;
    int MoistEyeHours = 0;
    int BallFrame = 0;            // 0 to 8
    int FiveHourNotice = 0;       // 0 not due, 1 due, 2 shown
    int EightHourNotice = 0;
    qint64 IdleTicks = 0;
    qint64 LastTickStamp = 0;
    int ModeHourCount = 0;
    struct UsageFigures {
        int exerciseCount = 0;
        int useEyeHours = 0;
        int moistEyeHours = 0;
        bool operator==(const UsageFigures&) const = default;
    } LastUploadedUsage;
    bool ExerciseStartPending = false;
    bool ExerciseAborted = false;
    bool ShortcutExercise = false;
    QString ExerciseStartTime;
    QString ExerciseEndTime;
    qint64 HotKeyLastPress = 0;
    // "SKC=0" goes to the box when the hidden window is destroyed without having been closed first,
    // so this starts set and only the orderly close clears it.
    bool SkcOnDestroy = true;

    // Start-up and environment
    QString DataFolder;
    QString AppVersion = QStringLiteral("2020.12.10.1");
    QString StartTimeText;        // start time as "hhmmss"
    double UiScaleX = 1.0;        // always 1
    double UiScaleY = 1.0;        // screen dpi / 96, measured when the hidden window is created
    int TaskbarHeight = 0;
    int WindowsVersionSum = 0;
    QString InstallerPath;
    qint64 InstallerRemoteSize = 0;
    qint64 InstallerLocalSize = 0;
    qint64 SmsCountdownTarget = 0;
    QString RecoveryMobile;
    int AgreementReturnTab = 0;
    QString ExamId;
    QString ExamAnswers;
    double ListMouseX = 0;
    double ListMouseY = 0;
    QString MessageLink;
};
