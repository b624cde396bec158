// Which screens offer a rewarded video: every one of them with an ads network, none without one
// (the desktop's default), where a video could never play and its offer would end in a failure
// message.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

// The overlay is a root of its own beside "Canvas", so WordsOnScreen does not read its labels.
constexpr const char* kVideo = "SimulatedAdsOverlay/FullScreenAd";

// Null when the active screen is not a level or there is none, so callers check before they use
// it.
ShortV2GameController* Level(GameHarness& game) { return dynamic_cast<ShortV2GameController*>(game.ActiveScreen()); }

// Polled while the board is being set up: a level that is not there yet counts as not running, and
// so does one that is there but locked, stopped or without its odd object.
bool BoardRunning(GameHarness& game) {
    const ShortV2GameController* level = Level(game);
    return level != nullptr && level->IsProgressStarted() && !level->IsProgressStopped() &&
           !game.Manager().IsGameLocked() && level->GetPuzzleOddObject() != nullptr;
}

// Finds a part under the hint panel's card, or gives null when no level is active or it has no
// panel. Shown takes that null as "not shown".
engine::GameObject* HintPanelPart(GameHarness& game, const char* part) {
    ShortV2GameController* level = Level(game);
    if (level == nullptr || level->_panelShowTargetToFind.get() == nullptr) {
        return nullptr;
    }
    return level->_panelShowTargetToFind->gameObject()->Find(std::string("Card/") + part);
}

bool Shown(const engine::GameObject* object) { return object != nullptr && object->IsActiveInHierarchy(); }

std::string Lowered(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for bytes outside ASCII, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// What the player reads on the active screen and on whatever is open over it.
std::string WordsOnScreen(GameHarness& game) {
    std::string words;
    for (const char* root : {"Canvas"}) {
        if (const engine::GameObject* canvas = game.Find(root)) {
            for (const engine::Text* label : canvas->GetComponentsInChildren<engine::Text>()) {
                // The line break keeps the end of one label and the start of the next from joining
                // into a word that neither of them says.
                words += label->text + "\n";
            }
        }
    }
    return Lowered(words);
}

// One way to a video, in three steps that run in order on the same game. offerShown is more than a
// question: it may tap a button and leave a panel open, and watch then presses the button on that
// panel.
struct OfferCase {
    const char* name;
    // Brings the player to the screen with nothing to pay with.
    std::function<void(GameHarness&)> reach;
    // Takes the screen's way to the video, as far as it goes; whether the video's own button is shown.
    std::function<bool(GameHarness&)> offerShown;
    // Presses that button.
    std::function<void(GameHarness&)> watch;

    // gtest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }
};

void Open(GameHarness& game, GameCanvasType screen) {
    game.Manager().SwitchCanvas(screen, true);
    game.Frames(2);
}

// The position matters as well as the content: DiamondsStillBuyTheHint takes the board's case as
// kOffers[2]. The names become parts of test names, so they must be unique and hold only letters,
// digits and underscores.
const OfferCase kOffers[] = {
    {"LevelCompletedExtraLife", [](GameHarness& game) { Open(game, GameCanvasType::LevelCompletedMenu); },
     [](GameHarness& game) {
         // A tap that finds nothing to press already means there is no offer, and the panel is not
         // looked at.
         if (!game.Tap("Canvas/LevelCompletedMenu/ButtonIconGroup/ButtonRewardedAd")) {
             return false;
         }
         return game.IsShown("Canvas/LevelCompletedMenu/PanelGetExtraLife/Card/ButtonWatch");
     },
     [](GameHarness& game) { game.Tap("Canvas/LevelCompletedMenu/PanelGetExtraLife/Card/ButtonWatch"); }},
    {"GameOverContinue",
     [](GameHarness& game) {
         // Replaces the two lives NothingToPayWith has set, which works because both tests call
         // reach after it.
         GameDataManager::SetLife(0);
         GameDataManager::SetLevelSubIndex(1); // lost on a level's second board: there is something to continue
         Open(game, GameCanvasType::GameOverMenu);
     },
     [](GameHarness& game) {
         const std::string buttons = "Canvas/GameOverMenu/ButtonIconGroup/Buttons/";
         // The second button is tried only when the first tap returns false, so at most one of the
         // two taps succeeds.
         const bool tapped = game.Tap(buttons + "ButtonContinueWithRewardedAd") ||
                             game.Tap(buttons + "ButtonContinueWithRewardedAdsRemoved");
         return tapped && game.IsShown("Canvas/GameOverMenu/PanelContinueWithRewardedAd/Card/ButtonWatch");
     },
     [](GameHarness& game) { game.Tap("Canvas/GameOverMenu/PanelContinueWithRewardedAd/Card/ButtonWatch"); }},
    {"HintOnTheBoard",
     [](GameHarness& game) {
         GameDataManager::SetLevelIndex(0);
         GameDataManager::SetLevelSubIndex(0);
         GameDataManager::SetLife(3);
         game.Manager().SwitchCanvas(GameCanvasType::GameUI);
         // ASSERT_TRUE needs a function that returns void, which this lambda is. A failure leaves
         // the lambda only, and the test that called it goes on.
         ASSERT_TRUE(game.WaitUntil([&] { return BoardRunning(game); }, 30.0f)) << "no board started";
     },
     [](GameHarness& game) {
         if (!game.Tap("Canvas/GameUI/Hud/ButtonShowTargetToFind")) {
             return false;
         }
         return Shown(HintPanelPart(game, "ButtonWatchAd"));
     },
     [](GameHarness& game) { game.Tap(HintPanelPart(game, "ButtonWatchAd")); }},
    {"StoreDayWithoutAds", [](GameHarness& game) { Open(game, GameCanvasType::StoreMenu); },
     [](GameHarness& game) { return game.IsShown("Canvas/StoreMenu/ButtonRemoveAllAdsFor24Hours"); },
     [](GameHarness& game) { game.Tap("Canvas/StoreMenu/ButtonRemoveAllAdsFor24Hours"); }},
};

// The desktop's default: no ads network.
HarnessOptions OnTheDesktop() {
    HarnessOptions options;
    options.platform = platform::PlatformKind::Other;
    options.simulatedAds = false;
    return options;
}

// The simulated network on a phone, which has the ad unit ids its videos load with.
HarnessOptions WithTheSimulatedNetwork() {
    HarnessOptions options;
    options.platform = platform::PlatformKind::Android;
    options.simulatedAds = true;
    return options;
}

// Leaves no star or diamond to buy with, so the video is the offer left to look for. Cases that
// need another number of lives set it afterwards in reach.
void NothingToPayWith() {
    GameDataManager::SetDiamond(0);
    GameDataManager::SetStar(0);
    GameDataManager::SetLife(2);
}

// Each case runs through both tests below, so the four cases make eight tests, each with a game of
// its own.
class VideoOffers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(VideoOffers, NoScreenOffersAVideoWithoutAnAdsNetwork) {
    GameHarness game(OnTheDesktop());
    NothingToPayWith();
    GetParam().reach(game);
    // The call also goes as far towards the offer as the screen lets it, so the words read below
    // include those of a panel that the tap has opened.
    EXPECT_FALSE(GetParam().offerShown(game));
    game.Frames(2);
    const std::string words = WordsOnScreen(game);
    // The words are in lower case by now, so "Internet" and "VIDEO" would be found too.
    EXPECT_EQ(words.find("internet"), std::string::npos) << words;
    EXPECT_EQ(words.find("video"), std::string::npos) << words;
    EXPECT_FALSE(game.IsShown("Canvas/PanelDisplayMessageWindow"));
}

TEST_P(VideoOffers, EveryScreenOffersItsVideoWithTheSimulatedNetwork) {
    GameHarness game(WithTheSimulatedNetwork());
    game.Seconds(2.0f); // the placements load their videos while the main menu is up
    NothingToPayWith();
    GetParam().reach(game);
    // An assertion that ends the test, since watch has no button to press when the offer is not
    // shown.
    ASSERT_TRUE(GetParam().offerShown(game));
    GetParam().watch(game);
    game.Frames(2);
    EXPECT_TRUE(game.IsShown(kVideo)) << "the video did not start";
    EXPECT_FALSE(game.IsShown("Canvas/PanelDisplayMessageWindow"));
}

INSTANTIATE_TEST_SUITE_P(Screens, VideoOffers, ::testing::ValuesIn(kOffers),
                         [](const ::testing::TestParamInfo<OfferCase>& tested) {
                             // The case's name ends the test's name, as in
                             // Screens/VideoOffers.NoScreenOffersAVideoWithoutAnAdsNetwork/GameOverContinue,
                             // so a single case can be picked with a filter.
                             return std::string(tested.param.name);
                         });

// What stars and diamonds buy does not depend on an ads network.
TEST(VideoOffersWithoutANetwork, AStarStillBuysAContinueAndTooFewOfThemSaySoWithoutAVideo) {
    GameHarness game(OnTheDesktop());
    GameDataManager::SetStar(0);
    GameDataManager::SetLife(0);
    GameDataManager::SetLevelSubIndex(1);
    Open(game, GameCanvasType::GameOverMenu);
    ASSERT_TRUE(game.Tap("Canvas/GameOverMenu/ButtonIconGroup/Buttons/ButtonContinueWithRewardedAdsRemoved"));
    EXPECT_TRUE(game.IsShown("Canvas/GameOverMenu/PanelNotEnoughStar"));
    EXPECT_FALSE(game.IsShown("Canvas/GameOverMenu/PanelContinueWithRewardedAd"));
    // Closes the panel so that the same button can be pressed again, this time with a star to
    // spend.
    ASSERT_TRUE(game.Tap("Canvas/GameOverMenu/PanelNotEnoughStar/Card/ButtonClose"));

    GameDataManager::SetStar(1);
    ASSERT_TRUE(game.Tap("Canvas/GameOverMenu/ButtonIconGroup/Buttons/ButtonContinueWithRewardedAdsRemoved"));
    EXPECT_EQ(game.ActiveType(), GameCanvasType::GameUI);
    // The one star is spent, the lives go from 0 to 3, and the sub-index stays 1: the player goes
    // on from the board that was lost and not from the level's first.
    EXPECT_EQ(GameDataManager::GetStar(), 0);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 1);
}

TEST(VideoOffersWithoutANetwork, DiamondsStillBuyTheHint) {
    GameHarness game(OnTheDesktop());
    // The hint costs 25 diamonds: 30 before the tap leave the 5 expected below. The reach step
    // sets level and lives but no diamonds, so the 30 are still there when the button is tapped.
    GameDataManager::SetDiamond(30);
    kOffers[2].reach(game);
    ASSERT_TRUE(game.Tap("Canvas/GameUI/Hud/ButtonShowTargetToFind"));
    EXPECT_TRUE(Shown(HintPanelPart(game, "ImageTargetObject")));
    EXPECT_EQ(GameDataManager::GetDiamond(), 5);
}

} // namespace
} // namespace zelvoria::testing
