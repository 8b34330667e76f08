#pragma once

#include <QObject>

// The settings and ball options records as they are stored and read back at start.
class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    void linesAreBase64WithLineBreaks_data();
    void linesAreBase64WithLineBreaks();
    void firstRunWritesFreshRecord_data();
    void firstRunWritesFreshRecord();
    void countersCarryOverByAgeAndUptime_data();
    void countersCarryOverByAgeAndUptime();
    void saveWritesTheWholeRecordAtOnce();
    void unchangedSavesWithinAMinuteAreLeftOut();
    void rememberedLoginIsProtected();
    void loginLineIsReadByItsForm_data();
    void loginLineIsReadByItsForm();
    void passwordIsNeverWrittenInTheClear();
    void recordWriteReplacesTheFile();
    void failedSaveIsToldOnceThenAGoodSaveGoesIn();
    void ballOptionsDefaultsAndRoundTrip();
    void ballOptionLinesApplyOneByOne_data();
    void ballOptionLinesApplyOneByOne();
};

// The per-user protection of the remembered password.
class ProtectorTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripAndKeyFile();
    void refusesWhatItDidNotProtect();
    void damagedKeyFileIsLeftAlone();
    void keyFileOpenToOthersIsTightened();
};

// The minute timers, the activity and sleep check, the reminders and the uploads.
class UsageTest : public QObject {
    Q_OBJECT
private slots:
    void timersBelongToTheBall();
    void hourChangeIsShownAndUploaded();
    void barsFillAtFourteenHours_data();
    void barsFillAtFourteenHours();
    void ballFrameFollowsTimeSinceExercise_data();
    void ballFrameFollowsTimeSinceExercise();
    void idleUserStopsThenClearsCounting();
    void activityComesFromTheSessionNotThePointer_data();
    void activityComesFromTheSessionNotThePointer();
    void remindersComeOnceUntilTheNextExercise();
    void sleepClearsTimeCountersButNotExercises_data();
    void sleepClearsTimeCountersButNotExercises();
    void changesWhileLoggedOutAreNotSentLater();
    void hourlyModeReport();
};
