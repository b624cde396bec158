/*
 * These tests drive the levels menu through the game harness: they open it from the main menu,
 * turn its pages, tap its level buttons, and check the page, pictures, sounds and saved progress
 * that result. The fixture's helpers read the page on screen anew at each call, because turning a
 * page replaces the object that holds the buttons. Tests that need a certain number of levels,
 * certain level data or certain progress set it before opening the menu. A page turn is an
 * animation, so a test lets game time pass before it relies on the new page being at rest.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Image.h"
#include "gameplay/level/PuzzleLevel.h"
#include "menus/ButtonLevelItem.h"
#include "menus/LevelsMenu.h"
#include "platform/assets/IAssetCatalogue.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

class LevelsMenuTest : public MenuTest {
protected:
    // Makes the configuration hold exactly `count` levels, adding plain ones or dropping the last.
    void UseLevelCount(int count) {
        // This is a reference to the running game's own list, so the changes reach the menu under
        // test. Tests call it before Open.
        auto& levels = Configuration().puzzleLevels;
        while (static_cast<int>(levels.size()) > count) {
            levels.pop_back();
        }
        while (static_cast<int>(levels.size()) < count) {
            auto* level = engine::GameObject::Create("ExtraLevel")->AddComponent<PuzzleLevel>();
            // The id comes from the size before the new level is added: with 20 levels in the
            // list, the next one gets id 21 and the name "Extra 21".
            level->puzzleLevelId = static_cast<std::int32_t>(levels.size()) + 1;
            level->puzzleLevelName = "Extra " + std::to_string(level->puzzleLevelId);
            levels.emplace_back(level);
        }
    }

    // A failed ASSERT returns from this helper but not from the test that called it, so the test's
    // next lines still run.
    void Open() {
        ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonLevels"));
        ASSERT_EQ(Game().ActiveType(), GameCanvasType::LevelsMenu);
    }

    // The cast result is dereferenced without a check, so this relies on the levels canvas really
    // being a LevelsMenu.
    [[nodiscard]] LevelsMenu& Menu() { return *Screen<LevelsMenu>(GameCanvasType::LevelsMenu); }

    // The level indices of the buttons on the page on screen, in order.
    [[nodiscard]] std::vector<int> PageLevels() {
        // The result stays empty when there is no page, which then shows up as a plain mismatch in
        // the caller's EXPECT_EQ.
        std::vector<int> indices;
        engine::GameObject* page = Menu().GetLevelsGroup();
        // The null test comes first in the condition, so childCount is not called on a missing
        // page.
        for (int i = 0; page != nullptr && i < page->childCount(); ++i) {
            indices.push_back(page->GetChild(i)->GetComponent<ButtonLevelItem>()->GetLevelIndex());
        }
        return indices;
    }
    // The position counts within the page on screen, not over all levels: position 4 is level 4 on
    // the first page and level 16 on the second.
    [[nodiscard]] engine::GameObject* LevelButton(int position) { return Menu().GetLevelsGroup()->GetChild(position); }

    [[nodiscard]] bool PreviousShown() { return Game().IsShown("Canvas/LevelsMenu/ButtonPreviousPage"); }
    [[nodiscard]] bool NextShown() { return Game().IsShown("Canvas/LevelsMenu/ButtonNextPage"); }
    void Next() {
        ASSERT_TRUE(Game().Tap("Canvas/LevelsMenu/ButtonNextPage"));
        // The slide takes about two seconds; after 2.2 the new page stands in place and the page
        // buttons answer again. A shorter wait would make a following tap fall into the slide and
        // be ignored.
        Game().Seconds(2.2f);
    }
};

// Both ends are included, so Range(12, 23) gives twelve values. A first above last gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int i = first; i <= last; ++i) {
        values.push_back(i);
    }
    return values;
}

struct PageCase {
    std::vector<int> levels;
    bool previous;
    bool next;
};

struct PagingCase {
    const char* name;
    int levelCount;
    std::vector<PageCase> pages;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const PagingCase& c, std::ostream* out) { *out << c.name; }
};

class LevelsMenuPaging : public LevelsMenuTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(LevelsMenuPaging, EveryPageShowsItsLevelsAndOnlyThePageButtonsThatLeadSomewhere) {
    UseLevelCount(GetParam().levelCount);
    Open();
    const auto& pages = GetParam().pages;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // Open already stands on page 0, so a turn is needed only from the second case page on.
        if (page > 0) {
            Next();
        }
        EXPECT_EQ(Menu().GetPageIndex(), static_cast<int>(page));
        EXPECT_EQ(PageLevels(), pages[page].levels);
        EXPECT_EQ(PreviousShown(), pages[page].previous);
        EXPECT_EQ(NextShown(), pages[page].next);
    }
    // And back to the first page the other way.
    for (std::size_t page = pages.size() - 1; page > 0; --page) {
        // The loop taps once for each page after the first: twice for 25 levels, and not at all
        // for 12, where there is no previous page to go to.
        ASSERT_TRUE(Game().Tap("Canvas/LevelsMenu/ButtonPreviousPage"));
        Game().Seconds(2.2f);
    }
    EXPECT_EQ(PageLevels(), pages[0].levels);
}

// The counts sit around the page size of twelve: 25 leaves a last page with one level, 24 fills
// two pages exactly, and 12 fills one. The exact multiples would show an empty extra page if the
// page count were rounded wrongly.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelsMenuPaging,
    ::testing::Values(
        PagingCase{"TwentyFive", 25, {{Range(0, 11), false, true}, {Range(12, 23), true, true}, {{24}, true, false}}},
        PagingCase{"TwentyFour", 24, {{Range(0, 11), false, true}, {Range(12, 23), true, false}}},
        PagingCase{"Twelve", 12, {{Range(0, 11), false, false}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Frames until `condition` holds; the harness's frames wait for the catalogue's workers while
// pictures are on their way.
bool FramesUntil(GameHarness& game, const std::function<bool()>& condition) { return game.WaitUntil(condition, 10.0f); }

// Start-up shows no levels page, so it reads no button picture; a page reads the pictures of its own
// levels, and only those, when it first shows them.
TEST_F(LevelsMenuTest, ButtonPicturesAreReadWhenAPageFirstShowsThem) {
    const auto& levels = Configuration().puzzleLevels;
    // Index 12, the first level of the second page, is read further down, so at least 13 levels
    // must exist.
    ASSERT_GT(levels.size(), 12u) << "the content should fill more than one page";
    for (const auto& level : levels) {
        ASSERT_FALSE(level->puzzleLevelSpriteReference.empty()) << level->puzzleLevelName;
        EXPECT_EQ(level->puzzleLevelSprite, nullptr) << level->puzzleLevelName << " was read at start-up";
        EXPECT_FALSE(Game().Assets().IsSpriteLoaded(level->puzzleLevelSpriteReference)) << level->puzzleLevelName;
    }

    Open();
    // The wait ends when the page's last level has its picture; the loop below then requires the
    // other eleven to have theirs as well.
    ASSERT_TRUE(FramesUntil(Game(), [&] { return levels[11]->puzzleLevelSprite != nullptr; }));
    for (int position = 0; position < 12; ++position) {
        const PuzzleLevel& level = *levels[static_cast<std::size_t>(position)];
        const auto* image = LevelButton(position)->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, level.puzzleLevelSprite) << level.puzzleLevelName << " shows another picture";
        // The comparison above would also hold with both pictures null, so this check is what
        // proves that a picture was really read.
        ASSERT_NE(level.puzzleLevelSprite, nullptr) << level.puzzleLevelName;
        EXPECT_EQ(level.puzzleLevelSprite->name, "button");
    }
    EXPECT_EQ(levels[12]->puzzleLevelSprite, nullptr) << "a level of the next page is read when that page shows";
    EXPECT_FALSE(Game().Assets().IsSpriteLoaded(levels[12]->puzzleLevelSpriteReference));

    Next();
    ASSERT_TRUE(FramesUntil(Game(), [&] { return levels[12]->puzzleLevelSprite != nullptr; }));
    // Position 0 on the second page is level 12.
    EXPECT_EQ(LevelButton(0)->GetComponent<engine::Image>()->sprite, levels[12]->puzzleLevelSprite);
}

TEST_F(LevelsMenuTest, ANewPageSlidesInFromTheRightWhileTheOldOneLeavesToTheLeft) {
    Open();
    engine::GameObject* first = Menu().GetLevelsGroup();
    // Measured while the first page is at rest, this is the reference for both pages during the
    // slide and for the final place of the new one.
    const float centre = first->transform()->position().x;
    ASSERT_TRUE(Game().Tap("Canvas/LevelsMenu/ButtonNextPage"));
    // The menu hands out the new page as soon as the slide begins, so the old one has to be
    // fetched before the tap.
    engine::GameObject* second = Menu().GetLevelsGroup();
    ASSERT_NE(first, second);
    Game().Seconds(1.0f);
    // One second in, both pages are still well away from the centre on opposite sides. The further
    // 1.2 seconds bring the total to 2.2, when the new page must have arrived.
    EXPECT_GT(second->transform()->position().x, centre + 100);
    EXPECT_LT(first->transform()->position().x, centre - 100);
    Game().Seconds(1.2f);
    EXPECT_NEAR(second->transform()->position().x, centre, 0.5f);
    EXPECT_EQ(Menu().GetLevelsGroup(), second);
    EXPECT_FALSE(Menu().IsLevelTransitionAnimationInProgress());
}

TEST_F(LevelsMenuTest, ASecondTapDuringASlideIsIgnored) {
    // With 25 levels there is a third page, so a second tap that was wrongly accepted would have
    // somewhere to go and the index would become 2.
    UseLevelCount(25);
    Open();
    ClearSounds();
    ASSERT_TRUE(Game().Tap("Canvas/LevelsMenu/ButtonNextPage"));
    Game().Seconds(0.5f);
    // The tap is expected to reach the button, hence the ASSERT_TRUE; it is the menu that must do
    // nothing with it, neither turning a page nor playing a click.
    ASSERT_TRUE(Game().Tap("Canvas/LevelsMenu/ButtonNextPage"));
    Game().Seconds(2.5f);
    EXPECT_EQ(Menu().GetPageIndex(), 1);
    EXPECT_EQ(PageLevels(), Range(12, 23));
    EXPECT_EQ(Started("button_click"), 1);
    // Once the slide is over the button answers again.
    Next();
    EXPECT_EQ(Menu().GetPageIndex(), 2);
}

TEST_F(LevelsMenuTest, LeavingAndComingBackAlwaysShowsTheFirstPageInPlace) {
    Open();
    Next();
    ASSERT_EQ(Menu().GetPageIndex(), 1);
    Game().Back();
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    Open();
    EXPECT_EQ(Menu().GetPageIndex(), 0);
    EXPECT_EQ(PageLevels(), Range(0, 11));
    EXPECT_FALSE(Menu().IsLevelTransitionAnimationInProgress());
    // At rest the page hangs directly under the menu's own panel, not under one of the side panels
    // used for the slide.
    EXPECT_EQ(Menu().GetLevelsGroup()->parent(), Menu().canvasPanel.get());
}

TEST_F(LevelsMenuTest, LeavingInTheMiddleOfASlideLeavesNothingBehind) {
    Open();
    ASSERT_TRUE(Game().Tap("Canvas/LevelsMenu/ButtonNextPage"));
    // Half a second is well inside the slide, so both pages are still on their way when the menu
    // is left.
    Game().Seconds(0.5f);
    Game().Back();
    Open();
    EXPECT_EQ(PageLevels(), Range(0, 11));
    EXPECT_EQ(Game().Find("Canvas/LevelsMenu/PanelLeft4SlideEffect")->childCount(), 0);
    EXPECT_EQ(Game().Find("Canvas/LevelsMenu/PanelRight4SlideEffect")->childCount(), 0);
    // The page buttons answer at once.
    Next();
    EXPECT_EQ(Menu().GetPageIndex(), 1);
}

TEST_F(LevelsMenuTest, ALockedLevelShowsItsLockAndIgnoresTaps) {
    // The index names the last open level, so 0 leaves level 0 open and makes level 1 the first
    // locked one.
    GameDataManager::SetLastUnlockedLevelIndex(0);
    Open();
    EXPECT_FALSE(LevelButton(0)->Find("Lock")->activeSelf());
    EXPECT_TRUE(LevelButton(1)->Find("Lock")->activeSelf());
    ClearSounds();
    ASSERT_TRUE(Game().Tap(LevelButton(1)));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::LevelsMenu);
    EXPECT_EQ(Started("button_click"), 0);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 0);
}

TEST_F(LevelsMenuTest, TappingALevelStartsItFromItsFirstBoard) {
    // Each starting value differs from the one expected after the tap (level 3 to 2, board 5 to 0,
    // score 50 to 0, life 1 to 3), so a value that was not reset shows up.
    GameDataManager::SetLevelIndex(3);
    GameDataManager::SetLevelSubIndex(5);
    GameDataManager::SetScore(50);
    GameDataManager::SetLife(1);
    Open();
    // The capture has to exist before the tap to catch the line that the tap logs.
    engine::LogCapture capture;
    ASSERT_TRUE(Game().Tap(LevelButton(2)));
    EXPECT_TRUE(capture.Contains("Level Clicked : 2"));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 2);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 0);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 10);
    // Replaying level 2 leaves the last unlocked index at 3, above the level now being played.
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 3);
}

TEST_F(LevelsMenuTest, WithEveryLevelUnlockedALevelBeyondTheLastUnlockedOneRaisesIt) {
    GameDataManager::SetAllLevelsUnlocked(true);
    Open();
    Next();
    ASSERT_FALSE(LevelButton(4)->Find("Lock")->activeSelf());
    // Position 4 on the second page is 12 + 4 = level 16, which then becomes both the current and
    // the last unlocked level.
    ASSERT_TRUE(Game().Tap(LevelButton(4)));
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 16);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 16);
}

TEST_F(LevelsMenuTest, AButtonShowsItsLevelsNameColoursAndNewBadge) {
    PuzzleLevel& level = *Configuration().puzzleLevels[1];
    level.newLevel = true;
    level.puzzleLevelName = "Night Sky";
    level.puzzleLevelTextColor = {0.1f, 0.2f, 0.3f, 1};
    level.puzzleLevelColor = {0.9f, 0.8f, 0.7f, 1};
    // Cleared here so that the missing badge on the first button does not depend on what the
    // content says about that level.
    Configuration().puzzleLevels[0]->newLevel = false;
    Open();
    engine::GameObject* button = LevelButton(1);
    const auto* label = button->Find("Name/TextLevel")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "Night Sky");
    EXPECT_EQ(label->color, level.puzzleLevelTextColor);
    EXPECT_EQ(button->GetComponent<engine::Image>()->color, level.puzzleLevelColor);
    EXPECT_TRUE(button->Find("New")->activeSelf());
    EXPECT_FALSE(LevelButton(0)->Find("New")->activeSelf());
}

} // namespace
} // namespace zelvoria::testing
