#pragma once

#include <QObject>

// What is kept on disk for working without the service, read back as a changed or foreign file would be.
class KeptFilesTest : public QObject {
    Q_OBJECT
private slots:
    void copyIsReadBackOnlyWhenWhole_data();
    void copyIsReadBackOnlyWhenWhole();
    void copyGoesToItsOwnUserOnly();
    void recordQueueKeepsTheNewestAndTheirOrder();
    void changedRecordFileIsDropped_data();
    void changedRecordFileIsDropped();
};

// The program against the local service that goes away and comes back.
class OfflineProgramTest : public QObject {
    Q_OBJECT
private slots:
    void restartWithoutServicePlaysKeptModes();
    void modeRecordsWaitAndReachServiceOnce();
    void damagedCopyLeavesPageAsItWas();
    void anotherUsersCopyIsNeverShown();
    void logoutRemovesWhatWasKeptForTheUser();
    void serviceOnlyPageSaysNetworkIsNeeded();
};
