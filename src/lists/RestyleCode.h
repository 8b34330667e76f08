#pragma once

// The deferred pass after a list of the main window was filled: the main window's Timer2 runs it 200 ms
// later, tagged with the list's code. Each list belongs to its page, which hands in the pass
// (ListView::restyle over its list); the last request wins.
enum class RestyleCode : int {
    Messages = 0,
    FatigueTest = 1,       // the list also loses its background
    ReportHistory = 2,
    MyGifts = 3,
    RankingFriends = 4,
    TeamRanking = 5,
    PointsRecords = 6,
    PromotionDetail = 7,
    Help = 8,
    OpenMyGifts = 9,       // opens the my-gifts page
};
