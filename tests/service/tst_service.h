#pragma once

#include <QObject>

// The service client against a real local web service: request texts, uploads, picture downloads and
// what every kind of failure looks like to a caller.
class RequestLayerTest : public QObject {
    Q_OBJECT
private slots:
    void requestsLandAtTheirPaths();
    void uploadSendsFieldAndPicture();
    void onlyAnAddressWithSchemeIsTakenAsIs_data();
    void onlyAnAddressWithSchemeIsTakenAsIs();
    void valuesReachTheServiceAsTyped_data();
    void valuesReachTheServiceAsTyped();
    void replyBodiesAreDecodedAndTrimmed_data();
    void replyBodiesAreDecodedAndTrimmed();
    void failuresGiveEmptyText_data();
    void failuresGiveEmptyText();
    void onlyReadableServiceRepliesCountAsAnswered_data();
    void onlyReadableServiceRepliesCountAsAnswered();
    void unreadablePictureIsReportedAndNotSent();
    void savepicsFillsOrLeavesTheImage_data();
    void savepicsFillsOrLeavesTheImage();
};

// The HTTP client below the service: state between requests, HEAD, downloads into a file.
class HttpClientTest : public QObject {
    Q_OBJECT
private slots:
    void noCookieSurvivesARequest();
    void headReportsTheAnnouncedLength_data();
    void headReportsTheAnnouncedLength();
    void downloadWritesTheFileAndReportsOnTheUiThread();
    void failedDownloadIsReported();
    void destroyingADownloadStopsItSilently();
    void bodiesInFlightShareOneBudget();
    void quickReplyStillComesThroughTheEventLoop();
};

// Reading reply envelopes and the text forms of their values.
class ReplyReaderTest : public QObject {
    Q_OBJECT
private slots:
    void isjson_data();
    void isjson();
    void jsonInfo_data();
    void jsonInfo();
    void textForms_data();
    void textForms();
    void jsontostr_data();
    void jsontostr();
    void splitter_data();
    void splitter();
};

// How the user-interface thread waits for the service: alive, holding input back, bounded.
class WaitingTest : public QObject {
    Q_OBJECT
private slots:
    void timersGoOnAndInputWaitsForTheReply();
    void aDialogOpenedDuringTheWaitTakesClicks_data();
    void aDialogOpenedDuringTheWaitTakesClicks();
    void aFailedHostRestsThirtySeconds();
    void repliesAreCapped_data();
    void repliesAreCapped();
    void aQuitEndsWaitsAndPausesAtOnce();
    void aQuitUnwindsEveryLoopAndOnlyTheClosingReportWaitsAfter();
    void theLoopWorksWithoutAGuiApplication();
};

// The wait loop under a plain QCoreApplication, as the test program's child run (RAVOSSA_WAIT_WITHOUT_GUI).
int waitWithoutGui(int argc, char** argv);
