#pragma once

#include <QObject>

// The points home: the index read, the two layouts, the logged-out home, the related products.
class PointsHomeTest : public QObject {
    Q_OBJECT
private slots:
    void indexFillsTheExchangeHome();
    void giftSlotsFollowTheCount_data();
    void giftSlotsFollowTheCount();
    void relatedProductsLayoutAndHover_data();
    void relatedProductsLayoutAndHover();
    void totalIsZeroUnlessWhole_data();
    void totalIsZeroUnlessWhole();
    void ambassadorButtonByHealthFlag_data();
    void ambassadorButtonByHealthFlag();
    void loggedOutHome_data();
    void loggedOutHome();
    void unreadableValueStopsTheRead();
    void titleLadderPicksTheCrown_data();
    void titleLadderPicksTheCrown();
};

// The group ranking: chart, ranking list and friends list, and the two panels over the home.
class GroupRankingTest : public QObject {
    Q_OBJECT
private slots:
    void membersFillChartAndLists();
    void userNotAmongTheMembers();
    void pointsThatAreNoNumberEndTheFill();
    void rankingPanelOverTheDimming();
    void rulesPanelTextAndItsClose();
};

// The friends panel: adding a friend and leaving the ranking.
class RankingFriendsTest : public QObject {
    Q_OBJECT
private slots:
    void openingEmptiesTheNumber();
    void keyFilterKeepsNumberCharacters();
    void refusedNumbersSendNothing_data();
    void refusedNumbersSendNothing();
    void addAnswers_data();
    void addAnswers();
    void leaveAsksFirstAndSendsAfterThePause();
    void leaveAnswers_data();
    void leaveAnswers();
};

// The points records and guide page.
class PointsRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void recordsFillPageEleven();
    void unreadableRecordsKeepTheHome();
    void longRecordsShowTheNewestAndGoWithThePage();
};

// What a real login shows on the points home and in the ball menus' headers.
class LoginPointsTest : public QObject {
    Q_OBJECT
private slots:
    void loginFillsTheHome_data();
    void loginFillsTheHome();
    void logoutLeavesNothingOfTheUser();
};

// The coupons page: the cards by count and status, the paging, the generation, the saving.
class CouponsTest : public QObject {
    Q_OBJECT
private slots:
    void cardsAndArrowsByCount_data();
    void cardsAndArrowsByCount();
    void pagingMovesByOneWithoutRequest();
    void cardLooksByStatus();
    void generationAnswers_data();
    void generationAnswers();
    void reopeningWithAllSendsNothing();
    void savingAnUnusedCoupon();
    void typedCountIsSentOrRefused_data();
    void typedCountIsSentOrRefused();
};

// The ambassador programme through a real login: the entry, the application, the ambassador page.
class AmbassadorTest : public QObject {
    Q_OBJECT
private slots:
    void entryButtonByStatus_data();
    void entryButtonByStatus();
    void refusedApplicationsSendNothing_data();
    void refusedApplicationsSendNothing();
    void applicationRequest_data();
    void applicationRequest();
    void secondProvinceReplacesTheCities();
    void promotionDetailRows();
    void pictureAddressFetchedOnce_data();
    void pictureAddressFetchedOnce();
    void promotionCodeSavedOrShown();
    void failedPictureFetchOffersNothing_data();
    void failedPictureFetchOffersNothing();
    void numbersSentAsStrings();
    void withdrawal_data();
    void withdrawal();
    void rulesPanel();
};
