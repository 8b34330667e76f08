#pragma once

#include <QObject>

// The messages page: the notices and their stripes, the articles and what opens, the search.
class MessagesPageTest : public QObject {
    Q_OBJECT
private slots:
    void noticesShowTheirKindWithStripesOnOddRows();
    void stripeClicksHighlightOneRowAtATime();
    void onlyPlainWebAddressesOpen();
    void searchSendsTheKeywordEncoded_data();
    void searchSendsTheKeywordEncoded();
    void badEntryEndsTheListWhereItStands_data();
    void badEntryEndsTheListWhereItStands();
    void longNoticeReplyShowsTheNewestWithoutWidgets();
};

// The help centre and the problem feedback: the two tabs, the pictures, the checks and what is sent.
class HelpPageTest : public QObject {
    Q_OBJECT
private slots:
    void menuOpensFeedbackAndHelpTabListsAnswers();
    void picturesFillSlotsFromTheLeftUpToFive();
    void picturePastTheUploadCapIsRefused();
    void postChecksInOrder_data();
    void postChecksInOrder();
    void postSendsTextNumberAndUploadedPicturesInSlotOrder();
    void loggedOutPostLeadsToTheLoginDialog();
    void pictureAddressesThatWouldChangeTheRequestStayOut_data();
    void pictureAddressesThatWouldChangeTheRequestStayOut();
    void postLeavesOutAnUploadedAddressThatWouldChangeTheRequest();
};

// The light feedback window from the ball.
class LightFeedbackTest : public QObject {
    Q_OBJECT
private slots:
    void everyShowStartsInTheMiddleAndSendsTheChoice();
    void closeSendsNothing();
    void serviceDownShowsTheBrokenNetworkPage();
    void okLogsInAgainAndTheReplysCommandsReachTheBox();
};
