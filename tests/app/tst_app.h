#pragma once

#include <QObject>

// Creation, deferred start and end of the two permanent windows.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void ballIsPlacedAtTheLowerRight_data();
    void ballIsPlacedAtTheLowerRight();
    void firstStartSetsDefaultsAndAutostart();
    void laterStartFollowsTheSavedRecords();
    void automaticLoginNeedsBothRememberedCredentials_data();
    void automaticLoginNeedsBothRememberedCredentials();
    void failedSaveIsShownOnceInTheBanner();
    void desktopLauncherIsWrittenUnlessRunFromTheDesktop_data();
    void desktopLauncherIsWrittenUnlessRunFromTheDesktop();
    void bannerOnlyWithoutTray();
    void delayReturnsAtOnceForNegativeAndWaitsOtherwise();
    void messerrorShowsWarningOrNetworkMessage();
    void closingReportsOnlyWhenLoggedIn();
    void activationClosesMenus();
    void boxHearsOfAnEndWithoutClose();
    void sessionLookupsComeAfterTheBallsFirstFrame();
    void trayIsTakenUpOnceReady();
};

// The real program, started as a user would start it.
class InstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondStartExitsWithoutWriting_data();
    void secondStartExitsWithoutWriting();
    void lockOfCrashedRunIsTakenOver();
    void startWithoutAnyLockEndsBeforeTheBox();
    void sessionEndDuringARequestEndsAtOnce();
};

// The Linux stand-ins for the desktop and the settings store.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void launcherAndAutostartFiles();
    void openUrlOnlyTakesWebAddresses();
    void settingsStoreWritesAllValuesAtOnce();
    void settingsFileIsTheUsersAlone_data();
    void settingsFileIsTheUsersAlone();
    void lockLivesInAFolderOfTheUsersOwn_data();
    void lockLivesInAFolderOfTheUsersOwn();
    void programSettingsDefaultsAndOverrides();
    void requestTextEncodesValues_data();
    void requestTextEncodesValues();
    void workingSetTrimKeepsWhatWasWritten();
};

// Whether the user is at the desk, from what the session tells.
class ActivityTest : public QObject {
    Q_OBJECT
private slots:
    void idleReadingsTellActivity_data();
    void idleReadingsTellActivity();
    void pointerStandsInAsMovement();
    void desktopIdleMonitorOverTheBus();
    void x11IsKeptWhereBothDisplaysExist_data();
    void x11IsKeptWhereBothDisplaysExist();
};

// The ball's own reports reach the web service over real HTTP.
class ServiceWiringTest : public QObject {
    Q_OBJECT
private slots:
    void connectionModeRecordAndClosingReachTheService();
    void boxNewsWaitsForTheRequest();
};

// The hidden window's tray icon, hot key, notices and click hook.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void doubleCtrlStartsTheExercise_data();
    void doubleCtrlStartsTheExercise();
    void onlyCtrlPressedAloneCounts_data();
    void onlyCtrlPressedAloneCounts();
    void trayClicks();
    void noticesOneATickFirstDueWins();
    void connectionNoticeComesAtTheFirstTick();
    void noticesGoToTheBannerWithoutBalloons();
    void clicksElsewhereCloseTheDropDownMenu();
};

// The self-update against a real service on 127.0.0.1.
class UpdateTest : public QObject {
    Q_OBJECT
private slots:
    void versionsCompareByTheirNumbers_data();
    void versionsCompareByTheirNumbers();
    void manifestIsReadStrictly_data();
    void manifestIsReadStrictly();
    void installerRunsOnlyWhenItsSignedManifestPasses_data();
    void installerRunsOnlyWhenItsSignedManifestPasses();
    void eachVersionIsStartedOnce();
    void startedFileIsTheCheckedCopy();
    void downloadOfAnotherSizeIsLoggedAndRemoved();
    void failedExchangesEndTheRun();
};

// The about box and the check for a new version.
class MinformTest : public QObject {
    Q_OBJECT
private slots:
    void latestVersionIsConfirmed_data();
    void latestVersionIsConfirmed();
    void newVersionOffersTheUpdate();
    void updateRunShowsItsProgress();
    void aboutBoxAndItsLink();
    void dialogIsCentredOverThePageArea_data();
    void dialogIsCentredOverThePageArea();
};

// A quit (SIGTERM, the menus' exit) while handlers wait: the waits end, the handlers return, the
// windows go after, and the box and the service hear of the end.
class QuitTest : public QObject {
    Q_OBJECT
private slots:
    void quitDuringAMessageBox();
    void quitDuringAHeldLoginRequest();
    void quitWithEveryWindowOpen();
};
