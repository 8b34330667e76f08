#pragma once

// The pages of the main window's TabControl1, by their index there.
enum class PageIndex : int {
    Library = 0,
    PointsHome = 1,
    Dimming = 2,
    Report = 3,
    Messages = 4,
    Account = 5,
    Settings = 6,
    ReportHistory = 7,
    FatigueTest = 8,
    Agreement = 9,
    MyGifts = 10,
    PointsGuide = 11,
    AmbassadorApply = 12,
    Ambassador = 13,
    Coupons = 14,
    GiftDetail = 15,
    Help = 16,            // no left panel while it is shown
};

// The left-panel buttons source_left1 ... source_left7, as source_left1Click(int) takes them.
enum class LeftButton : int {
    Library = 1,
    Dimming = 2,
    Points = 3,
    Report = 4,
    Messages = 5,
    Account = 6,
    Settings = 7,
};
