#pragma once

#include <QObject>

// The rules without widgets: reading a programme list, what the library page shows for it, the
// pending commands' pieces, the knobs' values.
class LightRenderTest : public QObject {
    Q_OBJECT
private slots:
    void listNeedsDataAndCount_data();
    void listNeedsDataAndCount();
    void listTextsAsTheReplyReaderReadsThem_data();
    void listTextsAsTheReplyReaderReadsThem();
    void modesReadLaterAsTheWholeReplyHasThem_data();
    void modesReadLaterAsTheWholeReplyHasThem();
    void listIntegers_data();
    void listIntegers();
    void renderDecidesSlotsCountsAndModes_data();
    void renderDecidesSlotsCountsAndModes();
    void stripColumns_data();
    void stripColumns();
    void pendingPieces_data();
    void pendingPieces();
    void knobValuesAndCommand_data();
    void knobValuesAndCommand();
    void knobPlacesFromTheBox_data();
    void knobPlacesFromTheBox();
};

// The library page with the ball, its menu and the simulated box.
class LightLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void startUpFillsPageAndBallMenuWithBuiltInModes();
    void openingLoggedOutLoadsTheListWithAnEmptyId();
    void arrowsPageThroughTheLastListAndStopAtTheEnds_data();
    void arrowsPageThroughTheLastListAndStopAtTheEnds();
    void defaultProgrammeHasOnlyACentredUseAndCannotBeDeleted();
    void heldProgrammeInThePopularListIsGreyAndInert();
    void programmeInUseFillsStripAndMenu_data();
    void programmeInUseFillsStripAndMenu();
    void repliesThatAreNoListLeaveThePage_data();
    void repliesThatAreNoListLeaveThePage();
    void badHoursKeepRingAndButton();
    void startingAModeGoesThroughTheBallMenu();
    void startingNeedsABoxAndAMenuEntry();
    void useDeleteDownload_data();
    void useDeleteDownload();
    void pendingCommandsGoOneByOne_data();
    void pendingCommandsGoOneByOne();
    void pendingCommandsWaitForTheBox();
    void keptDrawingsFollowPictureStateAndSize();
};

// The dimming page: knobs, the delayed send, the report, the placement from the box's status.
class DimmingTest : public QObject {
    Q_OBJECT
private slots:
    void knobsStopAtTheEnds();
    void releaseSendsOneCommandAfterTheDelay_data();
    void releaseSendsOneCommandAfterTheDelay();
    void noBoxSaysSoAndChangesNothing();
    void noBoxMessageShowsItsTwoLines();
    void knobsFollowTheBoxOnShow_data();
    void knobsFollowTheBoxOnShow();
};
