#pragma once

#include <QObject>

// The account's rules without windows: the profile's encoding and parameter text, the eye status, the
// code replies, the region list document.
class AccountRulesTest : public QObject {
    Q_OBJECT
private slots:
    void profileEncoding_data();
    void profileEncoding();
    void profileParameters_data();
    void profileParameters();
    void eyeStatusText_data();
    void eyeStatusText();
    void codeReplies_data();
    void codeReplies();
    void regionDocumentKeepsItsSamples();
    void countryWithoutProvincesListsItsCities();
};

// The login against the local service, and the logout.
class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void fullReplyFillsEveryWindow();
    void commandsOfTheReplyReachTheBox();
    void refusedFieldsSendNothing_data();
    void refusedFieldsSendNothing();
    void refusedCredentialsLeaveUserLoggedOut_data();
    void refusedCredentialsLeaveUserLoggedOut();
    void missingOrUnreadableKeyStopsAtItsStep_data();
    void missingOrUnreadableKeyStopsAtItsStep();
    void positionDecidesAutomaticFlag_data();
    void positionDecidesAutomaticFlag();
    void enterRules();
    void unreadMessageNotice_data();
    void unreadMessageNotice();
    void logoutClearsAccountAndRememberedCredentials();
    void automaticLoginAtStartUsesRememberedCredentials();
    void lostKeyAsksForThePasswordOnce();
};

// The profile window: what it shows, its editing rules, the upload and the save.
class ProfileTest : public QObject {
    Q_OBJECT
private slots:
    void showSelectsTheRegionOfTheLogin();
    void eyeStatusBoxes();
    void regionChoicesLoadAndDisable();
    void saveSendsTheEditLayoutAndLogsInAgain();
    void saveFailureKeepsTheEditLayout();
    void headUrlOnlyAfterAnUploadInThisShowing();
    void avatarPastTheUploadCapIsRefusedUnread();
    void valuesLongerThanTheTypingLimitArePreserved();
    void sexBoxesKeepExactlyOneTicked();
};

// Registration, recovery, phone change and their shared countdown.
class CodeDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void countdownTexts();
    void registrationCodeRepliesAndCountingButton_data();
    void registrationCodeRepliesAndCountingButton();
    void registrationChecksAndReplies_data();
    void registrationChecksAndReplies();
    void codeProvesOnlyItsNumber();
    void takenOverButtonIsFreedWhenRegistrationShowsAgain();
    void recoveryStepsAndPasswordLength_data();
    void recoveryStepsAndPasswordLength();
    void recoveryFromProfileRefusesAnotherNumber();
    void phoneChangeRequestsAgainWhileCounting();
    void phoneChangeChecks_data();
    void phoneChangeChecks();
    void agreementRoundTrip();
    void registrationWithNothingEnteredIsRefused();
    void windowsGiveTheirControlsTheirLook();
};
