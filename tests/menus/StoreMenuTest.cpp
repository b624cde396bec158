/*
 * Tests the store: the offer of a day without ads for five watched videos, the two items that
 * apply at once, and the text of the time left. The tests play the part of the ad placement: they
 * tap the item and then send the reward, close or failure report to the manager themselves. The
 * menu turns these reports into a count, with a pause of 15 seconds after a video that is not the
 * last. Time moves only as far as a test runs it, so waits are placed just before and just after
 * that limit.
 */
#include <chrono>
#include <ostream>
#include <string>

#include "MenuTest.h"
#include "menus/ButtonStoreItem.h"
#include "menus/LevelsMenu.h"
#include "menus/StoreMenu.h"

namespace zelvoria::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPeriod = "Canvas/StoreMenu/ButtonRemoveAllAdsFor24Hours";
constexpr const char* kRemoveAds = "Canvas/StoreMenu/ButtonRemoveAllAds";
constexpr const char* kUnlock = "Canvas/StoreMenu/ButtonUnlockAllLevels";

// Gives the path of a child of an item, such as
// Canvas/StoreMenu/ButtonUnlockAllLevels/ImageApplied.
std::string Part(const char* item, const char* part) { return std::string(item) + "/" + part; }

class StoreMenuTest : public MenuTest {
protected:
    void SetUp() override {
        // The base must run first, because the line below changes the manager of the game it
        // starts.
        MenuTest::SetUp();
        // The videos' reports are sent by the tests, as a placement would.
        Manager().googleRewardedAdRemoveAdsFor24Hours = nullptr;
    }

    // Needs the main menu to be up. A failed ASSERT here leaves only this helper, so the calling
    // test goes on and reports its own failures as well.
    void Open() {
        ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonStore"));
        ASSERT_EQ(Game().ActiveType(), GameCanvasType::StoreMenu);
        Game().Frames(1);
    }
    void Leave() {
        Game().Back();
        ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    }

    // Taps the period item and reports a video watched to the end.
    void Watch() {
        ASSERT_TRUE(Game().Tap(kPeriod));
        // The reward comes a frame before the close, so the menu handles them one after the other.
        // The frame after the close lets it act before the caller looks.
        Manager().OnRemoveAdsFor24HoursRewardEarned();
        Game().Frames(1);
        Manager().OnRemoveAdsFor24HoursRewardAdClosed();
        Game().Frames(1);
    }

    [[nodiscard]] ButtonStoreItem& Item(const char* path) {
        return *Game().Find(path)->GetComponent<ButtonStoreItem>();
    }
    [[nodiscard]] std::string Detail() { return TextOf(Part(kPeriod, "TextDetail")); }
    [[nodiscard]] std::string Amount() { return TextOf(Part(kPeriod, "TextAmount")); }
    [[nodiscard]] bool Waiting() { return Game().IsShown(Part(kPeriod, "ImagePleaseWait")); }

    // The count is the text on the item, for example "1 / 5". Being ready also means that the item
    // can be tapped again.
    void ExpectReady(const std::string& count) {
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(Game().IsShown(Part(kPeriod, "TextAmount")));
        EXPECT_EQ(Detail(), "* Watch 5 Videos");
        EXPECT_EQ(Amount(), count);
        EXPECT_TRUE(Item(kPeriod).IsButtonEnabled());
    }
    // The amount is hidden during a wait, so its text is not checked here.
    void ExpectWaiting() {
        EXPECT_TRUE(Waiting());
        EXPECT_FALSE(Game().IsShown(Part(kPeriod, "TextAmount")));
        EXPECT_FALSE(Item(kPeriod).IsButtonEnabled());
    }
};

TEST_F(StoreMenuTest, ANewPlayerIsOfferedTheSeriesFromTheStart) {
    Open();
    ExpectReady("0 / 5");
    EXPECT_TRUE(Game().IsShown(Part(kRemoveAds, "TextAmount")));
    EXPECT_FALSE(Game().IsShown(Part(kRemoveAds, "ImageApplied")));
    EXPECT_TRUE(Item(kUnlock).IsButtonEnabled());
}

TEST_F(StoreMenuTest, AWatchedVideoCountsOnceThePauseAfterItsLastReportIsOver) {
    Open();
    Watch();
    ExpectWaiting();
    // At 14 seconds the pause still runs and at 15.5 it is over. The saved count reaches 1 once it
    // has ended.
    Game().Seconds(14.0f);
    ExpectWaiting();
    Game().Seconds(1.5f);
    ExpectReady("1 / 5");
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 1);
}

TEST_F(StoreMenuTest, LeavingDuringThePauseAndComingBackAfter20SecondsCountsTheWatchAtOnce) {
    Open();
    Watch();
    Leave();
    // The 20 seconds pass on the main menu and are longer than the pause, so the store has to
    // settle the watch as it opens.
    Game().Seconds(20.0f);
    Open();
    ExpectReady("1 / 5");
}

TEST_F(StoreMenuTest, ComingBackAfter5SecondsWaitsTheRestOfThePause) {
    Open();
    Watch();
    Leave();
    Game().Seconds(5.0f);
    Open();
    ExpectWaiting();
    // Together with the 5 seconds away this makes 13.5, still inside the pause. The next 1.5 bring
    // it to 15, and the frames run by the helpers carry it past the end. A pause started afresh on
    // return would still be running.
    Game().Seconds(8.5f);
    ExpectWaiting();
    Game().Seconds(1.5f);
    ExpectReady("1 / 5");
}

TEST_F(StoreMenuTest, TheFifthVideoStartsTheDayWithoutAdsAtOnce) {
    Open();
    for (int i = 0; i < 4; ++i) {
        Watch();
        // Each of the first four videos needs its pause to end before the item can be tapped
        // again.
        Game().Seconds(15.5f);
    }
    ExpectReady("4 / 5");
    ClearSounds();
    // No wait follows this watch: the fifth video skips the pause and starts the period straight
    // away.
    Watch();
    EXPECT_EQ(Started("reward_earned"), 1);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Detail(), "* Time Remaining");
    EXPECT_EQ(Amount(), "23:59:59");
    EXPECT_FALSE(Item(kPeriod).IsButtonEnabled());
    Game().Seconds(2.0f);
    EXPECT_NE(Amount(), "23:59:59");
    // Two seconds on, only the first seven characters are compared, so the exact last digit does
    // not depend on how many frames have run.
    EXPECT_EQ(Amount().substr(0, 7), "23:59:5");
}

TEST_F(StoreMenuTest, TheLastVideoOfASeriesCountsEvenWhenItsReportsComeInDifferentFrames) {
    for (int i = 0; i < 4; ++i) {
        // Writes the count straight to the saved data, which saves four watches with their pauses
        // and leaves the next video as the fifth.
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    Open();
    ASSERT_TRUE(Game().Tap(kPeriod));
    Manager().OnRemoveAdsFor24HoursRewardEarned();
    Game().Frames(3);
    // The reward alone does not start the day; the item waits for the close report.
    ExpectWaiting();
    Manager().OnRemoveAdsFor24HoursRewardAdClosed();
    Game().Frames(1);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_EQ(Detail(), "* Time Remaining");
}

TEST_F(StoreMenuTest, TheLastVideoCountsHoweverLongThePlayerTookToCloseIt) {
    for (int i = 0; i < 4; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    Open();
    ASSERT_TRUE(Game().Tap(kPeriod));
    Manager().OnRemoveAdsFor24HoursRewardEarned();
    // The reward is in; the player looks at the ad a while longer before closing it.
    Game().Seconds(20.0f);
    ExpectWaiting();
    Manager().OnRemoveAdsFor24HoursRewardAdClosed();
    Game().Frames(1);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_EQ(Detail(), "* Time Remaining");
}

TEST_F(StoreMenuTest, AVideoBeforeTheLastCountsHoweverLongThePlayerTookToCloseIt) {
    Open();
    ASSERT_TRUE(Game().Tap(kPeriod));
    Manager().OnRemoveAdsFor24HoursRewardEarned();
    // These 20 seconds must not count towards the pause. If they did, the item would already be
    // ready at the check 14 seconds after the close.
    Game().Seconds(20.0f);
    Manager().OnRemoveAdsFor24HoursRewardAdClosed();
    // The pause between two videos runs from the close.
    Game().Seconds(14.0f);
    ExpectWaiting();
    Game().Seconds(1.5f);
    ExpectReady("1 / 5");
}

TEST_F(StoreMenuTest, TheLastVideoClosedWithoutItsRewardEndsTheWaitAtOnce) {
    for (int i = 0; i < 4; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    Open();
    ASSERT_TRUE(Game().Tap(kPeriod));
    Game().Seconds(2.0f);
    // Closed with no reward sent before it. As no day can start, the item goes back to 4 of 5
    // after one frame, without a pause.
    Manager().OnRemoveAdsFor24HoursRewardAdClosed();
    Game().Frames(1);
    ExpectReady("4 / 5");
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
}

TEST_F(StoreMenuTest, AVideoClosedBeforeItsEndIsNotCounted) {
    for (int i = 0; i < 4; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    Open();
    ASSERT_TRUE(Game().Tap(kPeriod));
    // Here the close comes in the same frame as the tap. The count is read after a full pause, to
    // show that it does not rise late either.
    Manager().OnRemoveAdsFor24HoursRewardAdClosed();
    Game().Seconds(15.5f);
    ExpectReady("4 / 5");
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
}

TEST_F(StoreMenuTest, AFailedVideoSaysSoAndLeavesTheCountAsItWas) {
    Open();
    ASSERT_TRUE(Game().Tap(kPeriod));
    Manager().OnRemoveAdsFor24HoursRewardAdFailed("no fill");
    Game().Frames(1);
    EXPECT_EQ(MessageShown(), "Check internet connection, Ad can not be loaded!");
    // A failure still runs the pause, after which the item is ready again with its count
    // unchanged.
    ExpectWaiting();
    Game().Seconds(15.5f);
    ExpectReady("0 / 5");
}

TEST_F(StoreMenuTest, APeriodStillFlaggedAfterItsEndReadsZero) {
    for (int i = 0; i < 5; ++i) {
        // The fifth increment itself starts the period in the saved data, with no store menu
        // involved.
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    ASSERT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    // 25 hours is one hour past the end, so the time left is negative and has to be shown as zero.
    Game().Clock().Advance(25h);
    Open();
    EXPECT_EQ(Detail(), "* Time Remaining");
    EXPECT_EQ(Amount(), "00:00:00");
}

TEST_F(StoreMenuTest, RemovingAllAdsMarksTheItemHidesThePeriodAndClearsTheCount) {
    // A started series of three videos, so that its being cleared can be seen.
    for (int i = 0; i < 3; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    Open();
    ClearSounds();
    ASSERT_TRUE(Game().Tap(kRemoveAds));
    EXPECT_EQ(Started("button_click"), 1);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemoved());
    EXPECT_TRUE(Game().IsShown(Part(kRemoveAds, "ImageApplied")));
    EXPECT_FALSE(Game().IsShown(Part(kRemoveAds, "TextAmount")));
    EXPECT_FALSE(Item(kRemoveAds).IsButtonEnabled());
    EXPECT_FALSE(Game().IsShown(kPeriod));
    // Removing ads for good makes the series pointless: its count goes back to 0, and the 24-hour
    // flag is not set along the way.
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 0);
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
    // It stays so on the next visit.
    Leave();
    Open();
    EXPECT_FALSE(Game().IsShown(kPeriod));
    EXPECT_TRUE(Game().IsShown(Part(kRemoveAds, "ImageApplied")));
}

TEST_F(StoreMenuTest, UnlockingAllLevelsOpensEveryLevelInTheLevelsMenu) {
    Open();
    ASSERT_TRUE(Game().Tap(kUnlock));
    EXPECT_TRUE(Game().IsShown(Part(kUnlock, "ImageApplied")));
    EXPECT_FALSE(Item(kUnlock).IsButtonEnabled());
    Leave();
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonLevels"));
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::LevelsMenu);
    engine::GameObject* page = Screen<LevelsMenu>(GameCanvasType::LevelsMenu)->GetLevelsGroup();
    ASSERT_NE(page, nullptr);
    // Makes sure that the loop below has entries to look at. It covers the page returned here, 12
    // levels, and an inactive Lock means the level is open.
    ASSERT_EQ(page->childCount(), 12);
    for (int i = 0; i < page->childCount(); ++i) {
        EXPECT_FALSE(page->GetChild(i)->Find("Lock")->activeSelf()) << "level " << i;
    }
}

struct TimeLeftCase {
    const char* name;
    std::chrono::milliseconds left;
    const char* shown;

    friend void PrintTo(const TimeLeftCase& c, std::ostream* out) { *out << c.name; }
};

class StoreTimeRemaining : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(StoreTimeRemaining, ReadsHoursMinutesAndSecondsStillToRunOut) {
    // Only the distance between the two times matters, so a default value will do as the start.
    const platform::LocalDateTime now;
    EXPECT_EQ(StoreMenu::FormatTimeRemaining(now, now + GetParam().left), GetParam().shown);
}

// Parts of a second are dropped: 3'723'500 ms is 1 h, 2 min and 3.5 s and reads 01:02:03. A span
// of exactly 24 hours reads one second less, 23:59:59. Whole days are left out, so 26 hours reads
// like 2 hours, 01:59:59. Zero and negative spans both read 00:00:00.
INSTANTIATE_TEST_SUITE_P(
    Spans, StoreTimeRemaining,
    ::testing::Values(TimeLeftCase{"AWholeDay", 24h, "23:59:59"},
                      TimeLeftCase{"OneHourTwoMinutesThreeAndAHalfSeconds", 3'723'500ms, "01:02:03"},
                      TimeLeftCase{"NineSecondsAndABit", 9'200ms, "00:00:09"},
                      TimeLeftCase{"BeyondADayDropsTheDay", 26h, "01:59:59"}, TimeLeftCase{"Over", 0ms, "00:00:00"},
                      TimeLeftCase{"LongOver", -5'000ms, "00:00:00"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace zelvoria::testing
