/*
 * These tests cover the main menu: the consent panel before the website opens, the exit question,
 * the menu music, the development notices, and the colours and saved record the menu starts with.
 * Most act on the game that the shared fixture has started. Those about start-up prepare options
 * or a preferences store first and then restart the game with them, since a store shared between
 * two games is what carries the record over.
 */
#include <memory>
#include <ostream>
#include <string>

#include "MenuTest.h"
#include "data/GameDataDto.h"
#include "effects/ImageColorAnimation.h"
#include "menus/MainMenuController.h"
#include "platform/clock/ManualClock.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kGroup = "Canvas/MainMenu/ButtonIconGroup";
constexpr const char* kConsent = "Canvas/PanelConsentForOpenUrl";

using MainMenuTest = MenuTest;

TEST_F(MainMenuTest, TheBackKeyClosesTheConsentPanelFirstAndThenAsksBeforeLeaving) {
    ASSERT_TRUE(Game().Tap(std::string(kGroup) + "/ButtonAbout"));
    ASSERT_TRUE(Game().IsShown(kConsent));
    // The panel takes the place of the button group, so the two are not shown together; closing
    // the panel has to bring the buttons back.
    ASSERT_FALSE(Game().IsShown(kGroup));
    EXPECT_EQ(TextOf(std::string(kConsent) + "/Card/TextUrlDescription"), Configuration().urlDescriptionForWebsiteUrl);
    ClearSounds();

    Game().Back();
    EXPECT_FALSE(Game().IsShown(kConsent));
    EXPECT_TRUE(Game().IsShown(kGroup));
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    // Closing the panel makes no back sound. The count therefore goes from 0 here to 1 after the
    // second press, which is the one that leaves the screen.
    EXPECT_EQ(Started("button_back"), 0);
    EXPECT_TRUE(Game().Browser().openedUrls.empty());

    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::ExitGameMenu);
    EXPECT_EQ(Started("button_back"), 1);
}

TEST_F(MainMenuTest, AboutOpensTheStudiosSiteOnlyOnceThePlayerAgrees) {
    ASSERT_TRUE(Game().Tap(std::string(kGroup) + "/ButtonAbout"));
    ASSERT_TRUE(Game().Tap(std::string(kConsent) + "/Card/ButtonOpen"));
    ASSERT_EQ(Game().Browser().openedUrls.size(), 1u);
    EXPECT_EQ(Game().Browser().openedUrls[0], "https://" + Configuration().websiteUrl);
    EXPECT_FALSE(Game().IsShown(kConsent));
    EXPECT_TRUE(Game().IsShown(kGroup));
}

TEST_F(MainMenuTest, TheExitConfirmationReturnsWithoutRestartingTheMusic) {
    // Both ways back run in the same game: the first round has to end on the main menu for the
    // second to start there.
    for (const char* how : {"cancel button", "back key"}) {
        SCOPED_TRACE(how);
        Game().Back();
        ASSERT_EQ(Game().ActiveType(), GameCanvasType::ExitGameMenu);
        ClearSounds();
        // Building a string makes this compare the text; comparing the two pointers would not be
        // reliable.
        if (std::string(how) == "back key") {
            Game().Back();
        } else {
            ASSERT_TRUE(Game().Tap("Canvas/ExitGameMenu/Card/ButtonCancel"));
        }
        EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
        EXPECT_EQ(Started("button_back"), 1);
        // No new start, yet still sounding: together these show that the music played on through
        // the exit question instead of being stopped or begun again.
        EXPECT_EQ(Started("music_menu_1"), 0);
        EXPECT_TRUE(IsSounding("music_menu_1"));
        EXPECT_FALSE(Game().QuitRequested());
    }
}

TEST_F(MainMenuTest, ScreensThatComeBackWithTheirPreparationRestartTheMusic) {
    Show(GameCanvasType::GameOverMenu);
    // Cleared after the other screen is up, so that only what the main menu starts is counted.
    ClearSounds();
    Show(GameCanvasType::MainMenu);
    EXPECT_EQ(Started("music_menu_1"), 1);
}

struct BuildCase {
    const char* name;
    bool prodRelease;
    bool noticesShown;

    friend void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.name; }
};

class MainMenuBuilds : public MenuTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(MainMenuBuilds, DevelopmentNoticesShowOnlyInADevelopmentBuild) {
    HarnessOptions options;
    options.prodRelease = GetParam().prodRelease;
    // SetUp has already started a game with default options; this one replaces it, because the
    // kind of build is chosen when the game is created.
    Restart(options);
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(Game().IsShown("Canvas/MainMenu/DevelopmentNotices"), GetParam().noticesShown);
}

INSTANTIATE_TEST_SUITE_P(Builds, MainMenuBuilds,
                         ::testing::Values(BuildCase{"Production", true, false}, BuildCase{"Development", false, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainMenuTest, TheLevelIndexMigrationRunsAtTheFirstStartOnly) {
    // The test keeps its own hold on the store, so the record outlives each game that Restart
    // ends.
    auto store = std::make_shared<platform::MemoryPreferencesStore>();
    {
        // A record from the time levels were twice as large.
        platform::ManualClock clock;
        GameDataManager::ResetInMemoryState();
        GameDataManager::Configure(*store, clock);
        GameDataDto record;
        record.levelIndex = 3;
        record.lastUnlockedLevelIndex = 4;
        // This flag marks the record as not yet converted, and the first start must act on it.
        record.levelSizeHalvedRefactorCompleted = false;
        GameDataManager::SetGameData(record);
    }
    Restart(HarnessOptions{.store = store});
    EXPECT_TRUE(GameDataManager::IsLevelSizeHalvedRefactorCompleted());
    // Levels are now half as large, so an index doubles: 3 becomes 6 and 4 becomes 8.
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 6);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 8);

    Restart(HarnessOptions{.store = store});
    // A second conversion would give 12 and 16; unchanged values show that the completed flag was
    // saved with the record.
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 6);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 8);
}

TEST_F(MainMenuTest, StartsInTheColourSchemeTheRecordHolds) {
    // Holding the store here keeps it alive while Restart destroys the old game before it creates
    // the new one.
    auto store = Game().SharedStore();
    GameDataManager::SetDarkMode(true);
    Restart(HarnessOptions{.store = store});
    const auto* background = Game().Find("Canvas/MainMenu/Background")->GetComponent<engine::Image>();
    EXPECT_EQ(background->color, Configuration().darkModeOnMainBGColor);
}

TEST_F(MainMenuTest, RepaintingRestartsAColourAnimationOnTheBackground) {
    engine::GameObject* background = Game().Find("Canvas/MainMenu/Background");
    auto* animation = background->AddComponent<ImageColorAnimation>();
    Game().Frames(3);
    // The animation is stopped first, so that finding it running afterwards can only come from the
    // repaint.
    animation->SetProcessing(false);
    auto* menu = Screen<MainMenuController>(GameCanvasType::MainMenu);
    menu->PerformAdjustBGColor();
    EXPECT_TRUE(animation->IsProcessing());
    // The restart begins again from the animation's own first colour.
    EXPECT_EQ(background->GetComponent<engine::Image>()->color, animation->_initialColor);
}

} // namespace
} // namespace zelvoria::testing
