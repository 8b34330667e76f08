/*
 * Declares three Qt Test classes for the ball, its eye exercise and its two menus. The private
 * slots are the tests: Qt Test finds them through the meta-object, which is why the classes carry
 * Q_OBJECT. A slot ending in _data is no test itself but fills the table of rows for the slot of
 * the same name, which then runs once per row. The classes hold no fields, so no state passes
 * between tests through them.
 */
#pragma once

#include <QObject>

// The ball's looks, hover, drag and docking.
class BallTest : public QObject {
    Q_OBJECT
private slots:
    void widensUnderThePointerKeepingItsRightEdge();
    void openMenuKeepsTheBallAsItIs();
    // The pairing goes by name alone, so renaming one slot of such a pair without the other leaves
    // the test without its rows.
    void edgeCheckClampsAndDocks_data();
    void edgeCheckClampsAndDocks();
    void framePictureFollowsBallFrame();
    void stripShowsMessageLinesOrHours_data();
    void stripShowsMessageLinesOrHours();
    void loginButtonClickOpensLoginHoldOnlyDrags();
    void rightClickOpensTheMenuBesideTheBall();
    void modeListButtonTogglesTheListBesideTheBall();
    void writingButtonOpensTheDialogOnlyWhenLoggedIn();
    void menuHidesAfterThePointerLeftIt();
};

// The 20-second quick eye exercise.
class ExerciseTest : public QObject {
    Q_OBJECT
private slots:
    void withoutABoxOnlyTheBubbleShows();
    void completedExerciseResetsCountersAndReports_data();
    void completedExerciseResetsCountersAndReports();
    void stopAfterFiveSecondsReportsThenStops();
    void stopWithinHalfASecondSendsOnlyTheStop();
    void twoEndsInOneSecondMakeOneReport();
    void countdownRunsFromTwentyToOne();
    void startClosesTheMainWindowWhileItAsksForALogin_data();
    void startClosesTheMainWindowWhileItAsksForALogin();
    void realAnimationStartsTheBoxAfterHalfASecond();
    void endUnderThePointerWidensWithoutTheBallHours_data();
    void endUnderThePointerWidensWithoutTheBallHours();
};

// The ball menu and the tray menu.
class MenuTest : public QObject {
    Q_OBJECT
private slots:
    void modeChoiceSendsSavesAndReports_data();
    void modeChoiceSendsSavesAndReports();
    void entriesFollowTheBoxAndRemovalShowsLogout();
    void transparencyStepsWithinItsRange();
    void dockingChoiceSurvivesARestart();
    void trayStateLeavesOnlyTheTray();
    void tilesHeaderAndSettingsPage();
    void pointerKeepsTheBallMenuOpen();
    void libraryReplacesTheModeEntries();
    void hidingSwitchOffWithABoxShowsTheBallAlone();
    void anotherWindowOfTheProgramClosesTheMenus();
    void avatarFillsItsCircleCentred_data();
    void avatarFillsItsCircleCentred();
    void headersShowTheAvatarRound();
};
