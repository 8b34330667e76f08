#pragma once

// What the buttons of the shared message box do, chosen by whoever shows it. The values are the ones
// the program has always used; a value without a name of its own behaves as Plain.
enum class BoxMode : int {
    Plain = 0,             // the box closes; the dimming and any open panel stay
    RecoveryDone = 1,      // the password recovery window closes with it
    Undim = 2,             // the box closes and the dimming goes
    ReportOffer = 3,       // back to the report page; the second button fetches the monthly report
    ReportCheck = 4,       // asks again whether the monthly report can be had now
    FatigueSubmit = 5,     // confirms sending the fatigue test
    GiftExchange = 6,      // confirms exchanging a gift
    GiftExchanged = 7,     // the dimming goes; the second button opens my gifts
    RankQuit = 8,          // confirms leaving the ranking group
    PromotionCode = 9,     // saves the promotion code; the second button shows it
    ProgrammeDelete = 11,  // confirms deleting a light programme
    Login = 12,            // opens the login dialog
};
