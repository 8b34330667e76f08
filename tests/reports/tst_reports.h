#pragma once

#include <QObject>

// The report page: the logged-out state, the login's state, the period figures, the monthly report.
class ReportPageTest : public QObject {
    Q_OBJECT
private slots:
    void loggedOutActionsAskForLoginAndSendNothing_data();
    void loggedOutActionsAskForLoginAndSendNothing();
    void openedLoggedOutShowsTheInvitation();
    void loginStateSetsPictureAndButtons_data();
    void loginStateSetsPictureAndButtons();
    void periodLoadsItsFigures();
    void monthlyReportOpensInReportWindow_data();
    void monthlyReportOpensInReportWindow();
    void loginLevelSentAsNumberOrString_data();
    void loginLevelSentAsNumberOrString();
};

// The fatigue test: the questions, the answers, the submission and what the message box does next.
class FatigueTestTest : public QObject {
    Q_OBJECT
private slots:
    void questionsFillTheTestPage_data();
    void questionsFillTheTestPage();
    void inactiveButtonSendsNothing();
    void oneAnswerPerQuestion();
    void unansweredQuestionIsNamed();
    void submitSendsLettersAndSetIdThenTheVerdict();
    void verdictWithReportOffersItInTheSameBox();
};

// The report history: rows of three, the empty history, the two kinds of click.
class ReportHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void reportsFillRowsOfThree();
    void emptyHistoryShowsTheNote();
    void downloadIconSavesElsewhereShows_data();
    void downloadIconSavesElsewhereShows();
};

// TReport and TPic.
class PictureWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void savedAsJpegByTheFilesOwnSuffix_data();
    void savedAsJpegByTheFilesOwnSuffix();
    void saveProblemsAreTold_data();
    void saveProblemsAreTold();
    void failedSaveFromTheMessageBoxCloses();
    void windowsDimCentreAndClose();
};

// Whole numbers in replies: a JSON integer or a string of digits, nothing else.
class ReplyValueTest : public QObject {
    Q_OBJECT
private slots:
    void wholeNumbers_data();
    void wholeNumbers();
    void missingValues();
};
