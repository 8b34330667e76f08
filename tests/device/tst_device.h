#pragma once

#include <QObject>

// Framing of commands and reading of replies, byte for byte.
class ProtocolTest : public QObject {
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void replies_data();
    void replies();
    void statusFields_data();
    void statusFields();
};

// What status reports do to the caption, the mode id, eye-care counting and the mode records.
class StatusRulesTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void offAndStaticReportsSendModeRecords();
    void badStatusKeepsFieldsBeforeItAndSkipsTheRules();
};

// The connection to the box, through the simulator.
class LinkTest : public QObject {
    Q_OBJECT
private slots:
    void connectionShowsAndReportsTheBox_data();
    void connectionShowsAndReportsTheBox();
    void removalClearsTheBoxAndAPlugInStartsAfresh();
    void onlyTheBoxIdsAreTaken_data();
    void onlyTheBoxIdsAreTaken();
    void otherDevicesLeaveTheHeldBoxAlone();
    void beforeTheDeferredStartOrTheMainWindowNothingIsReported();
    void sendmessWithoutABoxFailsAtOnce();
    void sendmessMarksItsWorkAndLogsOnlyIntoAnExistingFolder();
    void unreadableCommandLogStopsTheCommand();
    void unplugDuringASendEndsItWithoutWriting();
    void unknownReportLengthStillSendsWholeReports();
    void repliesOfABoxNoLongerHeldAreIgnored();
    void aQuitTakesNoReportsButTheEndCommandGoesOut();
};

// The simulated box: what it accepts, answers and reports, and its outside controls.
class SimulatorTest : public QObject {
    Q_OBJECT
private slots:
    void answersAndReportsWhatItPlays_data();
    void answersAndReportsWhatItPlays();
    void rejectsBrokenFrames_data();
    void rejectsBrokenFrames();
    void keyAndPeriodicReports();
    void controlledThroughAFifoAndLogged();
    void waitingRepliesAreBoundedAndDroppedOnStop();
};

// The Linux transport as far as this machine lets it go: no HID device can exist here.
class HidapiTest : public QObject {
    Q_OBJECT
private slots:
    void reportDescriptorLengths_data();
    void reportDescriptorLengths();
    void hidIdsAreRead();
    void enumerationFindsNoBoxAndOpensNothing();
    void readerDeliversReportsAndNoticesUnplugging();
    void reportsWaitingAreBounded();
    void stoppedReportsAreDropped();
    void failedReadLooksForTheDeviceAgain();
};
