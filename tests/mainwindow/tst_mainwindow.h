#pragma once

#include <QObject>

// The main window's frame: page switches and their records, the left panel, the title bar's side
// rule, the drop-down menu, the dimming, the settings and agreement pages.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void pageSwitchShowsPageAndRecordsOnlyWhenLoggedIn_data();
    void pageSwitchShowsPageAndRecordsOnlyWhenLoggedIn();
    void accountPageShowsLayoutAndFigures();
    void leftPanelOpensUnderThePointerButNotOnHelpPage();
    void leftPanelHidesOnceThePointerIsOffIt();
    void closeGlyphsAreTheFullWidthX();
    void accountAndPointsAvatarsAreRound();
    void sideRuleClosesAndReshowsOncePerCrossing();
    void dropDownOpensAfterPressAndClosesAfterLeaving();
    void dimmingCoversPageAreaAndCloseBgClosesPanels();
    void messageBoxFollowUpsReachTheirWindows();
    void settingsApply_data();
    void settingsApply();
    void agreementScrollsWithBarAndWheel();
    void agreeButtonReturnsToRegistrationPage();
    void showCentresPageAreaOnScreen();
    void pagesAreBuiltWhenFirstShown_data();
    void pagesAreBuiltWhenFirstShown();
    void listsOfPagesLeftGoAndStayForTheAgreement();
    void pageBuiltLateShowsWhatTheLoginAndTheBoxToldTheFrame();
    void closingFreesPagesThatLoadAgainAndKeepsWhatTheUserDid();
};

// The shared message box and its modes.
class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void plainModesKeepOrRemoveDimming_data();
    void plainModesKeepOrRemoveDimming();
    void setUpPerMode_data();
    void setUpPerMode();
    void reportQuestionTurnsIntoReportPrompt_data();
    void reportQuestionTurnsIntoReportPrompt();
    void leaveRankingDismissKeepsPanelConfirmPausesThenActs();
    void choiceModesActByButton_data();
    void choiceModesActByButton();
    void followUpShowsItsMessageInTheSameBox();
    void boxCentresOverPageArea();
    void freedOrQuitDuringItsWaitTheBoxLetsGo();
};

// The [b] / [color=...] markup of formatted texts.
class MarkupTest : public QObject {
    Q_OBJECT
private slots:
    void markupBecomesEscapedRichText_data();
    void markupBecomesEscapedRichText();
};

// The program's own on-demand windows with the ball: start, box, messages, exercise and close.
class MainWindowWiringTest : public QObject {
    Q_OBJECT
private slots:
    void deferredStartMakesTheMainWindowHiddenAndShowsTheBox();
    void networkErrorShowsMessageInTheBox();
    void exerciseStartClosesOpenMainWindow();
    void closingTheBallFreesMainWindowAndBox();
};

// The lists of the main window: templates, the deferred pass, clicks.
class ListTest : public QObject {
    Q_OBJECT
private slots:
    void templateGivesPlaceVisibilityAndLook();
    void prefixWithoutTemplateKeepsDefaults();
    void restyleCopiesTemplateAgain();
    void listFilledWhileHiddenHasGeometryAfterDeferredPass();
    void clickReportsHitDrawableAndPlace();
    void longRepliesKeepTheNewestEntries_data();
    void longRepliesKeepTheNewestEntries();
    void longReportHistoryKeepsTheLatestMonths();
    void listOfALeftPageLetsItsItemsGo();
    void paintedTextsFollowTheirItems();
};
